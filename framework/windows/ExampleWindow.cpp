/*
 * Once the template is loaded, the window fills the level text, subscribes to the shared event and
 * wires the close button, whose click goes back through the manager.
 */
#include "framework/windows/ExampleWindow.h"

#include "framework/windows/ExampleUICtrl.h"
#include "framework/windows/GameUIManager.h"
#include "framework/windows/UIConst.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace vesk::uiframework {

ExampleWindow::ExampleWindow(std::shared_ptr<UIOpenWindowParameterBase> param)
    : WindowBase(std::string(UIConst::ExampleWindow), std::move(param))
{
}

void ExampleWindow::OnLoadSuccess()
{
    WindowBase::OnLoadSuccess();
    auto* ctrl = dynamic_cast<ExampleUICtrl*>(CtrlBase());
    if (!ctrl) return;
    if (engine::Text* level = ctrl->txtLv.Get()) level->text = LevelText;
    // The handler and the close button hold the window weakly: the panel, and a broadcast,
    // may outlive it.
    const std::weak_ptr<WindowBase> self = weak_from_this();
    // Kept as a member because Dispose() needs the same delegate to remove it.
    exampleHandler = [self] {
        if (const auto alive = self.lock(); alive && !alive->IsClosed()) engine::LogInfo(EventLogText);
    };
    ctrl->AutoRelease(ExampleFEvent.Subscribe(exampleHandler));
    if (engine::Button* close = ctrl->btnClose.Get()) {
        close->onClick.emplace_back([self] {
            const auto alive = self.lock();
            if (!alive || alive->IsClosed()) return;
            // The static cast holds because self was taken from this very ExampleWindow.
            if (GameUIManager* owner = static_cast<ExampleWindow*>(alive.get())->Manager()) {
                owner->CloseUI<ExampleWindow>();
            }
        });
    }
}

void ExampleWindow::Dispose()
{
    // Still an empty delegate when OnLoadSuccess() returned early for want of an ExampleUICtrl.
    ExampleFEvent.RemoveEventHandler(exampleHandler);
    WindowBase::Dispose();
}

} // namespace vesk::uiframework
