#include "settings_ui/level_number.h"

#include <optional>

#include "persistence/level_progress.h"
#include "persistence/save_load.h"
#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "settings_ui/parse_whole_number.h"
#include "settings_ui/settings.h"

void LevelNumber::Start() {
    settings = gameObject().GetComponentInParent<Settings>();
}

void LevelNumber::OnValueChanged(const std::string& value) {
    const std::optional<int> level = ParseWholeNumber(value);
    // Levels start at 1 and stop at the highest the game plays; other numbers are not levels.
    if (!level || !LevelProgress::InRange(*level)) return;
    LevelProgress::StoreLevel(*level);
    SaveLoad::SaveProgress();
    if (Settings* root = settings.get()) root->hasToReload = true;
}

// The settings it reads are found at run time, not authored.
void LevelNumber::Declare(engine::TypeBuilder<LevelNumber>& type) {
    type.name("LevelNumber").METHOD(OnValueChanged);
}
