#include "settings_ui/reset_data.h"

#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/game_object.h"
#include "settings_ui/settings.h"

void ResetData::Start() {
    settings = gameObject().GetComponentInParent<Settings>();
}

void ResetData::ResetFullGame() {
    SaveLoad::DeleteProgress();
    SaveLoad::Save<int>(SaveKeys::_level.Key, 1);
    SaveLoad::SaveProgress();
    if (Settings* root = settings.get()) root->hasToReload = true;
}
