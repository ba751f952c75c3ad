#pragma once
// Puts the dim, click-catching mask behind a window: an instance of the template "UIAutoMask"
// (a stretched image with a button) as the first child of the window's panel, so it draws
// behind the window's content and above every window drawn before it. A plain process-wide
// object without state (the template is the world's); main thread.

#include "framework/singleton/SingleInstance.h"

namespace vesk::uiframework {

class WindowBase;

class MaskScreenManager : public SingleInstance<MaskScreenManager> {
public:
    static constexpr const char* MaskTemplate = "UIAutoMask";
    static constexpr const char* MaskObjectName = "UIAutoMask_Created by Mask ScreenManager";

    // A black mask of opacity alpha (0..1) behind the window; a click on it calls the window's
    // OnClickMaskArea while the window is open. Nothing (logged) when the template is missing.
    void Show(WindowBase* window, float alpha);
};

} // namespace vesk::uiframework
