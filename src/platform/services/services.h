#pragma once
// Device services (Service Locator): haptics, analytics and the social platform, each behind a
// small interface with a stand-in that needs no device.
//
// Each world has its own services: `Services::haptics()`, `analytics()` and `social()` return the
// implementation installed in the world running on the calling thread. If the
// app has installed nothing, each returns a headless stand-in (made on first use), so code and
// tests never meet a missing service. The app installs the device implementations at start-up
// with InstallDefaults. A returned reference is valid until the next Provide / Reset: fetch the
// service each time instead of keeping it.

#include <memory>

#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/social.h"

namespace engine {

struct ServicesConfig {
    // True in window mode: haptics rumble through SDL where a device exists.
    bool useDevices = false;
    // Analytics appends its log to the player's data folder (DataFolder); false keeps it in memory.
    bool analyticsLog = true;
};

class Services {
public:
    static Haptics& haptics();
    static Analytics& analytics();
    static Social& social();

    // Replace one service (tests, other platforms). Null restores the stand-in.
    static void Provide(std::unique_ptr<Haptics> haptics);
    static void Provide(std::unique_ptr<Analytics> analytics);
    static void Provide(std::unique_ptr<Social> social);

    // Installs the start-up implementations for this run (does not Initialize them: the game does).
    static void InstallDefaults(const ServicesConfig& config);
    // Drops every installed service; the next access makes fresh stand-ins.
    static void Reset();
};

// The haptics implementation that rumbles through SDL's game controller / haptic subsystems.
// Falls back to no output when no device is present.
std::unique_ptr<Haptics> CreateDeviceHaptics();

}  // namespace engine
