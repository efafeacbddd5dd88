#include "platform/render/mesh_library.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265359f;

class MeshBuilder {
public:
    uint16_t vertex(glm::vec3 p, glm::vec3 n) {
        mesh_.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(mesh_.vertices.size() - 1);
    }
    // Adds a triangle turned to face along its vertices' normals; drops degenerate ones (poles).
    void triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = mesh_.vertices;
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, face) < 1e-12f) return;
        if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// One ring of a surface of revolution about Y: its radius and height, and the outward normal
// split into its radial and Y parts.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

// Sweeps the profile (bottom to top) once around Y, joining consecutive rings with quads.
void Revolve(MeshBuilder& b, int segments, const std::vector<ProfilePoint>& profile) {
    std::vector<uint16_t> previous, ring;
    for (size_t r = 0; r < profile.size(); ++r) {
        const ProfilePoint& p = profile[r];
        ring.clear();
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir{std::cos(a), 0.f, std::sin(a)};
            ring.push_back(b.vertex(dir * p.radius + glm::vec3(0, p.y, 0),
                                    dir * p.normal.x + glm::vec3(0, p.normal.y, 0)));
        }
        if (r > 0)
            for (size_t s = 0; s < static_cast<size_t>(segments); ++s)
                b.quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
        std::swap(previous, ring);
    }
}

// Points of a half-sphere arc of `radius` centred at height `centreY`, polar angle from `from`
// to `to` (0 = straight down, pi = straight up).
void Arc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float polar = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n{std::sin(polar), -std::cos(polar)};
        out.push_back({radius * n.x, centreY + radius * n.y, n});
    }
}

MeshData Box() {
    MeshBuilder b;
    const std::array<glm::vec3, 6> normals{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(n, u);
        const glm::vec3 c = 0.5f * n;
        b.quad(b.vertex(c - 0.5f * u - 0.5f * w, n), b.vertex(c + 0.5f * u - 0.5f * w, n),
               b.vertex(c + 0.5f * u + 0.5f * w, n), b.vertex(c - 0.5f * u + 0.5f * w, n));
    }
    return b.take();
}

MeshData Sphere(int segments, int rings) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, 0.f, 0.f, kPi, rings);
    Revolve(b, segments, profile);
    return b.take();
}

MeshData Capsule() {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, -0.5f, 0.f, 0.5f * kPi, 8);
    Arc(profile, 0.5f, 0.5f, 0.5f * kPi, kPi, 8);
    Revolve(b, 24, profile);
    return b.take();
}

MeshData Cylinder() {
    MeshBuilder b;
    Revolve(b, 24, {{0.f, -1.f, {0, -1}}, {0.5f, -1.f, {0, -1}}});  // bottom cap
    Revolve(b, 24, {{0.5f, -1.f, {1, 0}}, {0.5f, 1.f, {1, 0}}});    // side
    Revolve(b, 24, {{0.5f, 1.f, {0, 1}}, {0.f, 1.f, {0, 1}}});      // top cap
    return b.take();
}

MeshData Plane() {
    MeshBuilder b;
    const glm::vec3 up{0, 1, 0};
    b.quad(b.vertex({-5, 0, -5}, up), b.vertex({5, 0, -5}, up), b.vertex({5, 0, 5}, up),
           b.vertex({-5, 0, 5}, up));
    return b.take();
}

MeshData Build(MeshId id) {
    switch (id) {
        case MeshId::Box:
            return Box();
        case MeshId::Sphere:
            return Sphere(24, 16);
        case MeshId::Capsule:
            return Capsule();
        case MeshId::Cylinder:
            return Cylinder();
        case MeshId::Plane:
            return Plane();
        case MeshId::LowPolySphere:
            return Sphere(8, 6);
        case MeshId::Count:
            break;
    }
    return {};
}

}  // namespace

const MeshData& ProceduralMesh(MeshId id) {
    static const std::array<MeshData, kMeshCount> meshes = [] {
        std::array<MeshData, kMeshCount> all;
        for (int i = 0; i < kMeshCount; ++i) all[static_cast<size_t>(i)] = Build(static_cast<MeshId>(i));
        return all;
    }();
    return meshes[static_cast<size_t>(id)];
}

const char* MeshIdName(MeshId id) {
    switch (id) {
        case MeshId::Box:
            return "Box";
        case MeshId::Sphere:
            return "Sphere";
        case MeshId::Capsule:
            return "Capsule";
        case MeshId::Cylinder:
            return "Cylinder";
        case MeshId::Plane:
            return "Plane";
        case MeshId::LowPolySphere:
            return "LowPolySphere";
        case MeshId::Count:
            break;
    }
    return "?";
}

}  // namespace engine
