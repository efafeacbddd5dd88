#include "match/flocky_collegue.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void FlockyCollegue::Start() {
    Speed = 5.f;
}

void FlockyCollegue::Update() {
    transform().Translate(engine::math::kForward * (Speed * engine::Time::deltaTime()));
}

void FlockyCollegue::Declare(engine::TypeBuilder<FlockyCollegue>& type) {
    type.name("FlockyCollegue").FIELD(Speed);
}
