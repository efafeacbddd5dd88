#include "presentation/register_feedback_types.h"

#include "platform/data/reflect.h"
#include "presentation/camera_shake.h"
#include "presentation/count_pop.h"
#include "presentation/gesture_demo.h"
#include "presentation/impact_feedback.h"
#include "presentation/label_mirror.h"
#include "presentation/show_flip.h"
#include "presentation/text_pulse.h"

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

    r.component<CameraShake>("CameraShake")
        .field<&CameraShake::Duration>("Duration")
        .field<&CameraShake::Frequency>("Frequency")
        .method<&CameraShake::Shake>("Shake");
    r.component<ImpactFeedback>("ImpactFeedback")
        .field<&ImpactFeedback::ObservedTags>("ObservedTags")
        .field<&ImpactFeedback::Burst>("Burst")
        .field<&ImpactFeedback::ShakeStrength>("ShakeStrength")
        .field<&ImpactFeedback::OnImpact>("OnImpact");
    r.component<ShowFlip>("ShowFlip")
        .field<&ShowFlip::Watched>("Watched")
        .field<&ShowFlip::Duration>("Duration");
    r.component<TextPulse>("TextPulse")
        .field<&TextPulse::Period>("Period")
        .field<&TextPulse::MinScale>("MinScale")
        .field<&TextPulse::MinAlpha>("MinAlpha");
    r.component<CountPop>("CountPop")
        .field<&CountPop::Source>("Source")
        .field<&CountPop::Rise>("Rise")
        .field<&CountPop::Duration>("Duration")
        .field<&CountPop::MergeTime>("MergeTime")
        .field<&CountPop::GainColor>("GainColor")
        .field<&CountPop::LossColor>("LossColor");
}
