/*
 * Puts together the set of Java classes the desktop offers and hands them to the registry. The
 * plug-ins bring their own definitions, while the player, settings and context classes are small
 * enough to be built here. One activity is created per registration and shared through the
 * player's currentActivity field.
 */
#include "platform/java/desktop/DesktopJavaClasses.h"

#include "platform/java/desktop/DesktopActivity.h"
#include "platform/java/desktop/DesktopAhPlugin.h"
#include "platform/java/desktop/DesktopAppUpdatePlugin.h"
#include "platform/java/desktop/DesktopGamePlugin.h"
#include "platform/java/desktop/DesktopWebViewPlugin.h"

#include "platform/java/JavaException.h"
#include "platform/java/JavaRegistry.h"

#include "platform/DeviceProfile.h"
#include "platform/analytics/ThinkingDataPlugin.h"

#include <memory>
#include <string>

namespace platform::java::desktop {

namespace {

JavaClassDef PlayerClass(const std::shared_ptr<DesktopActivity>& activity)
{
    JavaClassDef definition{.name = PlayerClassName};
    definition.staticFields["currentActivity"] = [activity] { return JavaValue(JavaObject(activity)); };
    return definition;
}

JavaClassDef SettingsSecureClass()
{
    // The personal mark goes by method name, so the journal masks every getString call, whichever
    // setting is asked for.
    JavaClassDef definition{.name = SettingsSecureClassName, .personal = {"getString"}};
    // Only "android_id" is answered; any other setting is null, as on a phone without it.
    definition.staticMethods["getString"] = JavaMethodOf([](const JavaObject& resolver, const std::string& name) {
        // Null fits an object parameter, so the method has to reject it itself, before looking at
        // the name.
        if (resolver.IsNull()) {
            throw JavaException("java.lang.NullPointerException: the content resolver is null");
        }
        return name == "android_id" ? JavaValue(DeviceProfile::Current().androidId) : JavaValue();
    });
    return definition;
}

JavaClassDef ContextClass()
{
    JavaClassDef definition{.name = ContextClassName};
    // Reads as "phone", the name under which getSystemService finds the telephony manager.
    definition.staticFields["TELEPHONY_SERVICE"] = [] { return JavaValue(DesktopActivity::TelephonyService); };
    return definition;
}

} // namespace

// Call on the main thread, as Register requires, and again after JavaRegistry::Reset, which
// forgets these classes.
void RegisterDesktopJavaClasses()
{
    const auto activity = std::make_shared<DesktopActivity>();
    JavaRegistry::Register(DesktopGamePlugin::Definition());
    JavaRegistry::Register(DesktopWebViewPlugin::Definition());
    JavaRegistry::Register(DesktopAppUpdatePlugin::Definition());
    JavaRegistry::Register(DesktopAhPlugin::Definition());
    JavaRegistry::Register(PlayerClass(activity));
    JavaRegistry::Register(SettingsSecureClass());
    JavaRegistry::Register(ContextClass());
    JavaRegistry::Register(analytics::ThinkingDataPlugin::Definition());
}

} // namespace platform::java::desktop
