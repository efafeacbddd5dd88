#include <gtest/gtest.h>
#include "physics_fixture.h"
namespace physics_test {
TEST_F(PhysicsTest, Dbg) {
    struct C { glm::vec3 pos; glm::vec3 size; glm::vec3 from; };
    C cs[] = {{{0,-0.5f,0},{100,1,100},{0.3f,1,0.7f}}, {{0,-0.5f,0},{10,1,10},{0.3f,1,0.7f}}, {{0,-0.5f,0},{10,1,10},{0.f,1,0.f}},{{0,-0.5f,0},{10,1,10},{0.3f,1,0.f}},{{0,-0.5f,0},{10,1,10},{0.f,1,0.3f}}};
    for (auto& c : cs) {
      auto* o = world.CreateGameObject("g"); o->transform().setPosition(c.pos);
      o->AddComponent<engine::BoxCollider>()->size = c.size;
      engine::RaycastHit hit;
      bool h = engine::Physics::Raycast(c.from, {0, -1, 0}, 10, -1, hit);
      bool l = engine::Physics::Linecast(c.from, c.from + glm::vec3(0,-5,0), -1, hit);
      printf("size %g from %g %g hit=%d line=%d %g\n", c.size.x, c.from.x, c.from.z, h, l, hit.point.y);
      world.Destroy(o); step();
    }
}
}
