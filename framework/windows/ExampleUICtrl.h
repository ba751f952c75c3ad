#pragma once
// The controller of the sample window's template: its level text and close button, found by
// path under the template root when the template is instantiated. The panel owns it.

#include "framework/windows/UICtrlBase.h"

#include "engine/scene/ComponentHandle.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace vesk::uiframework {

class ExampleUICtrl : public UICtrlBase {
public:
    static constexpr const char* LevelTextPath = "AnimRoot/Panel/txtLv";
    static constexpr const char* CloseButtonPath = "AnimRoot/Panel/btnClose";

    engine::ComponentHandle<engine::Text> txtLv;
    engine::ComponentHandle<engine::Button> btnClose;

protected:
    void BindControls() override;
};

} // namespace vesk::uiframework
