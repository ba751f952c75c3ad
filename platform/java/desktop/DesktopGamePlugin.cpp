/*
 * Answers the plug-in's calls from the device profile or with a log line. Definition makes the
 * single instance and the static methods, and the constructor fills in the instance methods.
 * Profile values are fetched on each call, so nothing is cached here. Both density conversions go
 * through Density, which supplies a usable divisor, and ToInt, which rounds and limits the result.
 */
#include "platform/java/desktop/DesktopGamePlugin.h"

#include "platform/DeviceProfile.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform::java::desktop {

namespace {

// Zero, negative, infinite and NaN densities are replaced by 1, with a warning on each call.
// PixelsToDp divides by the result, so it must stay finite and above zero.
float Density()
{
    const float density = DeviceProfile::Current().screenDensity;
    if (std::isfinite(density) && density > 0.0f) return density;
    engine::LogWarning("the device profile's screen density ", density, " is not a positive number; using 1");
    return 1.0f;
}

// Android's (int) (value + 0.5f), kept within int instead of overflowing.
int ToInt(double value)
{
    // Halves go up: 10 dp at density 2.75 is 27.5, plus 0.5 is 28, so 28 pixels. Back again, 28 /
    // 2.75 is about 10.18, which gives 10 dp.
    const double rounded = std::floor(value + 0.5);
    // The limits are compared as doubles before the cast, because converting a double outside
    // int's range is undefined behaviour in C++.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

const DeviceProfile& Profile() { return DeviceProfile::Current(); }

} // namespace

// The product is taken in double because a float cannot hold every int above 16777216 exactly.
int DesktopGamePlugin::DpToPixels(int dp) { return ToInt(static_cast<double>(dp) * Density()); }

int DesktopGamePlugin::PixelsToDp(int px) { return ToInt(static_cast<double>(px) / Density()); }

DesktopGamePlugin::DesktopGamePlugin() : JavaInstance(ClassName)
{
    AddMethod("GetUserAgent", JavaMethodOf([]() { return Profile().userAgent; }));
    AddMethod("GetLongitudeAndLatitude", JavaMethodOf([]() { return Profile().longitudeAndLatitude; }), Privacy::Personal);
    AddMethod("GetLanguage", JavaMethodOf([]() { return Profile().language; }));
    AddMethod("GetOSVersion", JavaMethodOf([]() { return Profile().osVersion; }));
    AddMethod("GetCountry", JavaMethodOf([]() { return Profile().country; }));
    AddMethod("Dp2Px", JavaMethodOf([](int dp) { return DpToPixels(dp); }));
    AddMethod("Px2Dp", JavaMethodOf([](int px) { return PixelsToDp(px); }));
    AddMethod("ShowTips", JavaMethodOf([](const std::string& text, int type) {
                  engine::LogInfo("native tip (type ", type, "): ", text);
              }));
    AddMethod("showToast", JavaMethodOf([](const std::string& content, const JavaObject&) {
                  engine::LogInfo("toast: ", content);
              }));
    AddMethod("hideToast", JavaMethodOf([]() {}));
    // Only the request code and the number of permissions are logged; the object argument is
    // ignored and no answer is sent back from here.
    AddMethod("requestPremissionsSelf",
              JavaMethodOf([](const JavaObject&, const std::vector<std::string>& permissions, int code) {
                  engine::LogInfo("permissions requested (code ", code, ", ", permissions.size(),
                                  " of them): the desktop grants them all");
              }));
    // The keep-alive service's texts, login data, advertising id and key are not logged.
    AddMethod("initSP", JavaMethodOf([](const std::string&, const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&,
                                        const std::string&, bool, int) {
                  engine::LogInfo("keep-alive service started (the desktop shows no notification)");
              }),
              Privacy::Personal);
    // Accepts the key and drops it; the Personal mark masks it in the journal too.
    AddMethod("secretSP", JavaMethodOf([](const std::string&) {}), Privacy::Personal);
    AddMethod("closeKP", JavaMethodOf([]() { engine::LogInfo("keep-alive service closed"); }));
}

JavaClassDef DesktopGamePlugin::Definition()
{
    // The getInstance closure owns the plug-in, so each call returns the same object for as long
    // as this definition is registered.
    const auto plugin = std::make_shared<DesktopGamePlugin>();
    JavaClassDef definition{.name = ClassName};
    definition.staticMethods["getInstance"] = JavaMethodOf([plugin]() { return JavaObject(plugin); });
    definition.staticMethods["getAndroidMetaData"] = JavaMethodOf([](const std::string& key) {
        const auto& metaData = Profile().metaData;
        const auto found = metaData.find(key);
        // A missing key gives null, which AsString reads as an empty string. A caller that must
        // tell missing from empty has to test IsNull first.
        return found == metaData.end() ? JavaValue() : JavaValue(found->second);
    });
    return definition;
}

} // namespace platform::java::desktop
