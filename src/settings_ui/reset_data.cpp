#include "settings_ui/reset_data.h"

#include "persistence/level_progress.h"
#include "persistence/save_load.h"
#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "settings_ui/settings.h"

void ResetData::Start() {
    settings = gameObject().GetComponentInParent<Settings>();
}

void ResetData::ResetFullGame() {
    SaveLoad::DeleteProgress();
    LevelProgress::StoreLevel(LevelProgress::kFirstLevel);
    SaveLoad::SaveProgress();
    if (Settings* root = settings.get()) root->hasToReload = true;
}

// The settings it resets are found at run time, not authored.
void ResetData::Declare(engine::TypeBuilder<ResetData>& type) {
    type.name("ResetData").METHOD(ResetFullGame);
}
