#pragma once
// The desktop's "cn.vesk.plugin.GamePlugin": the maker's plug-in object (getInstance) with the
// device's texts answered from the device profile, density conversion, and native toasts and
// tips, permissions and the keep-alive service written to the log instead of shown.
// Any thread (the profile it reads is loaded on the main thread first).

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaRegistry.h"

namespace platform::java::desktop {

class DesktopGamePlugin final : public JavaInstance {
public:
    static constexpr const char* ClassName = "cn.vesk.plugin.GamePlugin";

    DesktopGamePlugin();

    // The class: getInstance() hands out one plug-in object; the static
    // getAndroidMetaData(key) reads the profile's manifest meta-data (null when missing).
    [[nodiscard]] static JavaClassDef Definition();

    // dp to pixels and back at the profile's density, rounded as Android does; a density that
    // is not a positive number counts as 1, and results stay within int.
    [[nodiscard]] static int DpToPixels(int dp);
    [[nodiscard]] static int PixelsToDp(int px);
};

} // namespace platform::java::desktop
