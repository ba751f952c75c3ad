/*
 * Measures one full life of a masked window: opened through the window manager, closed, and
 * destroyed in the frame that follows. The window class carries only a name, while its widgets
 * come from a template registered under a matching path. Templates and the load prefix must be in
 * place before the first OpenUI, and everything before the loop is untimed.
 */
#include "framework/windows/GameUIManager.h"
#include "framework/windows/ResourcesMgr.h"
#include "framework/windows/UICtrlBase.h"
#include "framework/windows/WindowBase.h"
#include "framework/windows/WindowTemplates.h"

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class BenchWindow : public vesk::uiframework::WindowBase {
public:
    // The name has to agree with the last part of "UI/BenchWindow", the path of the template
    // below.
    BenchWindow() : WindowBase("BenchWindow", nullptr) {}
};

// A masked window of a dozen widgets, shown and gone at once.
void RegisterBenchWindow(engine::World& world)
{
    // The function is stored and runs later, for each instance made, with root as the new object.
    // It holds the world by reference, which works because the world keeps the catalogue.
    world.Templates().Register("UI/BenchWindow", [&world](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        auto& ctrl = root.AddComponent<vesk::uiframework::UICtrlBase>();
        // Set so that the cost of the mask is part of each open.
        ctrl.m_UseMask = true;
        engine::SceneObject& animRoot = world.CreateObject("AnimRoot", &root);
        animRoot.AddComponent<engine::RectTransform>().Stretch();
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject& row = world.CreateObject("row" + std::to_string(i), &animRoot);
            // Rows 110 apart around the middle: -300, -190, -80, 30, 140 and 250.
            row.AddComponent<engine::RectTransform>().anchoredPosition = {0, static_cast<float>(i) * 110 - 300};
            row.AddComponent<engine::Image>();
            row.AddComponent<engine::Button>();
            engine::SceneObject& label = world.CreateObject("label", &row);
            label.AddComponent<engine::RectTransform>().Stretch();
            label.AddComponent<engine::Text>().text = "Row " + std::to_string(i);
        }
    });
}

// OpenUI (template instance, layout, mask, observers) and CloseUI, then the frame that
// destroys the panel.
void WindowOpenClose(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    auto renderer = engine::CreateOffscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // Declared after the renderer, so it is destroyed first.
    engine::World world;
    vesk::uiframework::RegisterWindowTemplates(world.Templates(), *renderer);
    RegisterBenchWindow(world);
    vesk::uiframework::ResourcesMgr* resources = vesk::uiframework::ResourcesMgr::GetInstance();
    vesk::uiframework::GameUIManager* manager = vesk::uiframework::GameUIManager::GetInstance();
    // Either pointer may be null, and both are used below.
    if (!resources || !manager) {
        state.SkipWithError("no window manager");
        return;
    }
    resources->SetLoadExtraPath(vesk::uiframework::WindowTemplatePrefix);
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->OpenUI<BenchWindow>());
        benchmark::DoNotOptimize(manager->CloseUI<BenchWindow>());
        // Closing leaves the panel to be destroyed by this frame; without it, closed panels would
        // pile up from pass to pass.
        world.Step(1.0 / 60.0);
    }
}
BENCHMARK(WindowOpenClose)->Unit(benchmark::kMicrosecond);

} // namespace
