#include "presentation/register_theme_types.h"

#include <string>

#include "platform/data/reflect.h"
#include "presentation/fog_settings.h"
#include "presentation/theme_color_property.h"
#include "presentation/theme_manager.h"
#include "presentation/theme_material_changer.h"
#include "presentation/theme_material_item.h"

void RegisterThemeTypes() {
    auto& r = engine::TypeRegistry::get();

    r.record<ThemeManager::EnvironmentColor>("ThemeManager.EnvironmentColor");
    r.record<ThemeManager::LevelColor>("ThemeManager.LevelColor");
    r.record<ThemeManager::Materials>("ThemeManager.Materials");
    r.record<ThemeManager::LightColor>("ThemeManager.LightColor")
        .field<&ThemeManager::LightColor::lightColor>("lightColor")
        .field<&ThemeManager::LightColor::equatorColor>("equatorColor")
        .field<&ThemeManager::LightColor::groundColor>("groundColor")
        .field<&ThemeManager::LightColor::fogColor>("fogColor");
    r.record<ThemeManager::ThemeColor>("ThemeManager.ThemeColor")
        .field<&ThemeManager::ThemeColor::environment>("environment")
        .field<&ThemeManager::ThemeColor::lightColor>("lightColor")
        .field<&ThemeManager::ThemeColor::LevelColor>("LevelColor");
    r.component<ThemeManager>("ThemeManager")
        .field<&ThemeManager::_themeColor>("_themeColor")
        .field<&ThemeManager::materials>("materials")
        .field<&ThemeManager::_startLevel>("_startLevel")
        .method<&ThemeManager::ApplyTheme>("ApplyTheme");

    r.component<FogSettings>("FogSettings")
        .field<&FogSettings::IsShowFirstEnvironment>("IsShowFirstEnvironment")
        .field<&FogSettings::EnvironmentFirst>("EnvironmentFirst")
        .field<&FogSettings::EnvironmentSecond>("EnvironmentSecond")
        .field<&FogSettings::CastleFirst>("CastleFirst")
        .field<&FogSettings::CastleSecond>("CastleSecond")
        .field<&FogSettings::SkyboxFirst>("SkyboxFirst")
        .field<&FogSettings::SkyboxSecond>("SkyboxSecond")
        .field<&FogSettings::IsShowFog>("IsShowFog")
        .field<&FogSettings::Fog_Mode>("Fog_Mode")
        .field<&FogSettings::Fog_Color>("Fog_Color")
        .field<&FogSettings::Start_Distance>("Start_Distance")
        .field<&FogSettings::StartEnd_Distance>("StartEnd_Distance")
        .method<&FogSettings::ChangeFogSettings>("ChangeFogSettings");

    // The renderer is found at run time, never authored.
    r.component<ColorProperty>("ColorProperty")
        .field<&ColorProperty::baseColorId>("baseColorId")
        .field<&ColorProperty::color>("color")
        .field<&ColorProperty::materialIndex>("materialIndex");

    r.record<MaterialItem>("MaterialItem")
        .field<&MaterialItem::Name>("Name")
        .field<&MaterialItem::mesh>("mesh")
        .field<&MaterialItem::materials>("materials")
        .field<&MaterialItem::current>("current")
        .field<&MaterialItem::HasLODs>("HasLODs")
        .field<&MaterialItem::LODs>("LODs")
        .field<&MaterialItem::indexM>("indexM");
    using ByBool = void (MaterialChanger::*)(bool);
    using ByIndex = void (MaterialChanger::*)(int);
    using ByName = void (MaterialChanger::*)(const std::string&);
    using ByMaterial = void (MaterialChanger::*)(const engine::AssetRef<engine::Material>&);
    r.component<MaterialChanger>("MaterialChanger")
        .field<&MaterialChanger::materialList>("materialList")
        .field<&MaterialChanger::showMeshesList>("showMeshesList")
        .method<static_cast<ByBool>(&MaterialChanger::SetAllMaterials)>("SetAllMaterials")
        .method<static_cast<ByIndex>(&MaterialChanger::SetAllMaterials)>("SetAllMaterials")
        .method<static_cast<ByMaterial>(&MaterialChanger::SetAllMaterials)>("SetAllMaterials")
        .method<static_cast<ByIndex>(&MaterialChanger::NextMaterialItem)>("NextMaterialItem")
        .method<static_cast<ByName>(&MaterialChanger::NextMaterialItem)>("NextMaterialItem");
}
