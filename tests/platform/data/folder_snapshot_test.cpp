// Folder snapshots, as the asset watch compares them: files added, changed (in size or time)
// and removed, nested folders included, hidden files and editor backups never reported.
#include "platform/data/folder_snapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(FolderSnapshotTest, ReportsAddedChangedAndRemovedFilesButNotHiddenOnesOrBackups) {
    const fs::path root = fs::temp_directory_path() / ("laneclash-snapshot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    write(root / "Levels/Level1.template.json", "{}");
    write(root / "Levels/Level2.template.json", "{}");
    write(root / "Scenes/Game.scene.json", "{}");
    write(root / "Themes/Day.asset.json", "{}");
    const engine::FolderSnapshot before = engine::SnapshotFolder(root);
    ASSERT_EQ(before.size(), 4u);
    EXPECT_TRUE(engine::ChangedFiles(before, engine::SnapshotFolder(root)).empty());

    write(root / "Levels/Level1.template.json", "{ }");  // size
    const fs::path same = root / "Themes/Day.asset.json";
    fs::last_write_time(same, fs::last_write_time(same) + std::chrono::seconds(2));  // time only
    fs::remove(root / "Levels/Level2.template.json");
    write(root / "Levels/Level3.template.json", "{}");
    write(root / "Levels/.Level3.template.json.swp", "x");
    write(root / "Levels/Level1.template.json~", "x");
    write(root / ".git/index", "x");
    EXPECT_EQ(engine::ChangedFiles(before, engine::SnapshotFolder(root)),
              (std::vector<std::string>{"Levels/Level1.template.json", "Levels/Level2.template.json",
                                        "Levels/Level3.template.json", "Themes/Day.asset.json"}));

    fs::remove_all(root);
    EXPECT_TRUE(engine::SnapshotFolder(root).empty()) << "a folder that is gone holds nothing";
}

}  // namespace
