/*
 * Checks the static GamePlugin functions, which hand their work to Java classes, against the
 * journal of a sandboxed bridge and the captured log. One table of getters serves several tests:
 * the Java answer and its success line, the fallback after a Java error, the missing Java side,
 * and the masking of private values. Other tests cover operations without a result, the conditions
 * for tips and the order in which arguments reach Java. Java errors must end in the log with the
 * function's name, never as an exception in the caller.
 */
#include "framework/platform/GamePlugin.h"

#include "platform/OperatingSystem.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaRegistry.h"

#include "engine/core/Screen.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using platform::java::JavaClassDef;
using platform::java::JavaInstance;
using platform::java::JavaMethodTable;
using platform::java::JavaObject;
using platform::java::JavaRegistry;
using platform::java::JavaValue;
using testing_support::JavaBridgeSandbox;
using VeskGames::Utils::GamePlugin;

constexpr const char* PluginClass = "cn.vesk.plugin.GamePlugin";
constexpr const char* WebViewClass = "cn.vesk.game.android.WebViewPlugin";
constexpr const char* ActivityClass = "engine.player.GameActivity";
// The error text planted in a Java call; tests look for the same text in the log to show that the
// cause was passed on.
constexpr const char* Failure = "java.lang.IllegalStateException: plug-in not ready";

platform::DeviceProfile SampleProfile() { return testing_support::SampleDeviceProfile(); }

// Every (class, member) pair the journal saw called, in order.
std::vector<std::string> Called(const JavaBridgeSandbox& bridge)
{
    std::vector<std::string> calls;
    for (const engine::Json& line : bridge.Journal()) {
        // A line that lacks a field contributes an empty part, so one entry is made for each
        // journal line.
        calls.push_back(line.value("class", "") + "." + line.value("member", ""));
    }
    return calls;
}

// The name is the full class name, a dot and the member, and it has to match exactly.
bool WasCalled(const JavaBridgeSandbox& bridge, const std::string& classAndMember)
{
    const std::vector<std::string> calls = Called(bridge);
    return std::find(calls.begin(), calls.end(), classAndMember) != calls.end();
}

class GamePluginTest : public testing::Test {
protected:
    // The switch is static, so a function installed by one test would still decide about tips in
    // the next.
    ~GamePluginTest() override { GamePlugin::SetNativeTipsSwitch(nullptr); }

    testing_support::LogCapture log;
    JavaBridgeSandbox bridge{SampleProfile()};
};

// One row of the getter table. The failing class and method name the Java call that the getter
// depends on, which is where a test plants its error.
struct Getter {
    const char* name;
    std::function<std::string()> call;
    const char* failingClass;
    const char* failingMethod;
    std::string logged;  // the success line
    std::string value;
};

// Identifiers and the location are logged masked: the first four characters, three stars and the
// length in brackets. The first value has 15 characters, so its line ends in "oaid***(15)"; the
// location has 20 and gives "116.***(20)". The user agent, language, system version and country
// are logged whole.
std::vector<Getter> Getters()
{
    return {
        {"GetOAID", GamePlugin::GetOAID, ActivityClass, "GetOAID", "oaid====oaid***(15)", "oaid-0123456789"},
        {"GetAndroidID", GamePlugin::GetAndroidID, "android.provider.Settings$Secure", "getString", "a1b2***(16)", "a1b2c3d4e5f60718"},
        {"GetIMEI", GamePlugin::GetIMEI, "android.telephony.TelephonyManager", "getDeviceId", "8612***(15)", "861234567890123"},
        {"GetUserAgent", GamePlugin::GetUserAgent, PluginClass, "GetUserAgent",
         "GetUserAgent===Mozilla/5.0 (Linux; Android 12)", "Mozilla/5.0 (Linux; Android 12)"},
        {"GetLongitudeAndLatitude", GamePlugin::GetLongitudeAndLatitude, PluginClass, "GetLongitudeAndLatitude",
         "GetLongitudeAndLatitude===116.***(20)", "116.397128,39.916527"},
        {"GetLanguage", GamePlugin::GetLanguage, PluginClass, "GetLanguage", "language===zh_CN", "zh_CN"},
        {"GetOSVersion", GamePlugin::GetOSVersion, PluginClass, "GetOSVersion", "OSVersion===Android 13", "Android 13"},
        {"GetCountry", GamePlugin::GetCountry, PluginClass, "GetCountry", "Country===CN", "CN"},
    };
}

} // namespace

TEST_F(GamePluginTest, GettersReturnTheJavaAnswerAndLogIt)
{
    for (const Getter& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        // The check below compares the complete list of info messages, so lines from the previous
        // getter have to go first.
        log.Clear();
        EXPECT_EQ(getter.call(), getter.value);
        EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{getter.logged});
    }
    EXPECT_EQ(GamePlugin::getAndroidMetaData("VKChannelID"), "vk_google");
    EXPECT_EQ(GamePlugin::getAndroidMetaData("VKShow"), "");
}

TEST_F(GamePluginTest, GettersGiveTheFallbackAndLogTheJavaError)
{
    for (const Getter& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        log.Clear();
        // Planted right before the call, so that the getter meets the error in the Java method
        // named in its row.
        JavaRegistry::FailNext(getter.failingClass, getter.failingMethod, Failure);
        // The system version is the one getter with a fallback that is not empty. Its name is
        // turned into a string so that the characters are compared and not the pointers.
        const std::string expected = getter.name == std::string("GetOSVersion") ? platform::OperatingSystemDescription() : "";
        EXPECT_EQ(getter.call(), expected);
        EXPECT_TRUE(log.HasError({getter.name, Failure}));
        EXPECT_TRUE(log.Messages(LogLevel::Info).empty()) << "no success line";
    }
    JavaRegistry::FailNext(PluginClass, "getAndroidMetaData", Failure);
    EXPECT_EQ(GamePlugin::getAndroidMetaData("VKChannelID"), "");
    EXPECT_TRUE(log.HasError({"getAndroidMetaData", Failure}));
}

TEST_F(GamePluginTest, OSVersionFallbackIsTheSystemDescriptionNotEmpty)
{
    JavaRegistry::FailNext(PluginClass, "GetOSVersion", Failure);
    const std::string version = GamePlugin::GetOSVersion();
    // The comparison below would also pass if both texts were empty, so this is checked
    // separately.
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version, platform::OperatingSystemDescription());
}

TEST_F(GamePluginTest, NothingThrowsWhenTheJavaSideIsMissingAltogether)
{
    // After this no Java class is registered, so the functions fail at finding the class, before
    // any method is reached.
    JavaRegistry::Reset();
    for (const Getter& getter : Getters()) {
        SCOPED_TRACE(getter.name);
        EXPECT_NO_THROW(getter.call());
    }
    EXPECT_NO_THROW(GamePlugin::ShowTips("tip", 1, true));
    // Without Java the conversion returns its input unscaled.
    EXPECT_EQ(GamePlugin::Dp2Px(12), 12);
    EXPECT_TRUE(GamePlugin::getApplicationContext().IsNull());
    EXPECT_TRUE(GamePlugin::getApplicationActivity().IsNull());
    EXPECT_TRUE(log.HasError({"GetOAID", "java.lang.ClassNotFoundException: engine.player.GamePlayer"}));
}

TEST_F(GamePluginTest, IdsAndLocationNeverReachTheLogInClear)
{
    for (const Getter& getter : Getters()) static_cast<void>(getter.call());
    std::string text;
    // Gathers the messages of all levels, since a value could also slip into a warning or an
    // error.
    for (const std::string& message : log.Messages()) text += message + "\n";
    // Each fragment lies beyond the first four characters of its value, the part that the masked
    // line may show, so finding one means that more than that was logged.
    for (const char* secret : {"0123456789", "c3d4e5f6", "4567890123", "397128", "916527"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(text.find(secret), std::string::npos);
    }
}

TEST_F(GamePluginTest, OtherOperationsLogJavaFailuresInsteadOfThrowing)
{
    // The name is what the error line must contain. The Java method can be spelled or named
    // differently, as with initSp and initSP.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* failingClass;
        const char* failingMethod;
    };
    // The pixel conversions give back their argument on failure, and the context and activity
    // getters give a null object; the lambdas check this themselves. Both prompts fail through
    // ShowComment, yet each is logged under its own name.
    const Case cases[] = {
        {"ShowTips", [] { GamePlugin::ShowTips("t", 1, true); }, PluginClass, "ShowTips"},
        {"Dp2Px", [] { EXPECT_EQ(GamePlugin::Dp2Px(10), 10); }, PluginClass, "Dp2Px"},
        {"Px2Dp", [] { EXPECT_EQ(GamePlugin::Px2Dp(10), 10); }, PluginClass, "Px2Dp"},
        {"showToast", [] { GamePlugin::showToast("saved"); }, PluginClass, "showToast"},
        {"hideToast", [] { GamePlugin::hideToast(); }, PluginClass, "hideToast"},
        {"checkPremission", [] { GamePlugin::checkPremission(); }, ActivityClass, "checkPremission"},
        {"requestPremissionsSelf", [] { GamePlugin::requestPremissionsSelf({"a"}, 3); }, PluginClass, "requestPremissionsSelf"},
        {"initSp", [] { GamePlugin::initSp({}, "{}", "adid", "", false, 0); }, PluginClass, "initSP"},
        {"secretSp", [] { GamePlugin::secretSp("key"); }, PluginClass, "secretSP"},
        {"closeKP", [] { GamePlugin::closeKP(); }, PluginClass, "closeKP"},
        {"showCommentPrompt", [] { GamePlugin::showCommentPrompt(); }, WebViewClass, "ShowComment"},
        {"showUpdatePrompt", [] { GamePlugin::showUpdatePrompt(true, "t", "d", "u"); }, WebViewClass, "ShowComment"},
        {"openWebView", [] { GamePlugin::openWebView("https://example.invalid", "t"); }, WebViewClass, "openWebView"},
        {"getApplicationContext", [] { EXPECT_TRUE(GamePlugin::getApplicationContext().IsNull()); }, ActivityClass,
         "getApplicationContext"},
        {"getApplicationActivity", [] { EXPECT_TRUE(GamePlugin::getApplicationActivity().IsNull()); },
         "engine.player.GamePlayer", "currentActivity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's error, which carries the same failure text.
        log.Clear();
        JavaRegistry::FailNext(c.failingClass, c.failingMethod, Failure);
        EXPECT_NO_THROW(c.call());
        EXPECT_TRUE(log.HasError({c.name, Failure}));
    }
}

TEST_F(GamePluginTest, TipsNeedDebugOrTheNativeTipsSwitch)
{
    // The last argument is the debug flag. With it off and no switch installed, the tip neither
    // reaches Java nor leaves a trace in the log.
    GamePlugin::ShowTips("before the configuration", 1, false);
    EXPECT_FALSE(WasCalled(bridge, std::string(PluginClass) + ".ShowTips"));
    EXPECT_FALSE(log.Contains("before the configuration"));

    // The debug flag is enough by itself, without a switch.
    GamePlugin::ShowTips("Debug模式", 1, true);
    EXPECT_TRUE(log.Contains("native tip (type 1): Debug模式"));

    GamePlugin::SetNativeTipsSwitch([] { return true; });
    GamePlugin::ShowTips("configured", 2, false);
    EXPECT_TRUE(log.Contains("native tip (type 2): configured"));

    // A switch that answers false and a removed switch both hold tips back.
    GamePlugin::SetNativeTipsSwitch([] { return false; });
    GamePlugin::ShowTips("switched off", 2, false);
    GamePlugin::SetNativeTipsSwitch(nullptr);
    GamePlugin::ShowTips("reset", 2, false);
    EXPECT_FALSE(log.Contains("switched off"));
    EXPECT_FALSE(log.Contains("reset"));
}

TEST_F(GamePluginTest, OperationsPassTheirArgumentsInOrder)
{
    // A plug-in that notes each call with its arguments' texts.
    auto calls = std::make_shared<std::vector<std::string>>();
    // Makes a recording method for each name. The lambda shares ownership of the list, so the
    // registered methods can use it for as long as they exist.
    const auto noting = [calls](const std::string& name) {
        return [calls, name](std::span<const JavaValue> args) {
            std::string text = name;
            text += '(';
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (i > 0) text += ',';
                text += args[i].ToText();
            }
            text += ')';
            calls->push_back(text);
            // Dp2Px answers 99, a value that its fallback for an input of 5 could not give, so the
            // check shows that the Java result is returned.
            return JavaValue(name == "Dp2Px" ? 99 : 0);
        };
    };
    JavaMethodTable methods;
    for (const char* name : {"initSP", "showToast", "requestPremissionsSelf", "ShowTips", "Dp2Px", "secretSP"}) {
        methods[name] = noting(name);
    }
    const auto plugin = std::make_shared<JavaInstance>(PluginClass, std::move(methods));
    JavaClassDef definition{.name = PluginClass};
    // Returns the same instance each time, so the calls all end up in one list.
    definition.staticMethods["getInstance"] = [plugin](std::span<const JavaValue>) { return JavaValue(JavaObject(plugin)); };
    // Takes over the class name from the sandbox's own plug-in, so it has to happen before the
    // calls below.
    JavaRegistry::Register(std::move(definition));

    // The five texts of the struct arrive as separate leading arguments. The text "9,21" contains
    // a comma itself, so the recorded line stands for ten arguments and not eleven.
    GamePlugin::initSp({.titleStr = "T", .contentStr = "C", .okBtnStr = "O", .closeBtnStr = "X", .iconId = "I"},
                       "{\"a\":1}", "gaid", "9,21", true, 30);
    GamePlugin::showToast("saved");
    GamePlugin::requestPremissionsSelf({"p1", "p2"}, 7);
    GamePlugin::ShowTips("tip", 3, true);
    EXPECT_EQ(GamePlugin::Dp2Px(5), 99);
    GamePlugin::secretSp("k");
    // The activity comes last for a toast but first for a permission request. The debug flag of
    // ShowTips only decides whether the call is made and is not passed on.
    const std::vector<std::string> expected = {
        "initSP(T,C,O,X,I,{\"a\":1},gaid,9,21,true,30)",
        "showToast(saved,<engine.player.GameActivity>)",
        "requestPremissionsSelf(<engine.player.GameActivity>,[\"p1\", \"p2\"],7)",
        "ShowTips(tip,3)",
        "Dp2Px(5)",
        "secretSP(k)",
    };
    EXPECT_EQ(*calls, expected);
}

TEST_F(GamePluginTest, UpdatePromptOpensTheCommentPrompt)
{
    // Both prompts end in the same Java method. Only the last journal line is compared, so calls
    // made on the way there do not matter.
    GamePlugin::showUpdatePrompt(true, "title", "desc", "https://example.invalid/app");
    const std::vector<std::string> calls = Called(bridge);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::string(WebViewClass) + ".ShowComment");
}

TEST_F(GamePluginTest, ScreenBoundsAndTheDesktopAnswers)
{
    // The bounds follow the engine's screen size, which is shared state; the test therefore sets
    // another size once the two values are read.
    engine::Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(GamePlugin::screenBoundsWidth(), 1080.0f);
    EXPECT_FLOAT_EQ(GamePlugin::screenBoundsHeight(), 1920.0f);
    engine::Screen::SetSize(720, 1280);
    // On the desktop there is no vendor identifier and no clipboard text, and both come back
    // empty.
    EXPECT_EQ(GamePlugin::GetIdfv(), "");
    EXPECT_EQ(GamePlugin::GetSystemCopy(), "");
    EXPECT_EQ(GamePlugin::GetSystemCopy(), "");
    // Two clipboard reads may leave at most one notice, so it must not be repeated on each call.
    // No notice at all passes too.
    EXPECT_LE(log.Count("no clipboard bridge"), 1);
    EXPECT_NO_THROW(GamePlugin::AVAudioSession(1));
}
