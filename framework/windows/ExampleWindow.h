#pragma once
// The framework's sample window: shows a level number, listens to ExampleFEvent while it is
// open, and closes from its close button (shown after the controller's delay). It must be
// opened with a parameter: it has no parameterless constructor. Owned by GameUIManager.

#include "framework/events/FEventRegister.h"
#include "framework/windows/UIOpenWindowParameterBase.h"
#include "framework/windows/WindowBase.h"

#include "engine/core/Delegate.h"

#include <memory>

namespace vesk::uiframework {

class ExampleWindow : public WindowBase {
public:
    static constexpr const char* LevelText = "20";
    static constexpr const char* EventLogText = "ExampleEvent";

    // Broadcast by whoever wants every open sample window to hear it (it logs EventLogText).
    static inline FEvent<> ExampleFEvent;

    explicit ExampleWindow(std::shared_ptr<UIOpenWindowParameterBase> param);

    void OnLoadSuccess() override;
    void Dispose() override;

private:
    engine::Delegate<> exampleHandler;
};

} // namespace vesk::uiframework
