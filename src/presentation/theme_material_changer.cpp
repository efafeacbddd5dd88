#include "presentation/theme_material_changer.h"

#include <algorithm>
#include <cctype>

#include "platform/data/reflect.h"

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void MaterialChanger::SetAllMaterials(bool Next) {
    for (MaterialItem& item : materialList) item.ChangeMaterial(Next);
}

void MaterialChanger::SetAllMaterials(int index) {
    for (MaterialItem& item : materialList) item.ChangeMaterial(index);
}

void MaterialChanger::SetAllMaterials(const engine::AssetRef<engine::Material>& mat) {
    for (MaterialItem& item : materialList) item.ChangeMaterial(mat);
}

void MaterialChanger::SetMaterial(int indexList, int indexCurrent) {
    if (MaterialItem* item = wrappedItem(indexList)) item->ChangeMaterial(indexCurrent);
}

void MaterialChanger::NextMaterialItem(int index) {
    if (MaterialItem* item = wrappedItem(index)) item->NextMaterial();
}

void MaterialChanger::NextMaterialItem(const std::string& name) {
    const std::string wanted = Upper(name);
    for (MaterialItem& item : materialList) {
        if (Upper(item.Name) == wanted) {
            item.NextMaterial();
            return;
        }
    }
}

int MaterialChanger::CurrentMaterialIndex(int index) {
    if (index < 0 || index >= static_cast<int>(materialList.size())) return -1;
    return materialList[static_cast<size_t>(index)].current;
}

int MaterialChanger::CurrentMaterialIndex(const std::string& name) {
    for (const MaterialItem& item : materialList)
        if (item.Name == name) return item.current;
    return -1;
}

MaterialItem* MaterialChanger::wrappedItem(int index) {
    if (materialList.empty()) return nullptr;
    return &materialList[static_cast<size_t>(std::max(index, 0)) % materialList.size()];
}

void MaterialChanger::Declare(engine::TypeBuilder<MaterialChanger>& type) {
    type.name("MaterialChanger")
        .FIELD(materialList)
        .FIELD(showMeshesList)
        .METHOD_TAKING(SetAllMaterials, bool)
        .METHOD_TAKING(SetAllMaterials, int)
        .METHOD_TAKING(SetAllMaterials, const engine::AssetRef<engine::Material>&)
        .METHOD_TAKING(NextMaterialItem, int)
        .METHOD_TAKING(NextMaterialItem, const std::string&);
}
