/*
 * Draws a world by collecting its enabled drawables, sorting them and calling Draw on each between
 * BeginFrame and EndFrame. The constructor installs DrawFrame as the world's render hook and the
 * destructor clears it, so the world must outlive this object.
 */
#include "engine/draw/SceneRenderer.h"

#include "engine/draw/Camera.h"
#include "engine/draw/DrawContext.h"
#include "engine/draw/Drawable.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace engine {

SceneRenderer::SceneRenderer(World& targetWorld, Renderer& targetRenderer) : world(targetWorld), renderer(targetRenderer)
{
    // The hook captures this, which is why the class cannot be copied and the destructor has to
    // remove the hook.
    world.SetRenderHook([this] { DrawFrame(); });
}

SceneRenderer::~SceneRenderer() { world.SetRenderHook(nullptr); }

void SceneRenderer::DrawFrame()
{
    struct Entry {
        Drawable* drawable;
        std::size_t treeOrder;
    };
    std::vector<Entry> entries;
    world.ForEachObject(false, [&](SceneObject& object) {
        object.ForEachComponent<Drawable>([&](Drawable& drawable) {
            // The size before the push serves as the drawable's place in the tree walk, the final
            // tie-breaker in the sort.
            if (drawable.IsActiveAndEnabled()) entries.push_back({&drawable, entries.size()});
        });
        return true;
    });
    // The layer outranks the order: layer 1 with order 9 is drawn before, and so beneath, layer 2
    // with order 0.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.drawable->sortingLayer != b.drawable->sortingLayer) return a.drawable->sortingLayer < b.drawable->sortingLayer;
        if (a.drawable->sortingOrder != b.drawable->sortingOrder) return a.drawable->sortingOrder < b.drawable->sortingOrder;
        return a.treeOrder < b.treeOrder;
    });
    const DrawContext context{renderer, Camera::Main(world)};
    renderer.BeginFrame(background);
    std::size_t skipped = 0;
    for (const Entry& entry : entries) {
        if (!context.camera && entry.drawable->IsWorldSpace()) {
            ++skipped;
            continue;
        }
        entry.drawable->Draw(context);
    }
    renderer.EndFrame();
    if (skipped > 0 && !hasWarnedNoCamera) {
        LogWarning("SceneRenderer: no camera, so ", skipped, " world-space drawables are not drawn");
    }
    // A frame that skips nothing rearms the warning, so losing the camera again is reported again.
    hasWarnedNoCamera = skipped > 0;
}

} // namespace engine
