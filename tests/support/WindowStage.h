#pragma once
// A fixture for window-framework tests: the UI input stage with the framework's templates
// registered, the "UI/" prefix added, and probe windows (ProbeWindow<N>, template "UI/ProbeN")
// whose looks are set per test and whose virtual operations are written to a journal handed in
// through their open parameter. Header-only.

#include "framework/windows/GameUIManager.h"
#include "framework/windows/ResourcesMgr.h"
#include "framework/windows/UICtrlBase.h"
#include "framework/windows/WindowBase.h"
#include "framework/windows/WindowTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiInputStage.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// The parameter probe windows are opened with: where to write their steps, and a hook that runs
// at each step (after the base's part of it).
struct ProbeParams : vesk::uiframework::UIOpenWindowParameterBase {
    std::vector<std::string>* journal = nullptr;
    std::function<void(vesk::uiframework::WindowBase& window, std::string_view step)> onStep;
};

template <int N>
class ProbeWindow : public vesk::uiframework::WindowBase {
public:
    static std::string Name() { return "Probe" + std::to_string(N); }

    ProbeWindow() : WindowBase(Name(), nullptr) {}
    explicit ProbeWindow(std::shared_ptr<vesk::uiframework::UIOpenWindowParameterBase> param)
        : WindowBase(Name(), std::move(param))
    {
    }

    bool StartLoad(const std::string& name, std::shared_ptr<vesk::uiframework::UIOpenWindowParameterBase> param) override
    {
        probe = std::dynamic_pointer_cast<ProbeParams>(param);
        Note("StartLoad");
        return WindowBase::StartLoad(name, std::move(param));
    }
    void RefreshData() override { Note("RefreshData"); }
    void OnLoadSuccess() override
    {
        WindowBase::OnLoadSuccess();
        Note("OnLoadSuccess");
    }
    void OnClose() override
    {
        Note("OnClose");
        WindowBase::OnClose();
    }
    void Dispose() override
    {
        Note("Dispose");
        WindowBase::Dispose();
    }

private:
    void Note(std::string_view step)
    {
        if (!probe) return;
        if (probe->journal) probe->journal->push_back(Name() + "." + std::string(step));
        if (probe->onStep) probe->onStep(*this, step);
    }

    std::shared_ptr<ProbeParams> probe;
};

// How a probe window's template looks: a coloured box (design pixels, y down) with a button on
// it, inside the animated root.
struct ProbeLook {
    vesk::uiframework::EWindowPriority priority = vesk::uiframework::EWindowPriority::UILayer0;
    vesk::uiframework::EWindowAnim openAnim = vesk::uiframework::EWindowAnim::None;
    vesk::uiframework::EWindowAnim closeAnim = vesk::uiframework::EWindowAnim::None;
    bool useMask = false;
    float maskAlpha = 0.75f;
    bool delayedButton = false;
    engine::Rect box{200, 400, 320, 240};
    engine::Color color{240, 200, 40, 255};
};

class WindowStage : public UiInputStage {
protected:
    static constexpr const char* BoxPath = "AnimRoot/Box";

    void SetUp() override
    {
        UiInputStage::SetUp();
        if (withFrameworkTemplates) vesk::uiframework::RegisterWindowTemplates(world.Templates(), *renderer);
        resources = vesk::uiframework::ResourcesMgr::GetInstance();
        ASSERT_NE(resources, nullptr);
        resources->SetLoadExtraPath(vesk::uiframework::WindowTemplatePrefix);
        manager = vesk::uiframework::GameUIManager::GetInstance();
        ASSERT_NE(manager, nullptr);
    }

    void RegisterProbe(int n, const ProbeLook& look = {})
    {
        world.Templates().Register("UI/Probe" + std::to_string(n), [this, look](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().Stretch();
            root.AddComponent<engine::CanvasGroup>();
            auto& ctrl = root.AddComponent<vesk::uiframework::UICtrlBase>();
            ctrl.WindowPriority = look.priority;
            ctrl.WindowOpenAnim = look.openAnim;
            ctrl.WindowCloseAnim = look.closeAnim;
            ctrl.m_UseMask = look.useMask;
            ctrl.m_MaskAlpha = look.maskAlpha;
            engine::SceneObject& animRoot = world.CreateObject("AnimRoot", &root);
            animRoot.AddComponent<engine::RectTransform>().Stretch();
            engine::Image& box = MakeImage(animRoot, "Box", look.box, look.color);
            auto& button = box.Object().AddComponent<engine::Button>();
            button.normalColor = look.color;
            button.pressedColor = look.color;
            button.disabledColor = look.color;
            if (look.delayedButton) ctrl.delayShowBtn = &button;
        });
    }

    std::shared_ptr<ProbeParams> Params(std::function<void(vesk::uiframework::WindowBase&, std::string_view)> onStep = {})
    {
        auto params = std::make_shared<ProbeParams>();
        params->journal = &journal;
        params->onStep = std::move(onStep);
        return params;
    }

    // Frames until `seconds` of game time have passed.
    void Run(double seconds)
    {
        for (double passed = 0; passed < seconds - 1e-9; passed += FrameSeconds) Frame();
    }

    // The window's canvas and panel; a test error (thrown) when it has none.
    static engine::Canvas& WindowCanvas(const vesk::uiframework::WindowBase& window)
    {
        const vesk::uiframework::UICtrlBase* ctrl = window.CtrlBase();
        engine::Canvas* canvas = ctrl ? ctrl->ctrlCanvas.Get() : nullptr;
        if (!canvas) throw std::logic_error("the window has no canvas");
        return *canvas;
    }
    static engine::SceneObject& Panel(const vesk::uiframework::WindowBase& window)
    {
        engine::SceneObject* panel = window.PanelRoot();
        if (!panel) throw std::logic_error("the window has no panel");
        return *panel;
    }

    bool withFrameworkTemplates = true;  // set false in a derived constructor to go without them
    vesk::uiframework::ResourcesMgr* resources = nullptr;
    vesk::uiframework::GameUIManager* manager = nullptr;
    std::vector<std::string> journal;
};

} // namespace testing_support
