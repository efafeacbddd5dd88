/*
 * Copies a label's text, and whether it has ever been shown, to the label on the same object,
 * writing only what differs.
 */
#include "presentation/label_mirror.h"

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"

void LabelMirror::Start() {
    // Runs one pass at once, so the mirror need not wait for its first late update.
    LateUpdate();
}

void LabelMirror::LateUpdate() {
    engine::TextLabel* own = GetComponent<engine::TextLabel>();
    const engine::TextLabel* source = Source.get();
    if (own == nullptr || source == nullptr) return;
    sourceShown_ = sourceShown_ || source->isActiveAndEnabled();
    if (own->enabled() != sourceShown_) own->setEnabled(sourceShown_);
    if (own->text() != source->text()) own->setText(source->text());
}

void LabelMirror::Declare(engine::TypeBuilder<LabelMirror>& type) {
    type.name("LabelMirror").FIELD(Source);
}
