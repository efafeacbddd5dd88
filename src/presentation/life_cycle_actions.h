#pragma once
// Invokes authored response lists at fixed moments of the object's life. Each list runs only
// while its switch in ShowLifeCycleEvents is on; the switches are in the order start, creation,
// enabling, disabling.

#include <array>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

class LifeCycleActions : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LifeCycleActions>& type);

    engine::ResponseList<> OnStartEvent;
    engine::ResponseList<> OnCreateEvent;
    engine::ResponseList<> OnEnabledEvent;
    engine::ResponseList<> OnDisabledEvent;
    std::array<bool, 4> ShowLifeCycleEvents{};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The authored lists are all its state but for their code listeners, which go.
    bool ResetForReuse() override;
};
