#pragma once
// A world with a camera rig: the rig at the origin with a pivot child and an engine camera
// (field of view 60) beneath it, and a target tagged "Player". Behaviour assets are made from
// their registered types and their authored fields set by name, as the data loader does.

#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "camera/base_camera_state.h"
#include "camera/register_types.h"
#include "camera/smooth_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace camera_test {

// Runs its action once, in the per-frame call, where the engine's time step is the frame's.
class FrameAction : public engine::Script {
public:
    std::function<void()> action;
    void Update() override {
        if (!action) return;
        std::function<void()> once = std::move(action);
        action = nullptr;
        once();
    }
};

// Sets the authored field `name` of `object` (searching its registered base types too).
template <class V>
void SetField(engine::Object& object, std::string_view name, V value) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().typeOf(object);
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = type->findField(name);
    ASSERT_NE(field, nullptr) << type->name << "." << name;
    ASSERT_EQ(*field->type->cppType, typeid(V)) << type->name << "." << name;
    *static_cast<V*>(field->address(field->owner->cast(&object))) = value;
}

// A new behaviour asset of the registered type `typeName`, with its defaults.
inline engine::AssetRef<BaseCameraState> MakeBehaviour(std::string_view typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().find(typeName);
    EXPECT_NE(type, nullptr) << typeName;
    if (type == nullptr || type->createAsset == nullptr) return nullptr;
    return std::dynamic_pointer_cast<BaseCameraState>(type->createAsset());
}

inline float Yaw(const engine::Transform& t) {
    return t.eulerAngles().y;
}

class CameraTest : public testing_support::WorldTest {
protected:
    CameraTest() { RegisterCameraTypes(); }

    SmoothCamera& BuildRig(std::vector<CameraStateInfo> rows,
                           UpdateType updateType = UpdateType::EveryFrame) {
        engine::GameObject* player = world.CreateGameObject("Player");
        player->setTag("Player");
        target = &player->transform();
        engine::GameObject* rigObject = world.CreateGameObject("CameraRig");
        rig = &rigObject->transform();
        pivot = &world.CreateGameObject("Pivot", rig)->transform();
        camera = world.CreateGameObject("Main Camera", pivot)->AddComponent<engine::Camera>();
        SmoothCamera* smooth = rigObject->AddComponent<SmoothCamera>();
        smooth->updateType = updateType;
        smooth->pivot = pivot;
        smooth->targetTag = "Player";
        smooth->cameraStates = std::move(rows);
        return *smooth;
    }

    // Runs `action` inside one frame of `dt` seconds.
    void InFrame(float dt, std::function<void()> action) {
        world.CreateGameObject("FrameAction")->AddComponent<FrameAction>()->action = std::move(action);
        step(1, dt);
    }

    engine::Transform* target = nullptr;
    engine::Transform* rig = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace camera_test
