// The procedural meshes: closed the right way round, normals sound, sizes as documented.
#include "platform/render/mesh_library.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

using engine::MeshId;

struct MeshCase {
    MeshId id;
    glm::vec3 halfExtent;  // of the bounding box, centred on the origin
};

class ProceduralMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ProceduralMeshes, FacesPointOutwardWithUnitNormalsWithinTheDocumentedBounds) {
    const engine::MeshData& mesh = engine::ProceduralMesh(GetParam().id);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    glm::vec3 low(1e9f), high(-1e9f);
    for (const engine::MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], GetParam().halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(low[axis], -GetParam().halfExtent[axis], 1e-4f) << "axis " << axis;
    }

    // Each triangle's winding normal, cross(b - a, c - a), agrees with its vertex normals (the
    // backend culls by that winding, so a wrong one makes the face vanish).
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices.at(mesh.indices[i]);
        const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
        const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, ProceduralMeshes,
                         ::testing::Values(MeshCase{MeshId::Box, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{MeshId::Sphere, {0.5f, 0.5f, 0.5f}},
                                           MeshCase{MeshId::Capsule, {0.5f, 1.f, 0.5f}},
                                           MeshCase{MeshId::Cylinder, {0.5f, 1.f, 0.5f}},
                                           MeshCase{MeshId::Plane, {5.f, 0.f, 5.f}},
                                           MeshCase{MeshId::LowPolySphere, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(engine::MeshIdName(info.param.id)); });

}  // namespace
