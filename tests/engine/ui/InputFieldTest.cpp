/*
 * Drives a text field as a keyboard and a tap would: it gains focus, takes or refuses strings,
 * loses characters and is submitted, while the stored text, the drawn text and the callbacks are
 * checked. Each test gets a fresh app and field from the fixture; the table of typing cases shares
 * one field and resets it between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

namespace engine::ui {
namespace {

class InputFieldTest : public ::testing::Test {
  protected:
    App app;
    // Declared after app because its initialiser builds the scene through app, and members are
    // initialised in declaration order.
    InputField& field = app.CreateScene("s").CreateObject("field").AddComponent<InputField>();
};

TEST_F(InputFieldTest, TypingKeepsWholeCharactersWithinTheLimit) {
    struct Case {
        const char* what;
        std::size_t maxLength;
        std::vector<std::string> typed;
        std::string text;
    };
    const std::vector<Case> cases{
        {"no limit", 0, {"ab", "c"}, "abc"},
        {"cut at the limit", 4, {"abc", "def"}, "abcd"},
        {"a two-byte letter counts once", 3, {"\xC3\xA9t\xC3\xA9", "x"}, "\xC3\xA9t\xC3\xA9"},
        {"control characters are dropped", 0, {"a\tb\nc\x7F"}, "abc"},
        {"broken UTF-8 is refused whole", 0, {"ok", "b\xC3", "\xED\xA0\x80", "\xC0\xAF"}, "ok"},
    };
    for (const Case& c : cases) {
        field.text.clear();
        field.maxLength = c.maxLength;
        field.Focus();
        // Each string is a separate Insert, so the limit counts what is already there: with a
        // limit of 4, "abc" leaves room for just the "d" of "def".
        for (const std::string& t : c.typed) {
            field.Insert(t);
        }
        EXPECT_EQ(field.text, c.text) << c.what;
    }
}

TEST_F(InputFieldTest, BackspaceRemovesOneWholeCharacterAndPasswordsShowDots) {
    int changes = 0;
    field.OnValueChanged.Add([&] { ++changes; });
    field.password = true;
    field.Focus();
    field.Insert("a\xE2\x82\xAC");  // "a€": the euro sign is three bytes
    EXPECT_EQ(field.DisplayText(), "\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_TRUE(field.Backspace());
    EXPECT_EQ(field.text, "a");
    EXPECT_TRUE(field.Backspace());
    EXPECT_FALSE(field.Backspace());
    // One Insert of two characters counts as one change and the two successful Backspaces as one
    // each; the Backspace on the empty field adds none.
    EXPECT_EQ(changes, 3);
}

TEST_F(InputFieldTest, OnlyAFocusedInteractableFieldTakesTyping) {
    EXPECT_FALSE(field.Insert("x")) << "not focused";
    field.interactable = false;
    field.Focus();
    EXPECT_FALSE(field.focused);
    field.interactable = true;
    field.OnPointerClick();  // a tap focuses it
    EXPECT_TRUE(field.Insert("x"));
    int submitted = 0;
    field.onSubmit.Add([&] { ++submitted; });
    field.Submit();
    EXPECT_EQ(submitted, 1);
    // Submitting also drops the focus, which is why the next Insert is refused and the text stays
    // "x".
    EXPECT_FALSE(field.focused);
    EXPECT_FALSE(field.Insert("y"));
    EXPECT_EQ(field.text, "x");
}

}  // namespace
}  // namespace engine::ui
