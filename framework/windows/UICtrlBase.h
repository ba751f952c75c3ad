#pragma once
// The component on the root of a window's visual template: the window's display settings (layer,
// animations, dim mask, delayed button) and, in derived controllers, its widget references,
// filled in BindControls when the template is instantiated. The panel object owns it; main thread.

#include "framework/events/UIFEventAutoRelease.h"
#include "framework/windows/EWindowAnim.h"
#include "framework/windows/EWindowPriority.h"

#include "engine/core/Delegate.h"
#include "engine/scene/ComponentHandle.h"

#include <vector>

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace vesk::uiframework {

class UICtrlBase : public UIFEventAutoRelease {
public:
    engine::ComponentHandle<engine::Canvas> ctrlCanvas;   // the root's canvas, added if missing
    EWindowPriority WindowPriority = EWindowPriority::UILayer0;
    EWindowAnim WindowOpenAnim = EWindowAnim::None;
    float OpenAnimTime = 0.25f;                           // seconds
    EWindowAnim WindowCloseAnim = EWindowAnim::None;
    float CloseAnimTime = 0.25f;                          // seconds
    float showCloseBtnTime = 1.5f;                        // seconds of game time before delayShowBtn shows
    std::vector<engine::Delegate<>> updateAction;         // run each frame
    bool m_UseMask = false;
    float m_MaskAlpha = 0.75f;                            // 0..1, of the black mask
    engine::ComponentHandle<engine::Button> delayShowBtn;  // hidden at first when set

    void AddUpdateAction(engine::Delegate<> action);

protected:
    // Derived controllers look up their widgets here; the template's fields are set by then.
    virtual void BindControls() {}

    void Awake() override;
    void Update() override;
};

} // namespace vesk::uiframework
