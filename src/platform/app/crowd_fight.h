#pragma once
// The crowd-fight workload on engine objects: two crowds of N trigger members run at each other's
// front member and die one for one on contact, as the game's final fight does, with no game code.
// `laneclash --stress N` runs it and prints what it cost; the physics tests pin its checkpoints.
//
// World. Members stand on the sunflower formation (member i at radius sqrt(i) * 0.25, angle
// 0.5 i rad) around (-10, 0, 0) and (+10, 0, 0); each is a scene object with a trigger sphere of
// radius 0.25 on a kinematic body, crowd A on layer 8 and crowd B on layer 18, and the layer
// matrix lets only A-B pairs meet. Steps are 1/60 s, one physics step per frame.
//
// One frame, run from a script's FixedUpdate just before the physics step:
//   1. the contacts the previous physics step reported kill both members (in report order; a
//      contact naming a dead member is ignored), who leave their crowd's list and are destroyed;
//   2. stop when a crowd is empty or the frame limit is reached;
//   3. every live member moves by one step toward the other crowd's front member (list element
//      0), read before anyone moves.
// The physics step then reports the A-B pairs that started touching.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class PhysicsWorld;
class SphereCollider;

class CrowdFight {
public:
    static constexpr float kStep = 1.f / 60.f;
    static constexpr int kLayerA = 8;
    static constexpr int kLayerB = 18;

    // Spawns both crowds into `world` and sets the layer matrix of `physics` for them. Set the
    // fixed step to kStep, then step the world by kStep until over().
    CrowdFight(World& world, PhysicsWorld& physics, int membersPerCrowd, int frameLimit);
    ~CrowdFight();
    CrowdFight(const CrowdFight&) = delete;
    CrowdFight& operator=(const CrowdFight&) = delete;

    bool over() const { return over_; }
    int frames() const { return frames_; }  // Moves made.
    int firstDeath() const {
        return firstDeath_;
    }  // The move after which a contact first killed; 0 for none.
    size_t survivors(int crowd) const { return crowds_[crowd].size(); }
    // Formation indices of the dead, pair by pair (A's, then B's), in the order they died.
    const std::vector<int>& deaths() const { return deaths_; }
    // Collider pairs the broad phase passed to the shape tests, at most, over the fight.
    size_t peakCandidatePairs() const { return peakCandidatePairs_; }

    class Member;
    // Called by the members' trigger callbacks and the driver's FixedUpdate.
    void reportContact(Member& self, Member& other);
    void frame();

private:
    struct Contact {
        Member* a;  // Of crowd A.
        Member* b;
    };
    void spawn(int crowd, float centreX, int n, int layer);

    World& world_;
    PhysicsWorld& physics_;
    int frameLimit_;
    std::vector<Member*> crowds_[2];
    std::vector<Contact> contacts_;
    std::vector<int> deaths_;
    class Driver;
    Driver* driver_ = nullptr;
    int frames_ = 0;
    int firstDeath_ = 0;
    bool over_ = false;
    size_t peakCandidatePairs_ = 0;
};

}  // namespace engine
