// Physics components and the layer matrix as authored data: scene files set every declared
// field, bad values are refused by file, object and field, and the project settings' matrix
// filters contacts once handed to the physics world.
#include "physics_fixture.h"
#include "platform/data/data_test_support.h"
#include "platform/data/scene_manager.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/register_types.h"

namespace physics_test {
namespace {

using engine::GameObject;

// Loads small scene files written by the tests and checks both the resulting components and what
// the physics worlds make of them. loadScene() puts the JSON under the data root, installs the
// data and loads the scene through SceneManager, returning the result with its errors. The 3D and
// 2D physics worlds are built on the same game world before any scene is loaded, so loaded
// colliders and bodies can be counted without a step, while contacts need one. The layer matrix is
// passed from the project settings to the 3D world by the test itself.
class AuthoredPhysicsTest : public data_test::DataTest {
protected:
    // Scene files name components by type, such as "BoxCollider", so the types are registered
    // before a test can load one.
    AuthoredPhysicsTest() { engine::RegisterPhysicsTypes(); }

    // Takes the text of a JSON array and wraps it into a whole scene document. Other data files a
    // test needs, such as ProjectSettings.json, are written before this call so that they are on
    // disk when install() runs.
    engine::SceneLoadResult loadScene(const std::string& objects) {
        write("Scenes/Physics.scene.json", R"({ "objects": )" + objects + " }");
        install();
        return engine::SceneManager::LoadSceneFileNow(root / "Scenes/Physics.scene.json");
    }

    engine::PhysicsWorld physics{world};
    engine::Physics2DWorld physics2d{world};
};

TEST_F(AuthoredPhysicsTest, SceneFileSetsEveryDeclaredField) {
    const engine::SceneLoadResult loaded = loadScene(R"([
      { "name": "Gate", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4] } },
          { "type": "SphereCollider", "enabled": false, "fields": { "radius": 0.25 } } ] },
      { "name": "Ball", "components": [
          { "type": "CapsuleCollider", "fields": { "radius": 0.3, "height": 1.5, "direction": 2 } },
          { "type": "Rigidbody", "fields": { "mass": 2.5, "drag": 0.5, "angularDrag": 0.1,
                                             "useGravity": false, "isKinematic": true } } ] },
      { "name": "Sign", "components": [
          { "type": "BoxCollider2D", "fields": { "isTrigger": true, "offset": [0.5, -1], "size": [3, 2] } },
          { "type": "CircleCollider2D", "fields": { "radius": 0.75 } },
          { "type": "Rigidbody2D", "fields": { "mass": 3, "drag": 1, "gravityScale": 0.5, "isKinematic": true } } ] }
    ])");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();

    GameObject* gate = find("Gate");
    GameObject* ball = find("Ball");
    GameObject* sign = find("Sign");
    // Stops the test if an object is missing, since the pointers are used unchecked below.
    ASSERT_TRUE(gate && ball && sign);
    const auto* box = gate->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(box->size, glm::vec3(2, 3, 4));
    const auto* sphere = gate->GetComponent<engine::SphereCollider>();
    // "enabled" stands beside "type" in the scene file and not among the fields, so it is set on a
    // path of its own.
    EXPECT_FALSE(sphere->enabled());
    EXPECT_EQ(sphere->radius, 0.25f);

    const auto* capsule = ball->GetComponent<engine::CapsuleCollider>();
    // The file gives the capsule no isTrigger, so this checks that an omitted field stays false.
    EXPECT_FALSE(capsule->isTrigger);
    // Compared exactly: the decimal in the file has to end up as the same float as the literal.
    EXPECT_EQ(capsule->radius, 0.3f);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, 2);
    const auto* body = ball->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->mass, 2.5f);
    EXPECT_EQ(body->drag, 0.5f);
    EXPECT_EQ(body->angularDrag, 0.1f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);

    const auto* box2d = sign->GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(box2d->isTrigger);
    EXPECT_EQ(box2d->offset, glm::vec2(0.5f, -1));
    EXPECT_EQ(box2d->size, glm::vec2(3, 2));
    EXPECT_EQ(sign->GetComponent<engine::CircleCollider2D>()->radius, 0.75f);
    const auto* body2d = sign->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body2d->mass, 3.f);
    EXPECT_EQ(body2d->drag, 1.f);
    EXPECT_EQ(body2d->gravityScale, 0.5f);
    EXPECT_TRUE(body2d->isKinematic);

    // Loaded colliders join the physics worlds; the disabled one does not.
    EXPECT_EQ(physics.colliderCount(), 2u);
    // The Gate's box and the Ball's capsule are the two colliders counted above, and the Ball has
    // the one 3D body. The Sign's parts count in the 2D world instead.
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(physics2d.colliderCount(), 2u);
    step();
    // Neither object has a position in the file. The box has center {0, 1, 0} and size {2, 3, 4},
    // so it spans -1 to 1, -0.5 to 2.5 and -2 to 2 around its object, which takes in the capsule's
    // center.
    EXPECT_EQ(physics.contactCount(), 1u) << "the ball's body inside the gate's trigger";
}

TEST_F(AuthoredPhysicsTest, BadValueIsRefusedByFileObjectAndField) {
    // A number is not accepted for a true/false field, not even a nonzero one.
    const engine::SceneLoadResult loaded = loadScene(R"([
      { "name": "Ball", "components": [ { "type": "Rigidbody", "fields": { "useGravity": 3 } } ] } ])");
    // Exactly one error is expected, which also makes front() below valid.
    ASSERT_EQ(loaded.errors.size(), 1u) << loaded.errors.text();
    const engine::DataError& e = loaded.errors.list().front();
    // The file is reported relative to the data root, although it was loaded by its path under
    // root.
    EXPECT_EQ(e.file, "Scenes/Physics.scene.json");
    EXPECT_EQ(e.object, "Ball");
    // The field is prefixed with its component type, which tells apart equal names on one object,
    // such as the radius of two colliders.
    EXPECT_EQ(e.field, "Rigidbody.useGravity");
    // The refused component leaves no body behind in the physics world.
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(AuthoredPhysicsTest, ProjectSettingsMatrixFiltersContacts) {
    // Each of the two layers ignores itself, while nothing is said about one against the other.
    write("ProjectSettings.json", R"({ "layers": { "8": "Player", "18": "OpponentCollegue" },
      "ignoreLayerCollisions": [["Player", "Player"], ["OpponentCollegue", "OpponentCollegue"]] })");
    // The four spheres sit on the corners of a square with sides of 0.2, so the farthest two are
    // about 0.28 apart and every pair overlaps. That leaves the layers as the one reason for a
    // pair to be missing.
    const engine::SceneLoadResult loaded = loadScene(R"([
      { "name": "p0", "layer": "Player", "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true } },
                                                         { "type": "Rigidbody", "fields": { "isKinematic": true } } ] },
      { "name": "p1", "layer": "Player", "position": [0.2, 0, 0],
        "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true } },
                        { "type": "Rigidbody", "fields": { "isKinematic": true } } ] },
      { "name": "o0", "layer": "OpponentCollegue", "position": [0, 0.2, 0],
        "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true } },
                        { "type": "Rigidbody", "fields": { "isKinematic": true } } ] },
      { "name": "o1", "layer": "OpponentCollegue", "position": [0.2, 0.2, 0],
        "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true } },
                        { "type": "Rigidbody", "fields": { "isKinematic": true } } ] } ])");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
    // Settings errors are kept apart from the scene's errors, so a clean load does not cover them.
    ASSERT_TRUE(data->settingsErrors().empty()) << data->settingsErrors().text();

    // Set before the step, so that the filter is in place when pairs are gathered.
    physics.setLayerMatrix(data->settings().layerCollisionMasks);
    EXPECT_FALSE(physics.layerCollision(8, 8));
    EXPECT_TRUE(physics.layerCollision(8, 18));
    // Layer 0 appears in no ignored pair and still collides with the players.
    EXPECT_TRUE(physics.layerCollision(0, 8));
    step();
    // Four objects make 6 pairs; p0 with p1 and o0 with o1 drop out, leaving 4. Since the
    // candidates are already down to 4, the matrix acts before contacts are worked out.
    EXPECT_EQ(physics.candidatePairCount(), 4u) << "only the pairs across the two crowds";
    EXPECT_EQ(physics.contactCount(), 4u);
}

}  // namespace
}  // namespace physics_test
