#include "platform/app/crowd_fight.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"

namespace engine {

// A crowd member: tells the fight about each member of the other crowd it starts touching.
class CrowdFight::Member final : public Script {
public:
    CrowdFight* fight = nullptr;
    SphereCollider* sphere = nullptr;
    int crowd = 0;
    int index = 0;  // In the formation.
    bool alive = true;
    void OnTriggerEnter(Collider& other) override {
        auto* them = other.gameObject().GetComponent<Member>();
        if (fight != nullptr && them != nullptr) fight->reportContact(*this, *them);
    }
};

class CrowdFight::Driver final : public Script {
public:
    CrowdFight* fight = nullptr;
    void FixedUpdate() override {
        if (fight != nullptr) fight->frame();
    }
};

CrowdFight::CrowdFight(World& world, PhysicsWorld& physics, int membersPerCrowd, int frameLimit)
    : world_(world), physics_(physics), frameLimit_(frameLimit) {
    physics_.setLayerCollision(kLayerA, kLayerA, false);
    physics_.setLayerCollision(kLayerB, kLayerB, false);
    physics_.setLayerCollision(kLayerA, kLayerB, true);
    const auto n = static_cast<size_t>(std::max(membersPerCrowd, 0));
    contacts_.reserve(8 * n);
    deaths_.reserve(2 * n);
    spawn(0, -10.f, membersPerCrowd, kLayerA);
    spawn(1, 10.f, membersPerCrowd, kLayerB);
    physics_.SyncTransforms();  // The colliders take their trigger flag and radius now, not in frame 1.
    driver_ = world_.CreateGameObject("CrowdFight")->AddComponent<Driver>();
    driver_->fight = this;
}

CrowdFight::~CrowdFight() {
    // The members and the driver point at this fight: they forget it now and go at the frame's end.
    for (std::vector<Member*>& list : crowds_) {
        for (Member* m : list) {
            m->fight = nullptr;
            world_.Destroy(&m->gameObject());
        }
    }
    driver_->fight = nullptr;
    world_.Destroy(&driver_->gameObject());
}

void CrowdFight::spawn(int crowd, float centreX, int n, int layer) {
    std::vector<Member*>& list = crowds_[crowd];
    list.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        GameObject* o = world_.CreateGameObject("member");
        o->setLayer(layer);
        const float r = std::sqrt(static_cast<float>(i)) * 0.25f;
        const float a = 0.5f * static_cast<float>(i);
        o->transform().setPosition({centreX + r * std::cos(a), 0.f, r * std::sin(a)});
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.25f;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        Member* m = o->AddComponent<Member>();
        m->fight = this;
        m->sphere = sphere;
        m->crowd = crowd;
        m->index = i;
        list.push_back(m);
    }
}

void CrowdFight::reportContact(Member& self, Member& other) {
    if (self.crowd == other.crowd) return;
    contacts_.push_back(self.crowd == 0 ? Contact{&self, &other} : Contact{&other, &self});
}

void CrowdFight::frame() {
    if (over_) return;
    peakCandidatePairs_ = std::max(peakCandidatePairs_, physics_.candidatePairCount());
    bool died = false;
    for (const Contact& c : contacts_) {
        if (!c.a->alive || !c.b->alive) continue;
        for (Member* m : {c.a, c.b}) {
            // Destruction waits for the frame's end; the collider leaves before this step.
            m->alive = false;
            m->sphere->setEnabled(false);
            world_.Destroy(&m->gameObject());
        }
        deaths_.push_back(c.a->index);
        deaths_.push_back(c.b->index);
        died = true;
    }
    contacts_.clear();
    if (died) {
        if (firstDeath_ == 0) firstDeath_ = frames_;
        for (std::vector<Member*>& list : crowds_)
            std::erase_if(list, [](const Member* m) { return !m->alive; });
    }
    if (crowds_[0].empty() || crowds_[1].empty() || frames_ == frameLimit_) {
        over_ = true;
        return;
    }
    const glm::vec3 fronts[2] = {crowds_[0][0]->transform().position(),
                                 crowds_[1][0]->transform().position()};
    const float t = std::clamp(kStep, 0.f, 1.f);
    for (int crowd = 0; crowd < 2; ++crowd) {
        const glm::vec3 goal = fronts[1 - crowd];
        for (Member* m : crowds_[crowd]) {
            Transform& tr = m->transform();
            glm::vec3 p = tr.position();
            p.x += (goal.x - p.x) * t;
            p.z += (goal.z - p.z) * t;
            tr.setPosition(p);
        }
    }
    ++frames_;
}

}  // namespace engine
