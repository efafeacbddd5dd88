#pragma once
// The ambient crowd: when the level starts, scatters copies of one figure in a box around the
// manager's position. The figures live for the whole level; nothing removes them.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class FlockyManager : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<FlockyManager>& type);

    // The manager of the loaded scene, set when its object is created.
    static constinit thread_local engine::Ref<FlockyManager> Instance;

    engine::Ref<engine::GameObject> CollegueFriendPrefabe;
    // How many figures to create, compared as a float: 10 creates 10, 10.5 creates 11.
    float InstantiationLimit = 10.f;
    // Half-extents per axis of the box around the manager in which figures are placed (units).
    glm::vec3 RunLimits{5.f, 5.f, 5.f};
    std::vector<engine::Ref<engine::GameObject>> AllCollegues;

    void Awake() override;
    void Start() override;
};
