#pragma once
// Shows what another scene label says: every frame the label on this object takes the text of
// `Source`, which may itself be hidden. The mirror stays hidden until `Source` has first been
// shown, then stays shown; so a crowd's count badge appears with the count label and stays on
// through the final fight, when the count label itself is put away.

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/render/text_label.h"

class LabelMirror : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LabelMirror>& type);

    engine::Ref<engine::TextLabel> Source;

    void Start() override;
    void LateUpdate() override;

private:
    bool sourceShown_ = false;
};
