#pragma once
// Test-only component, record and asset types covering every field kind, and a fixture with a
// world, an installed data layer and a temporary asset folder that tests write files into.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_layer.h"
#include "platform/data/reflect.h"
#include "platform/data/response_list.h"

namespace data_test {

enum class Mood { Calm = 0, Angry = 3, Sleepy = 7 };

struct Step {
    std::string label;
    float delay = 0.f;
    engine::Ref<engine::GameObject> target;
    Mood mood = Mood::Calm;
};

class Counter : public engine::Asset {
public:
    int Start = 0;
    std::string Note;
    engine::AssetRef<Counter> Next;
    int enabledCount = 0;
    int value = 0;
    void OnEnable() override {
        ++enabledCount;
        value = Start;
    }
    void Add(int amount) { value += amount; }
};

// Records every call a response list or message makes, in order.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

class Probe : public engine::Script {
public:
    int Id = 0;
    void Awake() override { calls().push_back("Awake " + name()); }
    void OnEnable() override { calls().push_back("OnEnable " + name()); }
    void Start() override { calls().push_back("Start " + name()); }
    void OnDisable() override { calls().push_back("OnDisable " + name()); }
    void OnDestroy() override { calls().push_back("OnDestroy " + name()); }
    void Ping() { calls().push_back("Ping " + name()); }
    void SetLevel(int level) { calls().push_back("SetLevel " + std::to_string(level) + " " + name()); }
    void SetSpeed(float speed) { calls().push_back("SetSpeed " + std::to_string(speed) + " " + name()); }
    void Say(std::string text) { calls().push_back("Say " + text + " " + name()); }
    void Toggle(bool on) { calls().push_back(std::string("Toggle ") + (on ? "on" : "off") + " " + name()); }
    void Receive(const engine::ObjectArray& payload) {
        lastPayload = &payload;
        calls().push_back("Receive " + std::to_string(payload.size()) + " " + name());
    }
    // Methods that take what a call names.
    void Aim(engine::GameObject* at) {
        calls().push_back("Aim " + (at ? at->name() : "null") + " " + name());
    }
    void Face(engine::Transform* at) {
        calls().push_back("Face " + (at ? at->gameObject().name() : "null") + " " + name());
    }
    void Pair(Probe* with) { calls().push_back("Pair " + (with ? with->name() : "null") + " " + name()); }
    void Use(const engine::AssetRef<Counter>& counter) {
        calls().push_back("Use " + (counter ? counter->assetPath() : "null") + " " + name());
    }
    const engine::ObjectArray* lastPayload = nullptr;
};

// One field of every kind.
class AllKinds : public engine::Script {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0.f;
    std::string Title;
    Mood Feeling = Mood::Calm;
    glm::vec2 Size{0.f};
    glm::vec3 Offset{0.f};
    glm::quat Turn{1.f, 0.f, 0.f, 0.f};
    engine::Color Tint;
    engine::Ref<engine::GameObject> Other;
    engine::Ref<engine::Transform> Anchor;
    engine::Ref<Probe> Buddy;
    engine::AssetRef<Counter> Shared;
    Step First;
    std::vector<int> Numbers;
    std::vector<Step> Steps;
    std::array<bool, 3> Switches{};
    std::vector<engine::Ref<engine::GameObject>> Crowd;
    engine::ResponseList<> OnPlain;
    engine::ResponseList<float> OnValue;
    engine::ResponseList<engine::ObjectArray> OnPayload;
};

// An asset with a required reference and a ranged number.
class Linked : public engine::Asset {
public:
    engine::AssetRef<Counter> Next;
    float Gain = 0.f;
};

// Fields with declared rules: required references (one only while Strict is set) and ranges.
class Rules : public engine::Script {
public:
    engine::Ref<engine::GameObject> Must;
    engine::Ref<Probe> Buddy;
    bool Strict = false;
    engine::Ref<engine::GameObject> Spare;
    float Volume = 0.f;
    int Many = 0;
    std::vector<float> Levels;
    engine::AssetRef<Linked> Link;
};

inline void RegisterTestTypes() {
    auto& r = engine::TypeRegistry::get();
    r.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    r.asset<Counter>("Counter", {"Tests/Counter", "Counter", 3})
        .field<&Counter::Start>("Start")
        .field<&Counter::Note>("Note")
        .field<&Counter::Next>("Next")
        .method<&Counter::Add>("Add");
    r.record<Step>("Step")
        .field<&Step::label>("label")
        .field<&Step::delay>("delay")
        .field<&Step::target>("target")
        .field<&Step::mood>("mood");
    r.component<Probe>("Probe")
        .field<&Probe::Id>("Id")
        .method<&Probe::Ping>("Ping")
        .method<&Probe::SetLevel>("SetLevel")
        .method<&Probe::SetSpeed>("SetSpeed")
        .method<&Probe::Say>("Say")
        .method<&Probe::Toggle>("Toggle")
        .method<&Probe::Receive>("Receive")
        .method<&Probe::Aim>("Aim")
        .method<&Probe::Face>("Face")
        .method<&Probe::Pair>("Pair")
        .method<&Probe::Use>("Use");
    r.component<AllKinds>("AllKinds")
        .field<&AllKinds::Flag>("Flag")
        .field<&AllKinds::Count>("Count")
        .field<&AllKinds::Speed>("Speed")
        .field<&AllKinds::Title>("Title")
        .field<&AllKinds::Feeling>("Feeling")
        .field<&AllKinds::Size>("Size")
        .field<&AllKinds::Offset>("Offset")
        .field<&AllKinds::Turn>("Turn")
        .field<&AllKinds::Tint>("Tint")
        .field<&AllKinds::Other>("Other")
        .field<&AllKinds::Anchor>("Anchor")
        .field<&AllKinds::Buddy>("Buddy")
        .field<&AllKinds::Shared>("Shared")
        .field<&AllKinds::First>("First")
        .field<&AllKinds::Numbers>("Numbers")
        .field<&AllKinds::Steps>("Steps")
        .field<&AllKinds::Switches>("Switches")
        .field<&AllKinds::Crowd>("Crowd")
        .field<&AllKinds::OnPlain>("OnPlain")
        .field<&AllKinds::OnValue>("OnValue")
        .field<&AllKinds::OnPayload>("OnPayload");
    r.asset<Linked>("Linked").field<&Linked::Next>("Next").required().field<&Linked::Gain>("Gain").range(0,
                                                                                                         1);
    r.component<Rules>("Rules")
        .field<&Rules::Must>("Must")
        .required()
        .field<&Rules::Buddy>("Buddy")
        .required()
        .field<&Rules::Strict>("Strict")
        .field<&Rules::Spare>("Spare")
        .requiredWhen<&Rules::Strict>("Strict", true)
        .field<&Rules::Volume>("Volume")
        .range(0, 1)
        .field<&Rules::Many>("Many")
        .count()
        .field<&Rules::Levels>("Levels")
        .range(0, 1)
        .field<&Rules::Link>("Link");
}

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (test != nullptr) name += std::string("-") + test->name();
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A world with the data layer installed over a fresh asset folder. Files are written first
// (write()), then install() reads the project settings.
class DataTest : public ::testing::Test {
protected:
    DataTest() : root(MakeTempFolder("laneclash-data")) {
        engine::Log::setConsoleEnabled(false);
        RegisterTestTypes();
        calls().clear();
    }
    ~DataTest() override {
        data.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::string& relative, const std::string& text) { WriteText(root / relative, text); }
    engine::DataLayer& install() {
        if (!data) data = engine::InstallDataLayer(world, root);
        return *data;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    engine::GameObject* find(const std::string& path) {
        const size_t slash = path.find('/');
        for (engine::GameObject* o : world.objects()) {
            if (o == nullptr || o->transform().parent() != nullptr || o->name() != path.substr(0, slash))
                continue;
            if (slash == std::string::npos) return o;
            if (engine::Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    std::filesystem::path root;
    engine::World world;
    engine::LogCapture log;
    std::unique_ptr<engine::DataLayer> data;
};

}  // namespace data_test
