/*
 * Stands in for the update checker without contacting any server: checkUpdate only logs the
 * address it was given, and init does nothing. Definition creates one checker, and the GetInstance
 * closure keeps it alive and returns it on every call.
 */
#include "platform/java/desktop/DesktopAppUpdatePlugin.h"

#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace platform::java::desktop {

DesktopAppUpdatePlugin::DesktopAppUpdatePlugin() : JavaInstance(ClassName)
{
    AddMethod("init", JavaMethodOf([](const JavaObject&) {}));
    AddMethod("checkUpdate", JavaMethodOf([](const std::string& url) {
                  engine::LogInfo("update check at ", url, " (the desktop build is not updated in place)");
              }));
}

JavaClassDef DesktopAppUpdatePlugin::Definition()
{
    const auto checker = std::make_shared<DesktopAppUpdatePlugin>();
    JavaClassDef definition{.name = ClassName};
    definition.staticMethods["GetInstance"] = JavaMethodOf([checker]() { return JavaObject(checker); });
    return definition;
}

} // namespace platform::java::desktop
