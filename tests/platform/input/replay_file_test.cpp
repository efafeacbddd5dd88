// The replay file: what is written reads back bit for bit (odd floats, any bytes in files and
// typed text, screen changes), a journal on the input system records and replaces a frame's
// input, and a broken or hostile file is refused with a message saying what is wrong.
#include "platform/input/replay_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/input/input.h"
#include "platform/input/input_journal.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "support/world_fixture.h"

namespace {

using engine::InputEvent;
using engine::PointerAction;
using engine::Replay;

// Checks the replay format and the journal hook around one shared sample. Sample() builds a replay
// that the first test writes, reads back and compares field by field, with floats compared through
// Bits() because == treats -0 and 0 as equal. The refusal test writes the same sample and damages
// its text by small substitutions, so those cases depend on the sample's values and on the
// writer's exact spacing. The journal test works on a live input system instead: its fixture
// attaches a Journal, steps the world, and compares what the journal saw with what Input reports.
uint32_t Bits(float f) {
    uint32_t b;
    // Copying the bytes is the well-defined way to see a float's representation; reading it
    // through a uint32_t pointer would break the aliasing rules.
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Events lie in one flat list, and each frame names its slice by first index and count. The five
// frames here hold 0, 4, 0, 1 and 0 events.
Replay Sample() {
    Replay r;
    // The largest 64-bit value, 18446744073709551615, does not fit a double exactly, so a reader
    // that went through one would change it.
    r.seed = std::numeric_limits<uint64_t>::max();
    r.level = 7;
    r.scene = "Scenes/Other \"quoted\".scene.json";
    // The length is given because the content starts with a zero byte, where a plain literal would
    // end. Three odd bytes and the six of " bytes" make 9.
    r.files = {{"PlayerPrefs.json", "{\"a\":1}"}, {"SaveData.json", std::string("\0\xff\x80 bytes", 9)}};
    // These have no short exact decimal form, apart from the zero. The nextafter value is the
    // float just above 0.02 and would fall back to 0.02 if too few digits were written.
    const float odd[] = {1.f / 60.f, 0.1f, std::nextafter(0.02f, 1.f), 1e-7f, 0.f};
    for (size_t f = 0; f < std::size(odd); ++f) {
        Replay::Frame frame;
        frame.deltaTime = odd[f];
        frame.screenWidth = f < 3 ? 540 : 1080;  // a resize in the middle
        frame.screenHeight = 960;
        // Taken before this frame's events are added, so that the subtraction below yields its
        // count. For f = 3 the list already holds 4 events and grows to 5, giving first 4 and
        // count 1.
        frame.firstEvent = static_cast<uint32_t>(r.events.size());
        if (f == 1) {
            r.events.push_back(InputEvent::Pointer(PointerAction::Press, 0, {270.33334f, -0.f}));
            r.events.push_back(InputEvent::Pointer(PointerAction::Move, 3, {-12.5f, 1e5f}));
            r.events.push_back(
                InputEvent::Text("\x01\xc3(\xf0\x9f\x98\x80"));  // control, broken UTF-8, emoji
            r.events.push_back(InputEvent::KeyPress(engine::Key::Backspace));
        }
        if (f == 3) r.events.push_back(InputEvent::Pointer(PointerAction::Cancel, 63, {0.1f, 0.2f}));
        frame.eventCount = static_cast<uint32_t>(r.events.size() - frame.firstEvent);
        r.frames.push_back(frame);
    }
    r.endSummary = "frames=5 world=0123 level=7";
    return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackBitForBit) {
    const Replay r = Sample();
    std::string problem;
    const std::optional<Replay> back = engine::ReadReplay(engine::WriteReplay(r), problem);
    // Stops here on failure, because back is dereferenced from the next line on.
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->level, r.level);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->files, r.files);
    EXPECT_EQ(back->endSummary, r.endSummary);
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (size_t f = 0; f < r.frames.size(); ++f) {
        EXPECT_EQ(Bits(back->frames[f].deltaTime), Bits(r.frames[f].deltaTime)) << "frame " << f;
        EXPECT_EQ(back->frames[f].screenWidth, r.frames[f].screenWidth) << "frame " << f;
        EXPECT_EQ(back->frames[f].eventCount, r.frames[f].eventCount) << "frame " << f;
    }
    ASSERT_EQ(back->events.size(), r.events.size());
    for (size_t e = 0; e < r.events.size(); ++e) {
        const InputEvent &a = r.events[e], &b = back->events[e];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.action, b.action);
        EXPECT_EQ(a.pointerId, b.pointerId);
        EXPECT_EQ(Bits(a.position.x), Bits(b.position.x)) << "event " << e;
        EXPECT_EQ(Bits(a.position.y), Bits(b.position.y)) << "event " << e;
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.textView(), b.textView());
    }
}

TEST(ReplayFileTest, RefusesBrokenAndHostileFiles) {
    const std::string good = engine::WriteReplay(Sample());
    // Replaces the first match in the good text. If the writer's layout changes and nothing
    // matches, the EXPECT names the missing text before replace() throws for a position past the
    // end.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string problem;  // a part of the message
    };
    // Messages count frames and events from 1, so "frame 2, event 1" is the first event added at f
    // == 1. 7b is the hexadecimal form of "{", the first byte of PlayerPrefs.json; dropping its b
    // leaves 13 digits, which cannot form pairs. The last case cuts the end record but puts the
    // closing brace back, so the text is still whole JSON and fails for the missing record alone.
    const Case cases[] = {
        {"", "not a whole JSON document"},
        {good.substr(0, good.size() / 2), "not a whole JSON document"},
        {"[1, 2]", "one JSON object"},
        {with("\"replay\": 1", "\"replay\": 2"), "\"replay\" must be 1"},
        {with("\"seed\": 18446744073709551615", "\"seed\": -4"), "\"seed\" must be a whole number"},
        {with("\"level\": 7", "\"level\": 1000001"), "\"level\" must be a whole number from 1 to 1000000"},
        {with("\"PlayerPrefs.json\"", "\"../PlayerPrefs.json\""), "not a plain file name"},
        {with("\"PlayerPrefs.json\"", "\"/etc/passwd\""), "not a plain file name"},
        {with("\"PlayerPrefs.json\": \"7b", "\"PlayerPrefs.json\": \"7g"), "not a hexadecimal digit"},
        {with("\"PlayerPrefs.json\": \"7b", "\"PlayerPrefs.json\": \"7"), "pairs of hexadecimal digits"},
        {with("[\"press\",0,", "[\"press\",900,"), "frame 2, event 1: the pointer id must be"},
        {with("[\"press\",0,", "[\"poke\",0,"), "frame 2, event 1: unknown event kind \"poke\""},
        {with("[\"key\",\"backspace\"]", "[\"key\",\"delete\"]"), "enter, backspace or escape"},
        {with("[\"text\",\"", "[\"text\",\"00"), "a zero byte"},
        {with("[\"screen\", 1080, 960]", "[\"screen\", 0, 960]"), "the width must be"},
        {with("\"end\": {\"frames\": 5", "\"end\": {\"frames\": 6"), "counts 6 frames but the file holds 5"},
        {good.substr(0, good.find(",\n\"end\"")) + "}", "without its \"end\" record"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string problem;
        EXPECT_FALSE(engine::ReadReplay(c.text, problem)) << c.problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos)
            << "wanted: " << c.problem << "\ngot: " << problem;
    }
    // A frame time or a position that is not a finite number.
    std::string problem;
    // The match is the last frame, with length 0 and no events, followed by the bracket that
    // closes the list. 1e400 is beyond the range of a double.
    EXPECT_FALSE(engine::ReadReplay(with("\n[0]]", "\n[1e400]]"), problem));
    EXPECT_FALSE(engine::ReadReplay(with("\n[0]]", "\n[-0.5]]"), problem));
    // Looks at the message of the -0.5 case, the last call to fill problem.
    EXPECT_NE(problem.find("frame 5: its length must be a number from 0 to 10"), std::string::npos)
        << problem;
}

// Records what one frame applied; or plays a fixed frame instead of what the sources produced.
class Journal final : public engine::InputJournal {
public:
    // The arguments are references, so what is written here is what the input system goes on to
    // apply.
    void onFrameInput(std::vector<InputEvent>& events, int& width, int& height) override {
        // Copied before any replacement, so seen holds what the sources produced even in a frame
        // the journal overrides.
        seen = events;
        if (!replace) return;
        events = {InputEvent::Pointer(PointerAction::Press, 0, {5.f, 6.f})};
        width = 100;
        height = 200;
    }
    std::vector<InputEvent> seen;
    bool replace = false;
};

class InputJournalTest : public testing_support::WorldTest {
protected:
    InputJournalTest() {
        world.addSystem(&input);
        input.addSource(&script);
        input.setScreenSize(540, 960);
        input.setJournal(&journal);
    }
    // The journal is declared after the input system and is destroyed before it, so the pointer is
    // cleared while both still exist.
    ~InputJournalTest() override { input.setJournal(nullptr); }
    engine::InputSystem input;
    engine::ScriptedInput script;
    Journal journal;
};

TEST_F(InputJournalTest, SeesWhatTheFrameAppliesAndCanReplaceIt) {
    script.press({10.f, 20.f}).nextFrame().moveTo({30.f, 40.f});
    world.Step(0.02f);
    ASSERT_EQ(journal.seen.size(), 1u);
    EXPECT_EQ(journal.seen[0].action, PointerAction::Press);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

    journal.replace = true;  // the scripted move is dropped, the journal's press applies
    world.Step(0.02f);
    // The move was seen although it never took effect.
    EXPECT_EQ(journal.seen[0].action, PointerAction::Move);
    // Pointer 0 is still held from the first frame, so the journal's press moves it to {5, 6}; the
    // scripted {30, 40} is not applied.
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(5.f, 6.f)) << "a second press reads as a move";
    // The journal's size takes the place of the 540 by 960 set in the fixture.
    EXPECT_EQ(engine::Screen::width(), 100);
    EXPECT_EQ(engine::Screen::height(), 200);
}

}  // namespace
