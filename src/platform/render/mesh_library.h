#pragma once
// Internal to the renderer: the procedural meshes, generated once on first use and shared by
// both backends. Shapes and sizes follow the usual engine primitives: box of side 1, sphere of
// diameter 1, capsule and cylinder of radius 0.5 and height 2, plane of 10 x 10 in XZ facing +Y,
// all centred on the origin. Triangles wind so that cross(b - a, c - a) points outward.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class MeshId : uint8_t {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    LowPolySphere,  // the figure's head
    Count,
};
inline constexpr int kMeshCount = static_cast<int>(MeshId::Count);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles
};

const MeshData& ProceduralMesh(MeshId id);
const char* MeshIdName(MeshId id);

}  // namespace engine
