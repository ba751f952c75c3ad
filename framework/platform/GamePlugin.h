#pragma once
// The static facade through which the system calls the maker's Android plug-ins and a few
// Android services over the Java bridge: device ids and texts, native tips and toasts,
// permissions, the web view, density conversion and the keep-alive service. No operation
// throws: a Java failure is logged as an error with its text and the fallback returned. Device
// ids and the location are logged masked. Main thread.

#include "framework/platform/KeepAlive.h"

#include "platform/java/JavaObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::Utils {

class GamePlugin {
public:
    GamePlugin() = delete;

    // Texts read from Java; "" when the call fails (GetOSVersion: the operating system's
    // description instead).
    static std::string GetOAID();
    static std::string GetAndroidID();
    static std::string GetIMEI();
    static std::string GetUserAgent();
    static std::string GetLongitudeAndLatitude();
    static std::string GetLanguage();
    static std::string GetOSVersion();
    static std::string GetCountry();
    static std::string getAndroidMetaData(std::string_view key);
    static std::string GetIdfv() { return ""; }

    // Shows the native tip when isDebug is set or the native-tips switch is on.
    static void ShowTips(std::string_view s, int type, bool isDebug);
    // Whether the remote configuration has loaded and opens native tips. Until the
    // configuration loader sets it (and after SetNativeTipsSwitch(nullptr)) tips stay closed.
    static void SetNativeTipsSwitch(std::function<bool()> isOpen);

    // Density conversion by the plug-in; on failure the value unchanged.
    static int Dp2Px(int dp);
    static int Px2Dp(int px);

    static void showToast(std::string_view content);
    static void hideToast();
    static void checkPremission();
    static void requestPremissionsSelf(const std::vector<std::string>& premissions, int code);

    // The keep-alive service: start with the notification texts and its settings, hand it
    // the key, close it.
    static void initSp(const Frameworks::VeskGames::Scripts::Utils::KeepAlive& alive, std::string_view rJson,
                       std::string_view adid, std::string_view triList, bool onLog, int rt);
    static void secretSp(std::string_view key);
    static void closeKP();

    // The web-view plug-in. The update prompt passes none of its arguments on.
    static void showCommentPrompt();
    static void showUpdatePrompt(bool forceUpdate, std::string_view title, std::string_view desc,
                                 std::string_view updateURL);
    static void openWebView(std::string_view url, std::string_view title);

    // The application context and the current activity; null when Java fails.
    static platform::java::JavaObject getApplicationContext();
    static platform::java::JavaObject getApplicationActivity();

    // The screen in pixels.
    static float screenBoundsWidth();
    static float screenBoundsHeight();

    // The desktop has no clipboard bridge: "" (said once in the log).
    static std::string GetSystemCopy();
    static void AVAudioSession(int /*state*/) {}

private:
    static inline std::function<bool()> nativeTipsSwitch;
    static inline bool hasReportedNoClipboard = false;
};

} // namespace VeskGames::Utils
