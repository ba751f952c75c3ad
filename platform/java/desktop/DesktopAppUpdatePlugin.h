#pragma once
// The desktop's "cn.vesk.game.android.appupdate.AppUpdatePlugin": the update checker, whose
// init and checkUpdate are written to the log (the desktop build is never updated in place).
// Any thread.

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaRegistry.h"

namespace platform::java::desktop {

class DesktopAppUpdatePlugin final : public JavaInstance {
public:
    static constexpr const char* ClassName = "cn.vesk.game.android.appupdate.AppUpdatePlugin";

    DesktopAppUpdatePlugin();

    // The class: GetInstance() hands out one checker object.
    [[nodiscard]] static JavaClassDef Definition();
};

} // namespace platform::java::desktop
