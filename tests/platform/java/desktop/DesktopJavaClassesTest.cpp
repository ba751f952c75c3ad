/*
 * Exercises the classes that play an Android app's Java side on a desktop: plugin singletons, the
 * current activity, system services and settings. They are reached by class and member name
 * through JavaClass and JavaObject, so a changed name or signature shows up as a JavaException.
 * Answers about the device come from the current DeviceProfile, which the sandbox sets from the
 * sample and a test can replace. Operations with no visible answer are checked through the log and
 * the journal.
 */
#include "platform/java/desktop/DesktopJavaClasses.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/desktop/DesktopGamePlugin.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::java::JavaClass;
using platform::java::JavaException;
using platform::java::JavaObject;

platform::DeviceProfile SampleProfile() { return testing_support::SampleDeviceProfile(); }

// Each call looks the class up again and asks it for its instance, so no test holds a plugin from
// an earlier sandbox.
JavaObject Plugin() { return JavaClass("cn.vesk.plugin.GamePlugin").CallStatic<JavaObject>("getInstance"); }
JavaObject Activity() { return JavaClass("engine.player.GamePlayer").GetStatic<JavaObject>("currentActivity"); }

class DesktopJavaClassesTest : public testing::Test {
protected:
    testing_support::LogCapture log;
    // Nothing in these tests registers a class, so the desktop classes must come from the sandbox,
    // built here with its default choice of classes.
    testing_support::JavaBridgeSandbox bridge{SampleProfile()};
};

} // namespace

TEST_F(DesktopJavaClassesTest, AnswersComeFromTheDeviceProfile)
{
    struct Case {
        const char* name;
        // Kept as a function so that the call runs inside the loop, under the trace that names its
        // case.
        std::function<std::string()> call;
        const char* expected;
    };
    // A meta-data key or setting that is not known gives an empty string, not an exception. The
    // user agent says Android 12 and GetOSVersion says Android 13, so neither can be derived from
    // the other.
    const Case cases[] = {
        {"GetUserAgent", [] { return Plugin().Call<std::string>("GetUserAgent"); }, "Mozilla/5.0 (Linux; Android 12)"},
        {"GetLongitudeAndLatitude", [] { return Plugin().Call<std::string>("GetLongitudeAndLatitude"); }, "116.397128,39.916527"},
        {"GetLanguage", [] { return Plugin().Call<std::string>("GetLanguage"); }, "zh_CN"},
        {"GetOSVersion", [] { return Plugin().Call<std::string>("GetOSVersion"); }, "Android 13"},
        {"GetCountry", [] { return Plugin().Call<std::string>("GetCountry"); }, "CN"},
        {"getAndroidMetaData", [] { return JavaClass("cn.vesk.plugin.GamePlugin").CallStatic<std::string>("getAndroidMetaData", "VKChannelID"); }, "vk_google"},
        {"getAndroidMetaData missing", [] { return JavaClass("cn.vesk.plugin.GamePlugin").CallStatic<std::string>("getAndroidMetaData", "VKShow"); }, ""},
        {"GetOAID", [] { return Activity().Call<std::string>("GetOAID"); }, "oaid-0123456789"},
        {"android_id", [] {
             return JavaClass("android.provider.Settings$Secure")
                 .CallStatic<std::string>("getString", Activity().Call<JavaObject>("getContentResolver"), "android_id");
         }, "a1b2c3d4e5f60718"},
        {"another setting", [] {
             return JavaClass("android.provider.Settings$Secure")
                 .CallStatic<std::string>("getString", Activity().Call<JavaObject>("getContentResolver"), "bluetooth_name");
         }, ""},
        {"IMEI", [] {
             // The service name is read from the Context field instead of being written out, so
             // the field and getSystemService must agree. Each step of the chain has to return an
             // object, as a call on null throws.
             const std::string service = JavaClass("android.content.Context").GetStatic<std::string>("TELEPHONY_SERVICE");
             return Activity().Call<JavaObject>("getApplicationContext").Call<JavaObject>("getSystemService", service)
                 .Call<std::string>("getDeviceId");
         }, "861234567890123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }
}

TEST_F(DesktopJavaClassesTest, PluginAndActivityAreOneObjectEach)
{
    EXPECT_EQ(Plugin(), Plugin());
    EXPECT_EQ(Activity(), Activity());
    EXPECT_EQ(JavaClass("cn.vesk.game.android.WebViewPlugin").CallStatic<JavaObject>("getInstance").ClassName(),
              "cn.vesk.game.android.WebViewPlugin");
    // This class spells its getter GetInstance, with a capital G, unlike the others; Java method
    // names are case-sensitive.
    EXPECT_EQ(JavaClass("cn.vesk.game.android.appupdate.AppUpdatePlugin").CallStatic<JavaObject>("GetInstance").ClassName(),
              "cn.vesk.game.android.appupdate.AppUpdatePlugin");
}

TEST_F(DesktopJavaClassesTest, VoidOperationsRunWithTheirSignatures)
{
    const JavaObject plugin = Plugin();
    const JavaObject activity = Activity();
    // Arguments must match the signature in number and type, so not throwing proves that each
    // method exists in this form. The odd spellings below are part of the names being looked up.
    EXPECT_NO_THROW(plugin.Call("ShowTips", "Debug模式", 1));
    EXPECT_NO_THROW(plugin.Call("showToast", "saved", activity));
    EXPECT_NO_THROW(plugin.Call("hideToast"));
    // A vector of strings is passed where Java takes a String array.
    EXPECT_NO_THROW(plugin.Call("requestPremissionsSelf", activity, std::vector<std::string>{"android.permission.CAMERA"}, 7));
    // Eight strings, a bool and an int: leaving one out or changing a type would end in
    // NoSuchMethodError.
    EXPECT_NO_THROW(plugin.Call("initSP", "t", "c", "ok", "close", "icon", "{}", "adid", "09:00", true, 30));
    EXPECT_NO_THROW(plugin.Call("secretSP", "key"));
    EXPECT_NO_THROW(plugin.Call("closeKP"));
    EXPECT_NO_THROW(activity.Call("checkPremission"));
    const JavaObject webView = JavaClass("cn.vesk.game.android.WebViewPlugin").CallStatic<JavaObject>("getInstance");
    EXPECT_NO_THROW(webView.Call("ShowComment"));
    EXPECT_NO_THROW(webView.Call("openWebView", "https://example.invalid/help", "Help"));
    const JavaObject updater = JavaClass("cn.vesk.game.android.appupdate.AppUpdatePlugin").CallStatic<JavaObject>("GetInstance");
    EXPECT_NO_THROW(updater.Call("init", activity));
    EXPECT_NO_THROW(updater.Call("checkUpdate", "https://example.invalid/update?t=1"));
    const JavaObject ah = JavaClass("cn.vesk.vesklib.AHPlugin").CallStatic<JavaObject>("getInstance");
    EXPECT_NO_THROW(ah.Call("init", activity));
    EXPECT_EQ(ah.Call<std::string>("getAHParams"), "{}");  // nothing to add on the desktop
    // Not throwing says nothing about what a method did; these log lines show that the text
    // reached the log and that the page was not opened.
    EXPECT_TRUE(log.Contains("Debug模式"));
    EXPECT_TRUE(log.Contains("not opened on the desktop"));
}

TEST_F(DesktopJavaClassesTest, SystemServicesByName)
{
    const JavaObject activity = Activity();
    const JavaObject vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
    EXPECT_EQ(vibrator.ClassName(), "android.os.Vibrator");
    // Android's vibrate takes a long, so the 64-bit type has to be spelled out; a plain 40 would
    // be an int.
    EXPECT_NO_THROW(vibrator.Call("vibrate", std::int64_t{40}));
    // A service that is not offered gives a null object, not an exception, so callers have to
    // check IsNull.
    EXPECT_TRUE(activity.Call<JavaObject>("getSystemService", "camera").IsNull());
    const std::vector<engine::Json> lines = bridge.Journal();
    ASSERT_FALSE(lines.empty());
    // The camera lookup was the last call, so it is the last line; ClassName and IsNull add none.
    // The vibrate line lies before it and has to be searched for.
    EXPECT_EQ(lines.back().value("member", ""), "getSystemService");
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const engine::Json& line) {
                  // The defaults cover lines without these keys, and args is read only once class
                  // and member have matched.
                  return line.value("class", "") == "android.os.Vibrator" && line.value("member", "") == "vibrate" &&
                         line["args"] == engine::Json::parse(R"(["40"])");
              }), lines.end());
}

TEST_F(DesktopJavaClassesTest, IdsAndLocationAreMaskedInTheJournal)
{
    // The results are dropped on purpose: only the journal lines these calls leave are of
    // interest.
    static_cast<void>(Activity().Call<std::string>("GetOAID"));
    static_cast<void>(Plugin().Call<std::string>("GetLongitudeAndLatitude"));
    static_cast<void>(JavaClass("android.provider.Settings$Secure")
                          .CallStatic<std::string>("getString", Activity().Call<JavaObject>("getContentResolver"), "android_id"));
    static_cast<void>(Plugin().Call("initSP", "t", "c", "ok", "close", "icon", "{\"account\":\"me\"}", "gaid-99887766", "", false, 0));
    std::string journal;
    for (const engine::Json& line : bridge.Journal()) journal += line.dump() + "\n";
    // Pieces from beyond the first four characters of each value, since the mask leaves those four
    // readable. "account" comes from the JSON text passed to initSP.
    for (const char* secret : {"0123456789", "397128", "c3d4e5f6", "99887766", "account"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(journal.find(secret), std::string::npos);
    }
    // Shows that the call was journaled at all, without which the searches above would prove
    // nothing: oaid-0123456789 has 15 characters.
    EXPECT_NE(journal.find("oaid***(15)"), std::string::npos);
}

TEST_F(DesktopJavaClassesTest, DensityConversionRoundsAndStaysInRange)
{
    struct Case {
        float density;
        // The input for both directions: read as dp by Dp2Px and as px by Px2Dp.
        int dp;
        int px;
        int pxToDp;
    };
    // With density 3, 10 dp give 30 px, and 10 px give 3.33, so 3 dp. Zero and NaN count as
    // density 1, which returns the input unchanged. In the last row 1073741823 * 4 = 4294967292 is
    // beyond an int, so the result stops at INT_MAX.
    const Case cases[] = {
        {3.0f, 10, 30, 3},
        {2.75f, 3, 8, 1},   // 8.25 rounds down; 3 / 2.75 = 1.09
        {1.5f, 1, 2, 1},    // 1.5 rounds up, as (int) (x + 0.5f)
        {0.0f, 10, 10, 10}, // no density: 1
        {std::numeric_limits<float>::quiet_NaN(), 4, 4, 4},
        {4.0f, INT_MAX / 2, INT_MAX, 268435456},  // 1073741823 / 4 = 268435455.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        platform::DeviceProfile profile;
        profile.screenDensity = c.density;
        // Replaces the profile after the classes were set up; the conversions follow because the
        // density is read from the current profile, not from a copy kept since then.
        platform::DeviceProfile::SetCurrent(profile);
        EXPECT_EQ(Plugin().Call<int>("Dp2Px", c.dp), c.px);
        EXPECT_EQ(Plugin().Call<int>("Px2Dp", c.dp), c.pxToDp);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "screen density"));
}

TEST_F(DesktopJavaClassesTest, GetStringNeedsAResolver)
{
    // A default JavaObject is null. The key is one that has an answer in the profile, so the
    // exception comes from the missing resolver and not from the key.
    EXPECT_THROW(JavaClass("android.provider.Settings$Secure").CallStatic<std::string>("getString", JavaObject(), "android_id"),
                 JavaException);
}
