#pragma once
// One entry of the manager's auto-open queue: a window type and the parameter to open it with.
// Shared: the queue knows an entry by its object. Main thread.

#include "framework/windows/GameUIManager.h"
#include "framework/windows/UIOpenWindowParameterBase.h"

#include <functional>
#include <memory>
#include <utility>

namespace vesk::uiframework {

class AutoOpenWindow {
public:
    std::shared_ptr<UIOpenWindowParameterBase> UiOpenWindowParameterBase;
    std::function<void(GameUIManager&)> openAcion;

    // Opens window type T with p through the manager that runs the entry.
    template <typename T>
    void Add(std::shared_ptr<UIOpenWindowParameterBase> p)
    {
        UiOpenWindowParameterBase = std::move(p);
        openAcion = [param = UiOpenWindowParameterBase](GameUIManager& manager) { manager.OpenUI<T>(param); };
    }
    void OpenWindow(GameUIManager& manager) const
    {
        if (openAcion) openAcion(manager);
    }
};

} // namespace vesk::uiframework
