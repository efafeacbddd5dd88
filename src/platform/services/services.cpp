/*
 * Hands out the services held in one slot of the current world, filling an empty pointer with the
 * plain base class on access. Provide, InstallDefaults and Reset write to that same slot, which
 * owns the objects, so replacing a service destroys the previous one.
 */
#include "platform/services/services.h"

#include "platform/core/world.h"

namespace engine {

namespace {

// A null pointer means nothing is installed for that service.
struct Installed {
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Social> social;
};

// The services of the world running on the calling thread.
Installed& installed() {
    return World::current().slot<Installed>();
}

}  // namespace

Haptics& Services::haptics() {
    // Bound by reference so that the new object is stored in the slot, not in a local copy.
    auto& s = installed().haptics;
    if (!s) s = std::make_unique<Haptics>();
    return *s;
}

Analytics& Services::analytics() {
    auto& s = installed().analytics;
    if (!s) s = std::make_unique<Analytics>();
    return *s;
}

Social& Services::social() {
    auto& s = installed().social;
    if (!s) s = std::make_unique<Social>();
    return *s;
}

void Services::Provide(std::unique_ptr<Haptics> haptics) {
    installed().haptics = std::move(haptics);
}
void Services::Provide(std::unique_ptr<Analytics> analytics) {
    installed().analytics = std::move(analytics);
}
void Services::Provide(std::unique_ptr<Social> social) {
    installed().social = std::move(social);
}

void Services::InstallDefaults(const ServicesConfig& config) {
    Provide(config.useDevices ? CreateDeviceHaptics() : std::make_unique<Haptics>());
    Provide(config.analyticsLog ? Analytics::InDataFolder() : std::make_unique<Analytics>());
    Provide(std::make_unique<Social>());
}

void Services::Reset() {
    // Assigning an empty set destroys all three held services.
    installed() = Installed{};
}

}  // namespace engine
