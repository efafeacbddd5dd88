#include "platform/services/services.h"

#include <gtest/gtest.h>

#include "temp_data_folder.h"

namespace {

using Services = services_test::TempDataFolderTest;

class CountingSocial : public engine::Social {
public:
    void Initialize() override {
        ++calls;
        engine::Social::Initialize();
    }
    int calls = 0;
};

TEST_F(Services, StandInsAnswerWhenNothingIsInstalled) {
    engine::Services::Reset();
    engine::Services::haptics().Pop();
    EXPECT_EQ(engine::Services::haptics().requests().size(), 1u);
    engine::Services::analytics().NewProgressionEvent(engine::ProgressionStatus::Start, "level-start-1");
    EXPECT_TRUE(engine::Services::analytics().logFile().empty());  // memory only: tests write no files
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
    engine::Services::social().Initialize();
    EXPECT_TRUE(engine::Services::social().initialized());
    EXPECT_TRUE(log.contains("social: initialised", engine::LogLevel::Info));
    engine::Services::Reset();
    EXPECT_TRUE(engine::Services::haptics().requests().empty());
}

TEST_F(Services, ProvideReplacesAndNullRestoresTheStandIn) {
    auto social = std::make_unique<CountingSocial>();
    CountingSocial* raw = social.get();
    engine::Services::Provide(std::move(social));
    engine::Services::social().Initialize();
    EXPECT_EQ(raw->calls, 1);
    engine::Services::Provide(std::unique_ptr<engine::Social>());
    EXPECT_FALSE(engine::Services::social().initialized());
    engine::Services::Reset();
}

TEST_F(Services, DefaultsLogAnalyticsToTheDataFolder) {
    engine::Services::InstallDefaults({.useDevices = false});
    engine::Services::analytics().Initialize();
    engine::Services::analytics().NewProgressionEvent(engine::ProgressionStatus::Start, "level-start-2");
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl"));
    engine::Services::Reset();
}

}  // namespace
