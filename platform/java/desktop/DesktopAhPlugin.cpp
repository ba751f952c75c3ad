/*
 * Answers the plug-in's calls with fixed results: init accepts any object and does nothing, and
 * getAHParams returns the text of an empty JSON object. The class definition's closure owns the
 * one instance that getInstance returns.
 */
#include "platform/java/desktop/DesktopAhPlugin.h"

#include <memory>
#include <string>

namespace platform::java::desktop {

DesktopAhPlugin::DesktopAhPlugin() : JavaInstance(ClassName)
{
    AddMethod("init", JavaMethodOf([](const JavaObject&) {}));
    AddMethod("getAHParams", JavaMethodOf([]() { return std::string("{}"); }));
}

JavaClassDef DesktopAhPlugin::Definition()
{
    const auto plugin = std::make_shared<DesktopAhPlugin>();
    JavaClassDef definition{.name = ClassName};
    definition.staticMethods["getInstance"] = JavaMethodOf([plugin]() { return JavaObject(plugin); });
    return definition;
}

} // namespace platform::java::desktop
