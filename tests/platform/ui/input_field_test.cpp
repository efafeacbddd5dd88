// The text entry: focus by a press, editing by typed text and keys through the input path, what
// may be typed, and the notifications. Nothing typed can break it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "ui_fixture.h"

namespace {

using engine::InputContentType;
using engine::InputField;
using engine::Key;

class InputFieldTest : public ui_test::UiTest {
protected:
    InputFieldTest() {
        // 600 x 120 at (100, 100).
        field = element("Level", {100, 100}, {600, 120})->AddComponent<InputField>();
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    void focus() {
        script.tap({200, 150});
        step();
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypeAndSubmit) {
    focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input.textInputWanted());
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    script.type("1").nextFrame().type("2").nextFrame().key(Key::Enter);
    step(3);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input.textInputWanted());
}

TEST_F(InputFieldTest, WhatCanBeTyped) {
    struct Case {
        const char* what;
        InputContentType type;
        int limit;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {"digits and one leading minus", InputContentType::IntegerNumber, 0, "-1a2-3 4+", "-1234"},
        {"minus only first", InputContentType::IntegerNumber, 0, "5-", "5"},
        {"a number too long for any integer is kept as text", InputContentType::IntegerNumber, 0,
         "99999999999999999999", "99999999999999999999"},
        {"control characters dropped", InputContentType::Standard, 0,
         "a\tb\nc\x7f"
         "d",
         "abcd"},
        {"malformed UTF-8 dropped", InputContentType::Standard, 0,
         "\xff\xfe"
         "ok\xc3",
         "ok"},
        {"overlong and surrogate forms dropped", InputContentType::Standard, 0, "\xc0\xaf\xed\xa0\x80x", "x"},
        {"characters, not bytes", InputContentType::Standard, 0, "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        {"character limit", InputContentType::Standard, 3,
         "\xc3\xa9"
         "bcdef",
         "\xc3\xa9"
         "bc"},
        {"engine limit", InputContentType::Standard, 0, std::string(10000, '7'),
         std::string(InputField::kMaxCharacters, '7')},
        {"limit above the engine's", InputContentType::Standard, 100000, std::string(10000, '7'),
         std::string(InputField::kMaxCharacters, '7')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText("");
        field->setContentType(c.type);
        field->setCharacterLimit(c.limit);
        focus();
        script.type(c.typed);
        step();
        EXPECT_EQ(field->text(), c.expected);
        script.key(Key::Enter);
        step();
    }
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    focus();
    script.type("a\xe2\x82\xac")
        .nextFrame()
        .key(Key::Backspace)
        .nextFrame()
        .key(Key::Backspace)
        .key(Key::Backspace);
    step();
    EXPECT_EQ(field->text(), "a\xe2\x82\xac");
    step();
    EXPECT_EQ(field->text(), "a");
    step();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes,
              (std::vector<std::string>{"a\xe2\x82\xac", "a", ""}));  // no change for the spare Backspace
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndReachesTheGame) {
    focus();
    script.type("7").nextFrame().tap({900, 1500});
    step(2);
    EXPECT_EQ(ends, (std::vector<std::string>{"7"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // Typing now goes nowhere.
    script.type("8");
    step();
    EXPECT_EQ(field->text(), "7");
}

TEST_F(InputFieldTest, PressingTheFocusedFieldAgainKeepsEditing) {
    focus();
    focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, TextFromCodeIsFilteredAndNotifiesOnChangeOnly) {
    field->setContentType(InputContentType::IntegerNumber);
    field->setText("4x2");
    field->setText("42");
    EXPECT_EQ(field->text(), "42");
    EXPECT_EQ(changes, (std::vector<std::string>{"42"}));
}

TEST_F(InputFieldTest, HidingTheFocusedFieldDropsTheFocusQuietly) {
    focus();
    field->gameObject().SetActive(false);
    EXPECT_FALSE(input.textInputWanted());
    script.type("5").key(Key::Enter);
    step();
    field->gameObject().SetActive(true);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, NotInteractableTakesThePressWithoutFocus) {
    field->interactable = false;
    focus();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
}

}  // namespace
