#include "presentation/register_feedback_types.h"

#include "platform/data/reflect.h"
#include "presentation/gesture_demo.h"
#include "presentation/label_mirror.h"

void RegisterFeedbackTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<GestureDemo>("GestureDemo")
        .field<&GestureDemo::From>("From")
        .field<&GestureDemo::To>("To")
        .field<&GestureDemo::PressTime>("PressTime")
        .field<&GestureDemo::DragTime>("DragTime")
        .field<&GestureDemo::ReleaseTime>("ReleaseTime")
        .field<&GestureDemo::RestTime>("RestTime")
        .field<&GestureDemo::PressedMark>("PressedMark");

    r.component<LabelMirror>("LabelMirror").field<&LabelMirror::Source>("Source");
}
