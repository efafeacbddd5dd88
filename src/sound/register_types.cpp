#include "sound/register_types.h"

#include "platform/data/reflect.h"
#include "sound/sound.h"
#include "sound/sound_manager.h"
#include "sound/sound_settings.h"

void RegisterSoundTypes() {
    engine::TypeRegistry::get().declare<Sound, SoundSettings, SoundManager>();
}
