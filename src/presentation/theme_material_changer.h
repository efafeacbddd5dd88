#pragma once
// MaterialChanger: a list of material items swapped on request (the operations can be bound to
// UI events). Operations that pick an item by index read an index below 0 as 0 and wrap it
// around the list; they do nothing while the list is empty.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "presentation/theme_material_item.h"

class MaterialChanger : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<MaterialChanger>& type);

    std::vector<MaterialItem> materialList;
    bool showMeshesList = true;  // an editor display flag; no effect at run time

    virtual void SetAllMaterials(bool Next);
    virtual void SetAllMaterials(int index);
    virtual void SetMaterial(int indexList, int indexCurrent);
    virtual void SetAllMaterials(const engine::AssetRef<engine::Material>& mat);
    virtual void NextMaterialItem(int index);
    // The first item whose Name matches `name` ignoring letter case.
    virtual void NextMaterialItem(const std::string& name);
    // `current` of the item at `index` (not wrapped); -1 when there is no such item.
    virtual int CurrentMaterialIndex(int index);
    // `current` of the first item named exactly `name`; -1 when there is none.
    virtual int CurrentMaterialIndex(const std::string& name);

private:
    MaterialItem* wrappedItem(int index);
};
