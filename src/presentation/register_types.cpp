#include "presentation/register_types.h"

#include "platform/data/reflect.h"
#include "presentation/align_to_ground.h"
#include "presentation/animator_listener.h"
#include "presentation/camera_shake.h"
#include "presentation/child_rename.h"
#include "presentation/collider_actions.h"
#include "presentation/count_pop.h"
#include "presentation/custom_actions.h"
#include "presentation/debugger_obj.h"
#include "presentation/drag.h"
#include "presentation/fog_settings.h"
#include "presentation/gesture_demo.h"
#include "presentation/impact_feedback.h"
#include "presentation/label_mirror.h"
#include "presentation/life_cycle_actions.h"
#include "presentation/load_scene.h"
#include "presentation/messages_behavior.h"
#include "presentation/object_rotator.h"
#include "presentation/scene_actions.h"
#include "presentation/scene_change.h"
#include "presentation/show_flip.h"
#include "presentation/text_pulse.h"
#include "presentation/theme_color_property.h"
#include "presentation/theme_manager.h"
#include "presentation/theme_material_changer.h"
#include "presentation/theme_material_item.h"
#include "presentation/timed_activator.h"

void RegisterPresentationTypes() {
    engine::TypeRegistry::get()
        .declare<AlignToGround, CameraShake, ChildRename, ColliderActions, ColorProperty, CountPop,
                 CustomActions, DebuggerObj, Drag, FogSettings, GestureDemo, ImpactFeedback, LabelMirror,
                 LifeCycleActions, LoadScene, MaterialChanger, MaterialItem, MessagesBehavior, MesssageItem,
                 ObjectRotator, SceneActions, SceneChange, ShowFlip, TextPulse, ThemeManager,
                 ThemeManager::EnvironmentColor, ThemeManager::LevelColor, ThemeManager::LightColor,
                 ThemeManager::Materials, ThemeManager::ThemeColor, TimedActivator, TimedActivator::Entries,
                 TimedActivator::Entry>();
}
