// Level data names the crowd components' fields and bound methods by their declared names, so
// those names and the field order are part of the data format.
#include <string>
#include <vector>

#include "match_fixture.h"

namespace match_test {
namespace {

struct Declaration {
    const char* type;
    std::vector<std::string> fields;   // in declaration order
    std::vector<std::string> methods;  // bindable by name
};

std::vector<std::string> FieldNames(const engine::TypeInfo& type) {
    std::vector<std::string> names;
    for (const engine::FieldInfo& f : type.fields) names.push_back(f.name);
    return names;
}

class CrowdRegistrationTest : public MatchTest {};

TEST_F(CrowdRegistrationTest, CrowdComponentsDeclareTheirAuthoredFieldsAndBindableMethods) {
    const Declaration declarations[] = {
        {"LevelController",
         {"PlayerController", "AIController", "_gameEvent", "MainMenue", "IsGamePlaying", "IsReachedToEnd",
          "IsGameEnd", "IsGamePauseInDemo", "InstructionPanel"},
         {"GameComplete", "GameFailed", "PlayVibration", "DemoNegativeObstacle", "DemoNegativeGate",
          "StopPlayerDemo", "MovePlayerDemo"}},
        {"PlayerController",
         {"Player", "TrajectoryLauncher", "aimtriggered", "DistanceFator", "Radius", "stopingdist",
          "IsPlayer", "MovementSpeed", "ColleguePrefab", "CountText", "AllCollegues", "PositionOffset",
          "IsAttack"},
         {"Move", "SetSpeed", "IntantiateCollegues2", "FormatCollegues", "ShowHideCountText", "Attack",
          "StartAttacking", "FormateIntheEnd", "NormalizeSpeed", "IncreaseAgentStopingDist", "PlayAnimation",
          "IntantiateCollegues"}},
        {"Collegue",
         {"Name", "IsFollowingAnyOne", "IsStoped", "Anim", "AnimationName", "MovementSpeed", "Target",
          "DeathParticle", "Offset"},
         {"PlayAnimation", "Move", "Death", "SetSpeed", "StopMovement", "StartMovement", "SetStopingDist",
          "Rearrange"}},
        {"ColleguesGroup",
         {"AllGroupsCollegues", "DistanceFator", "Radius"},
         {"FormatCollegues", "TriggerCollision"}},
        {"PlayerManager",
         {"Player", "Count", "ColleguePrefabe", "DistanceFator", "Radius"},
         {"InstantiateCollegues", "FormatCollegues"}},
        {"FlockyManager", {"CollegueFriendPrefabe", "InstantiationLimit", "RunLimits", "AllCollegues"}, {}},
        {"FlockyCollegue", {"Speed"}, {}},
    };
    for (const Declaration& d : declarations) {
        SCOPED_TRACE(d.type);
        const engine::TypeInfo* type = engine::TypeRegistry::get().find(d.type);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, engine::TypeKind::Component);
        EXPECT_EQ(FieldNames(*type), d.fields);
        for (const std::string& method : d.methods) EXPECT_NE(type->findMethod(method), nullptr) << method;
    }
}

}  // namespace
}  // namespace match_test
