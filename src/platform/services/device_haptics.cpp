// Haptics through SDL: the first game controller with rumble, else the first haptic device
// (on phones SDL exposes the vibrator as one). With neither, requests are only recorded.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/services/services.h"

namespace engine {

namespace {

// Strengths and length of one pulse; output adapts it to whichever device was opened.
struct Rumble {
    float low;   // low-frequency motor strength, 0-1
    float high;  // high-frequency motor strength, 0-1
    Uint32 ms;
};

Rumble rumbleFor(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success:
            return {0.5f, 0.8f, 150};
        case HapticPattern::Failure:
            return {1.0f, 0.6f, 400};
        case HapticPattern::Pop:
            return {0.2f, 0.4f, 40};
    }
    // Reached only by a value outside the enumerators, which becomes a pulse of no strength and no
    // length.
    return {0.f, 0.f, 0};
}

// Scales a strength to SDL's 16-bit motor range, dropping the fraction: 0.5 gives 32767 and 1
// gives 65535. The input must stay within 0-1, as a larger product does not fit a Uint16.
Uint16 motor(float strength) {
    return static_cast<Uint16>(strength * 0xFFFF);
}

class DeviceHaptics final : public Haptics {
public:
    // Devices are closed before the subsystems they belong to are quit. A zero subsystems_ means
    // SDL never started here, so there is nothing to quit.
    ~DeviceHaptics() override {
        if (controller_ != nullptr) SDL_GameControllerClose(controller_);
        if (haptic_ != nullptr) SDL_HapticClose(haptic_);
        if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
    }

    void Initialize() override {
        if (initialized()) return;
        // Sets the flag before SDL is tried, so a failed start is not attempted again on the next
        // call.
        Haptics::Initialize();
        const Uint32 wanted = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
        if (SDL_InitSubSystem(wanted) != 0) {
            Log::Warning(std::string("haptics: SDL haptics unavailable: ") + SDL_GetError());
            return;
        }
        subsystems_ = wanted;
        // Stops at the first controller kept. One without rumble is closed and the pointer set
        // back to null, which lets the search go on.
        for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller_ = SDL_GameControllerOpen(i);
            if (controller_ != nullptr && !SDL_GameControllerHasRumble(controller_)) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
            }
        }
        if (controller_ == nullptr && SDL_NumHaptics() > 0) {
            haptic_ = SDL_HapticOpen(0);
            // SDL needs this call to succeed before SDL_HapticRumblePlay can be used on the
            // device.
            if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
                SDL_HapticClose(haptic_);
                haptic_ = nullptr;
            }
        }
        if (controller_ != nullptr)
            Log::Info(std::string("haptics: rumble on ") + SDL_GameControllerName(controller_));
        else if (haptic_ != nullptr)
            Log::Info(std::string("haptics: rumble on ") + SDL_HapticName(0));
        else
            Log::Info("haptics: no rumble device; requests are recorded only");
    }

protected:
    // Play calls this only when not muted. A haptic device takes a single strength, so it gets the
    // stronger of the two: Success plays at 0.8 for 150 ms.
    void output(HapticPattern pattern) override {
        const Rumble r = rumbleFor(pattern);
        if (controller_ != nullptr)
            SDL_GameControllerRumble(controller_, motor(r.low), motor(r.high), r.ms);
        else if (haptic_ != nullptr)
            SDL_HapticRumblePlay(haptic_, r.low > r.high ? r.low : r.high, r.ms);
    }

private:
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
    Uint32 subsystems_ = 0;
};

}  // namespace

std::unique_ptr<Haptics> CreateDeviceHaptics() {
    return std::make_unique<DeviceHaptics>();
}

}  // namespace engine
