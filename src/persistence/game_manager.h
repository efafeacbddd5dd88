#pragma once
// The game manager of the world running on the calling thread (each world has its own, made on
// first access and destroyed with the world): the play flags that gate throwing, the settings background and
// the panel notification, and the six player-tunable values.
//
// The tuning values are not held here: each read asks the preference store (key = the property's
// name) with its default, and each write stores the value there at once, so every reader sees the
// latest write and values persist per device, independent of the save file. Each value has a
// range (Range), the one the settings sliders offer: a read holds the stored value within it, so
// an edited preference file can neither stall the crowds (speed 0) nor break a throw (height 0),
// and warns once per value.

#include <glm/vec3.hpp>
#include <string>

#include "persistence/multicast_delegate.h"
#include "platform/core/game_object.h"

class GameManager {
public:
    // (value, settingName): true asks the panel named settingName to open, false reports it closed.
    using SettingDelegate = MulticastDelegate<bool, const std::string&>;
    using Vector3Delegate = MulticastDelegate<glm::vec3>;

    // Made on first access; never replaced while its world runs, so it outlives every scene load.
    static GameManager& Instance();

    // The tuning values, in the order of their properties below.
    enum class Tuning {
        MovementSpeed,
        HorizontalSpeedValue,
        VerticalSpeedValue,
        VerticalHeightValue,
        DistanceToThrow,
        CameraPos
    };
    struct TuningRange {
        float min;
        float max;
    };
    // The range of a tuning value: what its slider offers and what its reads are held within.
    static TuningRange Range(Tuning tuning);
    // The value as the preference store holds it, not held within its range (its default when
    // absent).
    static float Stored(Tuning tuning);

    bool isPlaying = false;
    bool CanThrowBall = false;
    engine::Ref<engine::GameObject> settingBG;
    SettingDelegate _setting;

    // Crowd leaders' forward speed. Default 5.
    float MovementSpeed() const;
    void MovementSpeed(float value);
    // The launcher's horizontal aiming speed. Default 0.48.
    float HorizontalSpeedValue() const;
    void HorizontalSpeedValue(float value);
    // The launcher's vertical aiming speed. Default 0.79.
    float VerticalSpeedValue() const;
    void VerticalSpeedValue(float value);
    // The launcher's maximum arc height, divided by 15. Default 0.6.
    float VerticalHeightValue() const;
    void VerticalHeightValue(float value);
    // The opponent's aim-detection distance. Default 12.
    float DistanceToThrow() const;
    void DistanceToThrow(float value);
    // The camera position slider. Default 0.
    int CameraPos() const;
    void CameraPos(int value);

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

private:
    friend class engine::World;  // Makes the one of each world.
    GameManager() = default;
};
