#include "match/gate.h"

#include <string>

#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/text_label.h"

namespace {

const char* SignPrefix(Gate::Type type) {
    switch (type) {
        case Gate::Type::Positive:
            return "+";
        case Gate::Type::Negative:
            return "-";
        case Gate::Type::Multiply:
            return "X";
    }
    return "";
}

}  // namespace

void Gate::Start() {
    if (QuantityText) QuantityText->setText(SignPrefix(type) + std::to_string(Quantity));
}

void Gate::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (PlayerController* leader = object.GetComponent<PlayerController>()) {
        if (type == Type::Positive) {
            // Spent on its first leader: the other crowd passes it without gaining.
            if (auto* own = GetComponent<engine::Collider>()) own->setEnabled(false);
            leader->IntantiateCollegues2(Quantity);
        }
        leader->FormatCollegues();
        if (LevelController* level = LevelController::Instance.get()) level->PlayVibration(leader->IsPlayer);
        return;
    }
    if (type != Type::Negative) return;
    if (Collegue* member = object.GetComponent<Collegue>(); member != nullptr && Quantity >= 1) {
        member->Death();
        --Quantity;
    }
}

void Gate::Declare(engine::TypeBuilder<Gate>& type) {
    type.name("Gate").FIELD(QuantityText).FIELD(Quantity).count().FIELD(type).METHOD(GateTrigger);
}
