/*
 * Checks the component that writes a table text into the Text beside it, together with the colour
 * gradient it can draw from. The fixture puts a small Localization.csv into the stage's resource
 * folder, and MakeLocalized copies the given settings into a new component before it is enabled.
 * Enabling looks up the text ID, fills in the XXX marker, optionally capitalizes the result and
 * optionally takes a random colour. The tests then read the outcome from the returned Text.
 */
#include "framework/localization/LocalizedText.h"

#include "engine/ui/Text.h"
#include "tests/support/LocalizationStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Table =
    "key,US,CN,JP,BR,KR,ID,TH,PH,VN,MY,MX\n"
    "hello,Hello XXX,你好XXX,a,b,c,d,e,f,g,h,i\n"
    "mixed,café ok,咖啡,a,b,c,d,e,f,g,h,i\n";

class LocalizedTextTest : public testing_support::LocalizationStage {
protected:
    void SetUp() override
    {
        // The base stage is set up first, and the table is written before any component can look
        // for it.
        LocalizationStage::SetUp();
        Write("Localization.csv", Table);
    }

    // A text with a LocalizedText added in a build, so its fields are set before it is enabled.
    engine::Text& MakeLocalized(const LocalizedText& settings)
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Text* made = nullptr;
        world.Build([&] {
            engine::SceneObject& object = MakeBox(canvas.Object(), "label", {0, 0, 300, 60});
            made = &object.AddComponent<engine::Text>();
            // A recognisable start value, so that a component which does nothing fails the
            // comparison.
            made->text = "unset";
            auto& localized = object.AddComponent<LocalizedText>();
            localized.textID = settings.textID;
            localized.XXX = settings.XXX;
            localized.capitalized = settings.capitalized;
            localized.randomColor = settings.randomColor;
            localized.colorRange = settings.colorRange;
        });
        return *made;
    }
};

TEST_F(LocalizedTextTest, SetsTheTableTextWhenEnabled)
{
    struct Case { const char* id; const char* xxx; bool capitalized; const char* expected; };
    // An empty replacement leaves the XXX marker in the text. Capitalizing applies to the
    // replacement too, so "Hello XXX" with "Ann" becomes "HELLO ANN".
    const Case cases[] = {
        {"hello", "", false, "Hello XXX"},
        {"hello", "Ann", false, "Hello Ann"},
        {"hello", "Ann", true, "HELLO ANN"},
        {"mixed", "", true, "CAFé OK"},       // only ASCII letters change, the rest stays whole
        {"absent", "", false, "String not found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.xxx);
        LocalizedText settings;
        settings.textID = c.id;
        settings.XXX = c.xxx;
        settings.capitalized = c.capitalized;
        EXPECT_EQ(MakeLocalized(settings).text, c.expected);
    }
}

TEST_F(LocalizedTextTest, ActsAgainEachTimeItIsEnabled)
{
    LocalizedText settings;
    settings.textID = "hello";
    engine::Text& text = MakeLocalized(settings);
    // Overwriting the text shows when the component writes again: a frame must leave it alone, and
    // the next enabling must restore it.
    text.text = "changed";
    Frame();
    EXPECT_EQ(text.text, "changed");     // not every frame
    text.Object().SetActive(false);
    text.Object().SetActive(true);
    EXPECT_EQ(text.text, "Hello XXX");
}

TEST_F(LocalizedTextTest, RandomColourComesFromTheGradient)
{
    LocalizedText settings;
    settings.textID = "hello";
    settings.randomColor = true;
    const engine::Color red{200, 0, 0, 255};
    const engine::Color blue{0, 0, 200, 255};
    settings.colorRange.keys = {{0, red}, {1, blue}};
    const engine::Color color = MakeLocalized(settings).color;
    EXPECT_EQ(color.g, 0);
    // The random time is unknown, but any blend of these two keys keeps red plus blue at 200. At
    // time 0.3, for example, red is 140 and blue is 60.
    EXPECT_EQ(static_cast<int>(color.r) + static_cast<int>(color.b), 200);
}

TEST(TextGradientTest, BlendsBetweenKeysAndHoldsBeyondTheEnds)
{
    TextGradient gradient;
    // The keys start at 0.25 and end at 0.75 to leave room on both sides. Time 0.5 is (0.5 - 0.25)
    // / 0.5 = half way, giving 100 and 50, while 0 and 1 take the colour of the nearest key.
    gradient.keys = {{0.25f, {0, 0, 0, 255}}, {0.75f, {200, 100, 0, 255}}};
    struct Case { float time; engine::Color expected; };
    const Case cases[] = {
        {0, {0, 0, 0, 255}}, {0.5f, {100, 50, 0, 255}}, {0.75f, {200, 100, 0, 255}}, {1, {200, 100, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(gradient.Evaluate(c.time), c.expected);
    }
    // A gradient without keys gives white.
    EXPECT_EQ(TextGradient{}.Evaluate(0.5f), engine::Color::White());
}

TEST_F(LocalizedTextTest, AMissingTableIsNamedAndTheTextReadsNotFound)
{
    // The fixture has already written the table, so it is removed before the component is built. A
    // missing table gives the same text as a missing ID, and only the log tells them apart.
    std::filesystem::remove(resources / "Localization.csv");
    testing_support::LogCapture log;
    LocalizedText settings;
    settings.textID = "hello";
    EXPECT_EQ(MakeLocalized(settings).text, "String not found!");
    EXPECT_TRUE(log.HasError({"Localization.csv", "missing"}));
}

} // namespace
