// Material items cycle the material of one renderer slot (and its LODs); the changer picks items
// by index or name.
#include "presentation/theme_material_changer.h"

#include <gtest/gtest.h>

#include "presentation/theme_material_item.h"
#include "theme_fixture.h"

namespace {

using engine::AssetRef;
using engine::LogLevel;
using engine::Material;

class MaterialItemTest : public theme_test::ThemeTest {
protected:
    MaterialItemTest() {
        // Slot 1 of a two-slot renderer is swapped; slot 0 must never change.
        renderer = MakeRenderer("Body", {base, original});
        item = MaterialItem("Body", renderer, {a, b, c});
        item.indexM = 1;
    }

    Material* Slot(const engine::MeshRenderer* r, int slot = 1) const {
        return r->sharedMaterials()[slot].get();
    }

    AssetRef<Material> base = theme_test::MakeMaterial("Base");
    AssetRef<Material> original = theme_test::MakeMaterial("Original");
    AssetRef<Material> a = theme_test::MakeMaterial("A");
    AssetRef<Material> b = theme_test::MakeMaterial("B");
    AssetRef<Material> c = theme_test::MakeMaterial("C");
    engine::MeshRenderer* renderer = nullptr;
    MaterialItem item;
};

TEST_F(MaterialItemTest, NextAndPreviousWrapAroundTheCycle) {
    item.current = 2;
    item.ChangeMaterial();
    EXPECT_EQ(item.current, 0);
    EXPECT_EQ(Slot(renderer), a.get());
    EXPECT_EQ(Slot(renderer, 0), base.get());

    item.PreviousMaterial();
    EXPECT_EQ(item.current, 2);
    EXPECT_EQ(Slot(renderer), c.get());

    item.ChangeMaterial(true);
    EXPECT_EQ(Slot(renderer), a.get());
    item.ChangeMaterial(false);
    EXPECT_EQ(Slot(renderer), c.get());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(MaterialItemTest, AnEmptyNextEntryWarnsAppliesNothingAndIsStepppedPast) {
    item.materials[1] = nullptr;
    item.ChangeMaterial();
    EXPECT_TRUE(log.contains("The Material on the Slot: 1 is empty", LogLevel::Warning));
    EXPECT_EQ(item.current, 1);
    EXPECT_EQ(Slot(renderer), original.get());

    item.ChangeMaterial();
    EXPECT_EQ(item.current, 2);
    EXPECT_EQ(Slot(renderer), c.get());

    item.current = 2;
    item.materials[1] = nullptr;
    item.PreviousMaterial();
    EXPECT_EQ(item.current, 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(MaterialItemTest, ChangeByIndexClampsWrapsAndKeepsCurrentOnAnEmptyEntry) {
    struct Case {
        int index, current;
        Material* applied;
    };
    for (const Case& k :
         {Case{-4, 0, a.get()}, Case{4, 1, b.get()}, Case{2, 2, c.get()}, Case{6, 0, a.get()}}) {
        item.ChangeMaterial(k.index);
        EXPECT_EQ(item.current, k.current) << k.index;
        EXPECT_EQ(Slot(renderer), k.applied) << k.index;
    }

    item.materials[2] = nullptr;
    item.ChangeMaterial(5);
    EXPECT_TRUE(log.contains("The material on the Slot: 2 is empty", LogLevel::Warning));
    EXPECT_EQ(item.current, 0);
    EXPECT_EQ(Slot(renderer), a.get());
}

TEST_F(MaterialItemTest, LODsFollowTheMainRenderer) {
    engine::MeshRenderer* lod1 = MakeRenderer("LOD1", {base, original});
    engine::MeshRenderer* lod2 = MakeRenderer("LOD2", {});
    item.HasLODs = true;
    item.LODs = {lod1, lod2, nullptr};

    item.ChangeMaterial(1);
    for (const engine::MeshRenderer* lod : {lod1, lod2}) {
        ASSERT_EQ(lod->sharedMaterials().size(), 2u);
        EXPECT_EQ(Slot(lod, 0), base.get());
        EXPECT_EQ(Slot(lod), b.get());
    }

    AssetRef<Material> outside = theme_test::MakeMaterial("Outside");
    item.ChangeMaterial(outside);
    EXPECT_EQ(item.current, 1) << "a material from outside the cycle leaves current";
    EXPECT_EQ(Slot(renderer), outside.get());
    EXPECT_EQ(Slot(lod1), outside.get());

    item.HasLODs = false;
    item.ChangeMaterial();
    EXPECT_EQ(Slot(renderer), c.get());
    EXPECT_EQ(Slot(lod1), outside.get());
}

TEST_F(MaterialItemTest, EmptyCyclesMissingRenderersAndMissingSlotsChangeNothing) {
    MaterialItem empty("Empty", renderer);
    empty.ChangeMaterial();
    empty.PreviousMaterial();
    empty.ChangeMaterial(3);
    EXPECT_EQ(empty.current, 0);
    EXPECT_EQ(Slot(renderer), original.get());

    item.indexM = 5;
    item.ChangeMaterial();
    EXPECT_EQ(Slot(renderer), original.get());

    MaterialItem detached;
    detached.materials = {a};
    detached.ChangeMaterial();
    EXPECT_EQ(detached.current, 0);
}

TEST(MaterialItem, ConstructorsDefaultTheNameAndTheCycle) {
    EXPECT_EQ(MaterialItem().Name, "NameHere");
    EXPECT_EQ(MaterialItem(nullptr).Name, "NameHere");
    EXPECT_EQ(MaterialItem("Hull", nullptr).Name, "Hull");
    EXPECT_TRUE(MaterialItem("Hull", nullptr).materials.empty());
    EXPECT_EQ(MaterialItem("Hull", nullptr, {nullptr, nullptr}).materials.size(), 2u);
    const MaterialItem fresh;
    EXPECT_EQ(fresh.current, 0);
    EXPECT_EQ(fresh.indexM, 0);
    EXPECT_FALSE(fresh.HasLODs);
}

class MaterialChangerTest : public MaterialItemTest {
protected:
    MaterialChangerTest() {
        changer = world.CreateGameObject("Changer")->AddComponent<MaterialChanger>();
        hull = MakeRenderer("Hull", {original});
        changer->materialList = {item, MaterialItem("Hull", hull, {c, b})};
    }
    MaterialChanger* changer = nullptr;
    engine::MeshRenderer* hull = nullptr;
};

TEST_F(MaterialChangerTest, ItemsArePickedByWrappedIndexOrByName) {
    changer->NextMaterialItem(3);  // 3 wraps to item 1
    EXPECT_EQ(changer->CurrentMaterialIndex(1), 1);
    EXPECT_EQ(Slot(hull, 0), b.get());

    changer->NextMaterialItem(-2);  // below 0 reads as item 0
    EXPECT_EQ(changer->CurrentMaterialIndex(0), 1);

    changer->SetMaterial(5, 2);  // item 1, its entry 2 wrapping to 0
    EXPECT_EQ(changer->CurrentMaterialIndex(1), 0);
    EXPECT_EQ(Slot(hull, 0), c.get());

    changer->NextMaterialItem("bODY");  // letter case is ignored here...
    EXPECT_EQ(changer->CurrentMaterialIndex(0), 2);
    EXPECT_EQ(changer->CurrentMaterialIndex("bODY"), -1);  // ...and not here
    EXPECT_EQ(changer->CurrentMaterialIndex("Body"), 2);
    changer->NextMaterialItem("Nobody");
    EXPECT_EQ(changer->CurrentMaterialIndex(0), 2);
    EXPECT_EQ(changer->CurrentMaterialIndex(2), -1);
}

TEST_F(MaterialChangerTest, SetAllMaterialsChangesEveryItemInOrder) {
    changer->SetAllMaterials(1);
    EXPECT_EQ(Slot(renderer), b.get());
    EXPECT_EQ(Slot(hull, 0), b.get());

    changer->SetAllMaterials(false);
    EXPECT_EQ(Slot(renderer), a.get());
    EXPECT_EQ(Slot(hull, 0), c.get());

    changer->SetAllMaterials(original);
    EXPECT_EQ(Slot(renderer), original.get());
    EXPECT_EQ(Slot(hull, 0), original.get());

    changer->materialList.clear();
    changer->NextMaterialItem(0);
    changer->SetMaterial(0, 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

}  // namespace
