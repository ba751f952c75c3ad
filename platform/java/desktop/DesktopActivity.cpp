/*
 * Builds the activity object as a table of small methods over shared helper objects. The
 * constructor creates the services, the content resolver and the application context once, and the
 * method closures keep them alive. The activity and its application context look services up in
 * the same SystemServices, so both hand out the same vibrator and telephony objects. Device
 * identifiers are read from the profile on each call, not stored here.
 */
#include "platform/java/desktop/DesktopActivity.h"

#include "platform/DeviceProfile.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::java::desktop {

namespace {

// The services of the activity and its application context; an unknown name gives null, as
// Android's getSystemService does.
class SystemServices {
public:
    SystemServices()
        : vibrator(std::make_shared<JavaInstance>(
              DesktopActivity::VibratorClassName,
              JavaMethodTable{{"vibrate", JavaMethodOf([](std::int64_t) {})}})),
          telephony(std::make_shared<TelephonyManager>())
    {
    }

    JavaValue Find(const std::string& name) const
    {
        if (name == DesktopActivity::VibratorService) return JavaObject(vibrator);
        if (name == DesktopActivity::TelephonyService) return JavaObject(telephony);
        return JavaValue();
    }

private:
    class TelephonyManager final : public JavaInstance {
    public:
        TelephonyManager() : JavaInstance(DesktopActivity::TelephonyClassName)
        {
            // Personal keeps the device id masked in the call journal; the OAID below is marked
            // for the same reason.
            AddMethod("getDeviceId", JavaMethodOf([]() { return DeviceProfile::Current().imei; }), Privacy::Personal);
        }
    };

    std::shared_ptr<JavaInstance> vibrator;
    std::shared_ptr<JavaInstance> telephony;
};

// The closure shares ownership of the services, so a lookup through the application context still
// works after the activity is gone.
JavaMethod ServiceLookup(const std::shared_ptr<const SystemServices>& services)
{
    return JavaMethodOf([services](const std::string& name) { return services->Find(name); });
}

} // namespace

DesktopActivity::DesktopActivity() : JavaInstance(ClassName)
{
    const auto services = std::make_shared<const SystemServices>();
    const auto resolver = std::make_shared<JavaInstance>(ContentResolverClassName);
    const auto application =
        std::make_shared<JavaInstance>(ApplicationClassName, JavaMethodTable{{"getSystemService", ServiceLookup(services)}});

    AddMethod("GetOAID", JavaMethodOf([]() { return DeviceProfile::Current().oaid; }), Privacy::Personal);
    AddMethod("getContentResolver", JavaMethodOf([resolver]() { return JavaObject(resolver); }));
    AddMethod("checkPremission", JavaMethodOf([]() { engine::LogInfo("permission check: the desktop grants every permission"); }));
    AddMethod("getApplicationContext", JavaMethodOf([application]() { return JavaObject(application); }));
    AddMethod("getSystemService", ServiceLookup(services));
}

} // namespace platform::java::desktop
