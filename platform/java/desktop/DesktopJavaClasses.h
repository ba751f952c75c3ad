#pragma once
// Registers every Java class the system calls, as its desktop implementation: the maker's
// plug-ins (GamePlugin, WebViewPlugin, AppUpdatePlugin), the engine's player class
// "engine.player.GamePlayer" (static field currentActivity), "android.provider.Settings$Secure"
// (getString(resolver, "android_id")), "android.content.Context" (TELEPHONY_SERVICE) and the
// ThinkingData plug-in (platform/analytics).
// The program calls it once at start-up, before the first Java call; tests after
// JavaRegistry::Reset(). Main thread.

namespace platform::java::desktop {

inline constexpr const char* PlayerClassName = "engine.player.GamePlayer";
inline constexpr const char* SettingsSecureClassName = "android.provider.Settings$Secure";
inline constexpr const char* ContextClassName = "android.content.Context";

// Registering again replaces every class with a fresh one (new plug-in and activity objects).
void RegisterDesktopJavaClasses();

} // namespace platform::java::desktop
