#pragma once
// The desktop's "cn.vesk.game.android.WebViewPlugin": the comment prompt and the web view are
// written to the log and never opened (the desktop starts no browser). Any thread.

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaRegistry.h"

namespace platform::java::desktop {

class DesktopWebViewPlugin final : public JavaInstance {
public:
    static constexpr const char* ClassName = "cn.vesk.game.android.WebViewPlugin";

    DesktopWebViewPlugin();

    // The class: getInstance() hands out one plug-in object.
    [[nodiscard]] static JavaClassDef Definition();
};

} // namespace platform::java::desktop
