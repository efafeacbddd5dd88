#pragma once
// Turns the first finger's movement on the screen into a 3D offset on chosen axes and
// broadcasts it every frame through OnDrag. A finger that stops without lifting keeps the last
// offset until it moves again or lifts; a cancelled touch leaves it in place.

#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "persistence/game_manager.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/input/input.h"

class Drag : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Drag>& type);

    DECLARED_NESTED_ENUM(Drag, Axis, X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, YX = 6, ZX = 7, ZY = 8);

    Drag();

    // Receives the offset every frame while the component runs.
    GameManager::Vector3Delegate OnDrag;

    float Sensitivity() const { return sensitivity; }
    void Sensitivity(float value) { sensitivity = value; }

    void OnEnable() override;
    void Update() override;

private:
    // Input component i (0 = horizontal, 1 = vertical movement) goes to output axis indices[i].
    glm::vec3 touchRemap(glm::vec3 deltaPosition) const;

    engine::Touch touch;
    Axis _useAxis = Axis::X;
    float sensitivity = 0.05f;  // offset per pixel per second, 0 to 3
    glm::vec3 touchDelta{0.f};  // (pixels)
    glm::vec3 moveOffset{0.f};
    std::map<Axis, std::vector<int>> axisDictionary;
    std::vector<int> indices;  // axisDictionary[_useAxis], fixed per enabling
};

// Sets output component indices[i] of a zero vector to input component i. Throws
// std::out_of_range("Invalid Vector3 index!") for an index outside 0 to 2, or for more than
// three indices.
glm::vec3 RemapToAxes(const std::vector<int>& indices, glm::vec3 input);
