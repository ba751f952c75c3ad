/*
 * Forwards calls to Java objects and turns a JavaException into a log line plus, where a result is
 * due, a fallback. Text reads mostly go through ReadText, which builds on the Guarded that takes a
 * fallback; commands use the Guarded without one. The Java target is looked up afresh inside the
 * guarded lambda, so a failing lookup is handled like a failing method. Between calls only the
 * tips switch and the clipboard notice flag are kept, as statics without a lock, hence the
 * main-thread rule.
 */
#include "framework/platform/GamePlugin.h"

#include "platform/OperatingSystem.h"
#include "platform/PersonalData.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <utility>

namespace VeskGames::Utils {

namespace {

using platform::java::JavaClass;
using platform::java::JavaException;
using platform::java::JavaObject;

constexpr const char* PluginClass = "cn.vesk.plugin.GamePlugin";
constexpr const char* WebViewClass = "cn.vesk.game.android.WebViewPlugin";
constexpr const char* PlayerClass = "engine.player.GamePlayer";
constexpr const char* SettingsSecureClass = "android.provider.Settings$Secure";
constexpr const char* ContextClass = "android.content.Context";

// None of these three helpers catches a JavaException, so call them inside a Guarded lambda or a
// try block, never while building the arguments of Guarded itself.
JavaObject Plugin() { return JavaClass(PluginClass).CallStatic<JavaObject>("getInstance"); }
JavaObject WebView() { return JavaClass(WebViewClass).CallStatic<JavaObject>("getInstance"); }
JavaObject CurrentActivity() { return JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity"); }

void LogFailure(std::string_view operation, const JavaException& error)
{
    engine::LogError("GamePlugin.", operation, ": ", error.what());
}

// Runs a Java call; a Java failure is logged and gives the fallback.
template <class Result, class Call>
Result Guarded(std::string_view operation, Result fallback, Call call)
{
    // Only JavaException is caught. The fallback is an ordinary argument, so it has been computed
    // before the call starts, even when the call succeeds.
    try {
        return call();
    } catch (const JavaException& error) {
        LogFailure(operation, error);
        return fallback;
    }
}

// The argument count picks the overload: two arguments come here, three go to the version with a
// fallback. Callers that pass "" there must name std::string, or Result would be deduced as a
// character pointer.
template <class Call>
void Guarded(std::string_view operation, Call call)
{
    try {
        call();
    } catch (const JavaException& error) {
        LogFailure(operation, error);
    }
}

// How a read value is logged on success: after a prefix, and masked when it is personal.
enum class Shown { Plain, Masked };

// Reads a text under the guard and logs it. A caller cannot tell a failed read from one that
// really gave an empty text, because both return "".
template <class Read>
std::string ReadText(std::string_view operation, std::string_view logPrefix, Shown shown, Read read)
{
    return Guarded<std::string>(operation, "", [&] {
        std::string value = read();
        // Logged after the read, so a failure leaves only the error line. Masking touches the
        // logged text alone; the caller gets the full value and must mask it again before logging
        // it.
        engine::LogInfo(logPrefix, shown == Shown::Masked ? platform::MaskPersonal(value) : value);
        return value;
    });
}

} // namespace

std::string GamePlugin::GetOAID()
{
    // This method is called on the activity, not on the plug-in object, so the running activity's
    // class has to provide it.
    return ReadText("GetOAID", "oaid====", Shown::Masked, [] { return CurrentActivity().Call<std::string>("GetOAID"); });
}

std::string GamePlugin::GetAndroidID()
{
    return ReadText("GetAndroidID", "", Shown::Masked, [] {
        const JavaObject resolver = CurrentActivity().Call<JavaObject>("getContentResolver");
        return JavaClass(SettingsSecureClass).CallStatic<std::string>("getString", resolver, "android_id");
    });
}

std::string GamePlugin::GetIMEI()
{
    // Takes the service name from Android's own constant, then chains three calls. Android refuses
    // the device id to apps without the needed permission; when the bridge reports that as a
    // JavaException, the result is "".
    return ReadText("GetIMEI", "", Shown::Masked, [] {
        const std::string service = JavaClass(ContextClass).GetStatic<std::string>("TELEPHONY_SERVICE");
        const JavaObject context = CurrentActivity().Call<JavaObject>("getApplicationContext");
        return context.Call<JavaObject>("getSystemService", service).Call<std::string>("getDeviceId");
    });
}

std::string GamePlugin::GetUserAgent()
{
    return ReadText("GetUserAgent", "GetUserAgent===", Shown::Plain, [] { return Plugin().Call<std::string>("GetUserAgent"); });
}

std::string GamePlugin::GetLongitudeAndLatitude()
{
    return ReadText("GetLongitudeAndLatitude", "GetLongitudeAndLatitude===", Shown::Masked,
                    [] { return Plugin().Call<std::string>("GetLongitudeAndLatitude"); });
}

std::string GamePlugin::GetLanguage()
{
    return ReadText("GetLanguage", "language===", Shown::Plain, [] { return Plugin().Call<std::string>("GetLanguage"); });
}

std::string GamePlugin::GetOSVersion()
{
    // Has its own try block because ReadText can only fall back to "". The system description is
    // worked out in the catch, so a successful call does not pay for it.
    try {
        std::string version = Plugin().Call<std::string>("GetOSVersion");
        engine::LogInfo("OSVersion===", version);
        return version;
    } catch (const JavaException& error) {
        LogFailure("GetOSVersion", error);
        return platform::OperatingSystemDescription();
    }
}

std::string GamePlugin::GetCountry()
{
    return ReadText("GetCountry", "Country===", Shown::Plain, [] { return Plugin().Call<std::string>("GetCountry"); });
}

std::string GamePlugin::getAndroidMetaData(std::string_view key)
{
    return Guarded<std::string>("getAndroidMetaData", "", [&] {
        return JavaClass(PluginClass).CallStatic<std::string>("getAndroidMetaData", key);
    });
}

void GamePlugin::ShowTips(std::string_view s, int type, bool isDebug)
{
    // An empty std::function throws when called, so the switch is tested before it is asked. It is
    // asked again for each tip without isDebug, so a changed setting counts from the next tip on.
    if (!isDebug && !(nativeTipsSwitch && nativeTipsSwitch())) return;
    Guarded("ShowTips", [&] { Plugin().Call("ShowTips", s, type); });
}

// The function is kept and called later, so whatever it captures by reference must outlive its
// time as the switch.
void GamePlugin::SetNativeTipsSwitch(std::function<bool()> isOpen) { nativeTipsSwitch = std::move(isOpen); }

int GamePlugin::Dp2Px(int dp)
{
    // If the call fails, Dp2Px(10) gives 10, as on a screen where one dp is one pixel.
    return Guarded<int>("Dp2Px", dp, [&] { return Plugin().Call<int>("Dp2Px", dp); });
}

int GamePlugin::Px2Dp(int px)
{
    return Guarded<int>("Px2Dp", px, [&] { return Plugin().Call<int>("Px2Dp", px); });
}

void GamePlugin::showToast(std::string_view content)
{
    // The activity is fetched inside the lambda, so a failure to get it is logged under showToast
    // too.
    Guarded("showToast", [&] { Plugin().Call("showToast", content, CurrentActivity()); });
}

void GamePlugin::hideToast()
{
    Guarded("hideToast", [] { Plugin().Call("hideToast"); });
}

void GamePlugin::checkPremission()
{
    // The quoted name is what the bridge looks up in Java, so its spelling cannot be changed on
    // this side alone.
    Guarded("checkPremission", [] { CurrentActivity().Call("checkPremission"); });
}

void GamePlugin::requestPremissionsSelf(const std::vector<std::string>& premissions, int code)
{
    // Returns nothing about the outcome; the code is handed to Java along with the request.
    Guarded("requestPremissionsSelf", [&] { Plugin().Call("requestPremissionsSelf", CurrentActivity(), premissions, code); });
}

void GamePlugin::initSp(const Frameworks::VeskGames::Scripts::Utils::KeepAlive& alive, std::string_view rJson,
                        std::string_view adid, std::string_view triList, bool onLog, int rt)
{
    Guarded("initSp", [&] {
        // The ten arguments go by position: five texts from alive, then rJson, adid, triList,
        // onLog and rt. Swapping two strings would still compile, so keep the order in step with
        // the Java method, whose name ends in a capital SP.
        Plugin().Call("initSP", alive.titleStr, alive.contentStr, alive.okBtnStr, alive.closeBtnStr, alive.iconId,
                      rJson, adid, triList, onLog, rt);
    });
}

void GamePlugin::secretSp(std::string_view key)
{
    Guarded("secretSp", [&] { Plugin().Call("secretSP", key); });
}

void GamePlugin::closeKP()
{
    Guarded("closeKP", [] { Plugin().Call("closeKP"); });
}

void GamePlugin::showCommentPrompt()
{
    Guarded("showCommentPrompt", [] { WebView().Call("ShowComment"); });
}

void GamePlugin::showUpdatePrompt(bool, std::string_view, std::string_view, std::string_view)
{
    Guarded("showUpdatePrompt", [] { WebView().Call("ShowComment"); });
}

void GamePlugin::openWebView(std::string_view url, std::string_view title)
{
    Guarded("openWebView", [&] { WebView().Call("openWebView", url, title); });
}

JavaObject GamePlugin::getApplicationContext()
{
    // The fallback is a null JavaObject, so test the result with IsNull() before calling through
    // it.
    return Guarded<JavaObject>("getApplicationContext", JavaObject(),
                               [] { return CurrentActivity().Call<JavaObject>("getApplicationContext"); });
}

JavaObject GamePlugin::getApplicationActivity()
{
    return Guarded<JavaObject>("getApplicationActivity", JavaObject(), [] { return CurrentActivity(); });
}

float GamePlugin::screenBoundsWidth() { return static_cast<float>(engine::Screen::Width()); }

float GamePlugin::screenBoundsHeight() { return static_cast<float>(engine::Screen::Height()); }

std::string GamePlugin::GetSystemCopy()
{
    if (!hasReportedNoClipboard) engine::LogInfo("GetSystemCopy: the desktop has no clipboard bridge; the copy is empty");
    hasReportedNoClipboard = true;
    return "";
}

} // namespace VeskGames::Utils
