/*
 * Answers the game's web view calls by name: the constructor adds two methods, and Definition()
 * wraps one such object in a class whose getInstance() returns it.
 */
#include "platform/java/desktop/DesktopWebViewPlugin.h"

#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace platform::java::desktop {

DesktopWebViewPlugin::DesktopWebViewPlugin() : JavaInstance(ClassName)
{
    AddMethod("ShowComment", JavaMethodOf([]() { engine::LogInfo("web view: comment prompt (not shown on the desktop)"); }));
    AddMethod("openWebView", JavaMethodOf([](const std::string& url, const std::string& title) {
                  engine::LogInfo("web view: \"", title, "\" at ", url, " (not opened on the desktop)");
              }));
}

JavaClassDef DesktopWebViewPlugin::Definition()
{
    // The lambda below holds a share of this object, so it lives as long as that lambda does, and
    // repeated getInstance() calls return the same one.
    const auto plugin = std::make_shared<DesktopWebViewPlugin>();
    JavaClassDef definition{.name = ClassName};
    definition.staticMethods["getInstance"] = JavaMethodOf([plugin]() { return JavaObject(plugin); });
    return definition;
}

} // namespace platform::java::desktop
