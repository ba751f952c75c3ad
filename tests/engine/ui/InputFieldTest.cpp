/*
 * Drives a text field both by direct calls and by injected keyboard and pointer input, and checks
 * its stored text, its label and its callbacks. MakeField builds the field under test and logs its
 * value changes in the fixture. Injected text and keys reach the focused field when Frame runs,
 * while InsertText, MoveCaret and Backspace take effect at once. Focus is shared by all fields
 * through the static Focused(), so one field gaining it ends the edit in another.
 */
#include "engine/ui/InputField.h"

#include "tests/support/ColorMatch.h"
#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

class InputFieldTest : public testing_support::UiInputStage {
protected:
    // Builds a 300x60 field at (100, 100), so a tap at (200, 130) lands on it. The callback writes
    // to the fixture's change list, which makes both the order and the number of notifications
    // testable.
    engine::InputField& MakeField()
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Image& box = MakeImage(canvas.Object(), "field", {100, 100, 300, 60}, engine::Color::White());
        label = &MakeBox(box.Object(), "text", {0, 0, 300, 60}).AddComponent<engine::Text>();
        auto& field = box.Object().AddComponent<engine::InputField>();
        field.textComponent = label;
        field.placeholder = "名字";
        field.onValueChanged.push_back([this](const std::string& value) { changes.push_back(value); });
        return field;
    }

    std::vector<std::string> changes;
    engine::Text* label = nullptr;        // the field's Text, set by MakeField
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsAtTheCaret)
{
    engine::InputField& field = MakeField();
    Frame();
    EXPECT_EQ(label->text, "名字");
    field.InsertText("ignored");          // not focused yet
    EXPECT_EQ(field.GetText(), "");

    Tap({200, 130});
    ASSERT_TRUE(field.IsFocused());
    field.InsertText("ab");
    // The line break is dropped, and the caret counts characters, not bytes: 2 + 2 gives 4,
    // although the text takes 8 bytes in UTF-8.
    field.InsertText("中\n文");
    EXPECT_EQ(field.GetText(), "ab中文");
    EXPECT_EQ(field.CaretPosition(), 4u);
    // From 4 the caret goes to 2, and to 3 after the x. The two Backspace calls then remove x and
    // b.
    field.MoveCaret(-2);
    field.InsertText("x");
    EXPECT_EQ(field.GetText(), "abx中文");
    field.Backspace();
    field.Backspace();
    EXPECT_EQ(field.GetText(), "a中文");
    field.MoveCaret(-10);
    field.Backspace();                    // nothing before the caret
    EXPECT_EQ(label->text, "a中文");
    // Five entries for five real edits: the unfocused insert and the Backspace at the start of the
    // text report nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab中文", "abx中文", "ab中文", "a中文"}));

    std::string ended;
    field.onEndEdit.push_back([&](const std::string& value) { ended = value; });
    field.Submit();
    EXPECT_EQ(ended, "a中文");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputFieldTest, KeepsTheLimitDropsBadBytesAndShowsTagsAsTyped)
{
    engine::InputField& field = MakeField();
    field.characterLimit = 3;
    field.Focus();
    field.InsertText("一二三四五");
    EXPECT_EQ(field.GetText(), "一二三");
    // The literal is split because b is a hex digit and would otherwise join the \xfe escape. Bad
    // bytes go before the limit applies, so "ab<b>" is cut to three characters.
    field.SetText("a\xff\xfe" "b<b>");
    EXPECT_EQ(field.GetText(), "ab<");
    // Zero means no limit, so all 11 characters below are kept.
    field.characterLimit = 0;
    field.SetText("<b>bold</b>");
    EXPECT_FALSE(label->supportRichText);
    EXPECT_EQ(label->text, "<b>bold</b>");
}

TEST_F(InputFieldTest, TheKeyboardReachesTheFocusedFieldUntilThePlayerPressesElsewhere)
{
    using Kind = engine::TypedEntry::Kind;
    engine::InputField& field = MakeField();
    std::vector<std::string> ended;
    field.onEndEdit.push_back([&](const std::string& value) { ended.push_back(value); });
    // Text that arrives without a focused field is discarded, not queued: it does not turn up
    // after the tap below.
    input.InjectText("lost");              // nothing has the keyboard yet
    Frame();
    EXPECT_EQ(field.GetText(), "");

    Tap({200, 130});
    ASSERT_EQ(engine::InputField::Focused(), &field);
    // One frame replays text and keys in the order of injection: "abc", caret to 2, b removed, 名
    // put in at 1, caret to 3, submit. Text queued behind the submit finds no focus and is lost.
    input.InjectText("abc");
    input.InjectEditKey(Kind::Left);
    input.InjectEditKey(Kind::Backspace);
    input.InjectText("名");
    input.InjectEditKey(Kind::Right);
    input.InjectEditKey(Kind::Submit);
    input.InjectText("after submit");
    Frame();
    EXPECT_EQ(field.GetText(), "a名c");
    EXPECT_EQ(ended, std::vector<std::string>{"a名c"});
    EXPECT_EQ(engine::InputField::Focused(), nullptr);

    Tap({200, 130});
    input.InjectText("!");
    Frame();
    Tap({600, 900});                       // away from the field
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"a名c", "a名c!"}));
}

TEST_F(InputFieldTest, FocusMovesBetweenFieldsAndLeavesWithADestroyedField)
{
    engine::InputField& first = MakeField();
    engine::Canvas& canvas = MakeCanvas("second ui", 0, 1);
    engine::Image& box = MakeImage(canvas.Object(), "second", {100, 300, 300, 60}, engine::Color::White());
    auto& second = box.Object().AddComponent<engine::InputField>();
    std::string firstEnded;
    first.onEndEdit.push_back([&](const std::string& value) { firstEnded = value + " ended"; });

    first.Focus();
    first.InsertText("one");
    // Taking the focus ends the first field's edit before the call returns; no frame is needed.
    second.Focus();
    EXPECT_FALSE(first.IsFocused());
    EXPECT_EQ(firstEnded, "one ended");
    EXPECT_EQ(engine::InputField::Focused(), &second);

    world.Destroy(&box.Object());
    Frame();
    EXPECT_EQ(engine::InputField::Focused(), nullptr);
    input.InjectText("nowhere");
    Frame();                               // no field, no crash
    EXPECT_EQ(first.GetText(), "one");
}

TEST_F(InputFieldTest, AnyUnicodeTextStaysInsideTheFieldsRect)
{
    engine::InputField& field = MakeField();
    // Without wrapping, the long text stays on one line and would run past the right edge if it
    // were not clipped.
    label->wrap = false;
    field.Focus();
    // Wide, combining, right-to-left, astral and control characters, far more than fit.
    std::string typed;
    for (int i = 0; i < 20; ++i) typed += "中文テスト e\xcc\x81 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x8e\x88 \x01\x7f ";
    input.InjectText(typed);
    Frame();
    EXPECT_FALSE(field.GetText().empty());
    const engine::Rect rect = field.Object().GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(rect.width, 300);
    EXPECT_FLOAT_EQ(rect.height, 60);
    // Nothing is drawn outside the field: right of it and below it the background shows.
    int drawnOutside = 0;
    // Samples every second pixel from 10 above the field to 40 below it, across x 0 to 718. The
    // field's own area is left out, with its right and bottom edges exclusive.
    for (int y = 90; y < 200; y += 2) {
        for (int x = 0; x < 720; x += 2) {
            const bool inside = x >= 100 && x < 400 && y >= 100 && y < 160;
            if (!inside && !testing_support::ColorNear(renderer->ReadPixel(x, y), Background, 8)) ++drawnOutside;
        }
    }
    EXPECT_EQ(drawnOutside, 0);
}
