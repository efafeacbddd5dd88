// Messages from an animation state to the animated object: on entering, on leaving and at a
// point of the loop, to listeners or by name.
#include "presentation/messages_behavior.h"

#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/data/reflect.h"

namespace {

// Drives an Animator between the states Idle and Wave and records the messages that the
// MessagesBehavior on Wave sends. Messages reach the figure along one of two paths: through the
// Listener, which writes to the fixture's journal, or by method name to the Receiver, which fills
// its own list. A test fills the behaviour's message lists first, then calls start(), because the
// animator copies the behaviour on its first step and later edits would not reach that copy. After
// that enterWave() and leaveWave() set a trigger and step once, so the messages of a change are
// there when they return.
constexpr float kFrame = 1.f / 16.f;  // exact in binary; the 1 s clip moves 0.0625 a frame

// Turns a message and its value into one string for comparison. The visitor has one overload per
// value type; a message without a value yields its bare name, and a float is cut to four
// characters, so 2.5 becomes "2.50".
std::string Describe(const std::string& message, const engine::MessageArg& value) {
    struct {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? " true" : " false"; }
        std::string operator()(int i) const { return " " + std::to_string(i); }
        std::string operator()(float f) const { return " " + std::to_string(f).substr(0, 4); }
        std::string operator()(const std::string& s) const { return " '" + s + "'"; }
    } text;
    return message + std::visit(text, value);
}

class Listener : public engine::Script, public IAnimatorListener {
public:
    // Has to be set before the first message arrives, since the handler writes through it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnAnimatorBehaviourMessage(const std::string& message, const engine::MessageArg& value) override {
        journal->push_back(Describe(message, value));
    }
};

// Receives messages by name.
class Receiver : public engine::Script {
public:
    std::vector<std::string> got;
    void Jump() { got.push_back("Jump"); }
    void Grounded(bool b) { got.push_back(Describe("Grounded", b)); }
    void Score(int i) { got.push_back(Describe("Score", i)); }
    void Say(std::string s) { got.push_back(Describe("Say", s)); }
};

// Fields not given here keep the defaults of MesssageItem; a Bool item without a set boolValue
// therefore arrives as false.
MesssageItem Item(std::string message, TypeMessage type = TypeMessage::Void, float time = 0.f) {
    MesssageItem item;
    item.message = std::move(message);
    item.typeM = type;
    item.time = time;
    return item;
}

class MessagesBehaviorTest : public kit_test::KitTest {  // by-name calls need the data layer
protected:
    MessagesBehaviorTest() {
        // Name delivery finds methods through this registration, so a method added to Receiver
        // needs an entry here as well.
        engine::TypeRegistry::get()
            .component<Receiver>("MessagesBehaviorTest.Receiver")
            .method<&Receiver::Jump>("Jump")
            .method<&Receiver::Grounded>("Grounded")
            .method<&Receiver::Score>("Score")
            .method<&Receiver::Say>("Say");
        world.addSystem(&animation);
        behaviour = engine::CreateAsset<MessagesBehavior>();
        auto controller = engine::CreateAsset<engine::AnimatorController>();
        // Idle first (the default state), then Wave, a looping 1 s clip carrying the behaviour.
        controller->states = {{"Idle", 1.f, true, 1.f, {}}, {"Wave", 1.f, true, 1.f, {behaviour}}};
        // One transition leads to each state, fired by the trigger of the same name that enterWave
        // and leaveWave set.
        controller->transitions = {{"", "Wave", "Wave", false}, {"", "Idle", "Idle", false}};
        engine::GameObject* figure = world.CreateGameObject("Figure");
        listener = figure->AddComponent<Listener>();
        listener->journal = &journal;
        receiver = figure->AddComponent<Receiver>();
        animator = figure->AddComponent<engine::Animator>();
        animator->controller = controller;
    }
    // The animation system is destroyed before the world of the base class, so it is taken out of
    // the world first.
    ~MessagesBehaviorTest() override { world.removeSystem(&animation); }

    // The animator plays its own copy of the behaviour, made on its first step: configure the
    // behaviour before calling this.
    void start() { step(1, kFrame); }
    void enterWave() {
        animator->SetTrigger("Wave");
        step(1, kFrame);
    }
    void leaveWave() {
        animator->SetTrigger("Idle");
        step(1, kFrame);
    }

    engine::AnimationSystem animation;
    std::shared_ptr<MessagesBehavior> behaviour;
    std::vector<std::string> journal;
    Listener* listener = nullptr;
    Receiver* receiver = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(MessagesBehaviorTest, ListenersGetTheEnterAndExitMessagesInOrderWithTheChosenValues) {
    MesssageItem flag = Item("Flag", TypeMessage::Bool);
    flag.boolValue = true;
    MesssageItem count = Item("Count", TypeMessage::Int);
    count.intValue = 7;
    MesssageItem off = Item("Off");
    off.Active = false;
    MesssageItem label = Item("Label", TypeMessage::String);
    label.stringValue = "bye";
    MesssageItem speed = Item("Speed", TypeMessage::Float);
    speed.floatValue = 2.5f;
    // The unnamed and the inactive item stand between valid ones, which shows that skipping them
    // neither stops the list nor changes its order.
    behaviour->onEnterMessage = {flag, Item(""), off, count, Item("Ping")};
    behaviour->onExitMessage = {label, speed};
    start();

    enterWave();
    EXPECT_EQ(journal, (std::vector<std::string>{"Flag true", "Count 7", "Ping"}))
        << "inactive and unnamed items are skipped";
    journal.clear();
    leaveWave();
    EXPECT_EQ(journal, (std::vector<std::string>{"Label 'bye'", "Speed 2.50"}));
    EXPECT_TRUE(receiver->got.empty()) << "listener delivery sends nothing by name";
}

TEST_F(MessagesBehaviorTest, ATimedMessageArrivesOncePerStayInTheFirstFrameNearItsTime) {
    behaviour->onTimeMessage = {Item("Half", TypeMessage::Void, 0.5f)};
    start();
    enterWave();  // loop position 0
    std::vector<float> deliveredAt;
    // After n frames the loop position is n / 16. Frame 6 gives 0.375, which is 0.125 away from
    // 0.5 and too far; frame 7 gives 0.4375, which is 0.0625 away and delivers. Later frames and
    // loops come just as near but send nothing.
    for (int frame = 0; frame < 40; ++frame) {  // two and a half loops
        journal.clear();
        step(1, kFrame);
        if (!journal.empty()) deliveredAt.push_back(animator->normalizedTime());
    }
    // Comparing floats exactly works because multiples of 1/16 have no rounding error.
    EXPECT_EQ(deliveredAt, std::vector<float>{0.4375f})
        << "the first frame within 0.1 of 0.5, in the first loop only";

    leaveWave();
    enterWave();
    journal.clear();
    // Eight frames cover both 0.4375 and 0.5, and the message still arrives just once.
    step(8, kFrame);
    EXPECT_EQ(journal, std::vector<std::string>{"Half"}) << "a new stay allows it again";
}

TEST_F(MessagesBehaviorTest, SendMessageDeliversByNameAndAMissingReceiverIsNoError) {
    behaviour->UseSendMessage = true;
    MesssageItem grounded = Item("Grounded", TypeMessage::Bool);
    MesssageItem score = Item("Score", TypeMessage::Int);
    score.intValue = 3;
    MesssageItem say = Item("Say", TypeMessage::String);
    say.stringValue = "hi";
    // The last name matches no registered method of the receiver; the error count at the end shows
    // that this is not logged as an error.
    behaviour->onEnterMessage = {Item("Jump"), grounded, score, Item("NobodyHasThis")};
    behaviour->onExitMessage = {say};
    start();

    enterWave();
    leaveWave();
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"Jump", "Grounded false", "Score 3", "Say 'hi'"}));
    EXPECT_TRUE(journal.empty()) << "listeners are not called by name delivery";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
