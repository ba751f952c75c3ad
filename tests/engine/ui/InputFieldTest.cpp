#include "engine/ui/InputField.h"

#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

class InputFieldTest : public testing_support::UiInputStage {
protected:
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
    field.InsertText("中\n文");
    EXPECT_EQ(field.GetText(), "ab中文");
    EXPECT_EQ(field.CaretPosition(), 4u);
    field.MoveCaret(-2);
    field.InsertText("x");
    EXPECT_EQ(field.GetText(), "abx中文");
    field.Backspace();
    field.Backspace();
    EXPECT_EQ(field.GetText(), "a中文");
    field.MoveCaret(-10);
    field.Backspace();                    // nothing before the caret
    EXPECT_EQ(label->text, "a中文");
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
    field.SetText("a\xff\xfe" "b<b>");
    EXPECT_EQ(field.GetText(), "ab<");
    field.characterLimit = 0;
    field.SetText("<b>bold</b>");
    EXPECT_FALSE(label->supportRichText);
    EXPECT_EQ(label->text, "<b>bold</b>");
}
