#include "match/flocky_manager.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"

constinit thread_local engine::Ref<FlockyManager> FlockyManager::Instance;

void FlockyManager::Awake() {
    Instance = this;
}

void FlockyManager::Start() {
    if (!CollegueFriendPrefabe) return;
    const glm::vec3 centre = transform().position();
    for (int created = 0; static_cast<float>(created) < InstantiationLimit; ++created) {
        // Drawn in the order x, y, z so a seeded run scatters the same crowd.
        glm::vec3 offset;
        offset.x = engine::Random::Range(-RunLimits.x, RunLimits.x);
        offset.y = engine::Random::Range(-RunLimits.y, RunLimits.y);
        offset.z = engine::Random::Range(-RunLimits.z, RunLimits.z);
        engine::GameObject* figure = engine::Instantiate(*CollegueFriendPrefabe);
        if (figure == nullptr) return;
        figure->transform().SetPositionAndRotation(centre + offset, glm::quat(1.f, 0.f, 0.f, 0.f));
        AllCollegues.push_back(figure);
    }
}

void FlockyManager::Declare(engine::TypeBuilder<FlockyManager>& type) {
    type.name("FlockyManager")
        .FIELD(CollegueFriendPrefabe)
        .FIELD(InstantiationLimit)
        .count()
        .FIELD(RunLimits)
        .FIELD(AllCollegues);
}
