#pragma once
// The desktop's "cn.vesk.vesklib.AHPlugin": the maker's device plug-in that adds parameters to
// ad-show events. On the desktop it has nothing to add: init is written to the bridge journal
// and getAHParams answers an empty object. Any thread.

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaRegistry.h"

namespace platform::java::desktop {

class DesktopAhPlugin final : public JavaInstance {
public:
    static constexpr const char* ClassName = "cn.vesk.vesklib.AHPlugin";

    DesktopAhPlugin();

    // The class: getInstance() hands out one plug-in object.
    [[nodiscard]] static JavaClassDef Definition();
};

} // namespace platform::java::desktop
