/*
 * Maps each tag to a handle on its one screen and checks through Live that the object still exists
 * before using it. OpenUi reactivates a recorded screen or has InstanceUiObject make one, which
 * reads the table row, checks the template and asks GetCanvas for a parent. Closing deactivates,
 * while DeleteUi and Dispose destroy. A separate queue holds actions that run when the owner calls
 * Dequeue.
 */
#include "game/screens/UiManager.h"

#include "game/screens/UiConfig.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <optional>
#include <utility>

namespace Zelvor2::Ui {

namespace {

// Treats an object already marked destroyed like an empty handle, so callers need a single null
// check.
engine::SceneObject* Live(const engine::ObjectHandle& handle)
{
    engine::SceneObject* object = handle.Get();
    return object && !object->IsDestroyed() ? object : nullptr;
}

// The last segment of a template path: the name the original template carries.
std::string TemplateName(std::string_view path)
{
    // "UiPrefabs/Notice" gives "Notice"; a path without a slash is returned whole.
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

void UiManager::Init() { FrameWorks::UiConfig::LoadConfig(); }

engine::SceneObject* UiManager::LiveScreen(UiTag tag)
{
    const auto found = unique.find(tag);
    if (found == unique.end()) return nullptr;
    if (engine::SceneObject* screen = Live(found->second)) return screen;
    // Its scene has gone: the tag counts as never opened, so no dead screen is handed out.
    unique.erase(found);
    return nullptr;
}

engine::SceneObject* UiManager::GetUi(UiTag tag) { return LiveScreen(tag); }

engine::SceneObject* UiManager::OpenUi(UiTag tag)
{
    if (engine::SceneObject* screen = LiveScreen(tag)) {
        // A screen that is already active is left alone, so its enable hook, and the opening sound
        // with it, does not run again.
        if (!screen->IsActiveSelf()) screen->SetActive(true);
        return screen;
    }
    engine::SceneObject* made = InstanceUiObject(tag);
    // A failure is not recorded, so the next OpenUi tries again from the start.
    if (made) unique[tag] = made->Handle();
    return made;
}

engine::SceneObject* UiManager::CloseUi(UiTag tag)
{
    engine::SceneObject* screen = LiveScreen(tag);
    if (screen) screen->SetActive(false);
    return screen;
}

void UiManager::DeleteUi(UiTag tag)
{
    if (engine::SceneObject* screen = LiveScreen(tag)) {
        screen->GetWorld().Destroy(screen);
        unique.erase(tag);
    }
}

void UiManager::Enqueue(std::function<void()> action) { queue.push_back(std::move(action)); }

void UiManager::Dequeue()
{
    if (queue.empty()) return;
    std::function<void()> action = std::move(queue.front());
    // The action leaves the queue before it runs, so it may itself call Enqueue or Dequeue without
    // being run twice.
    queue.pop_front();
    if (action) action();
}

void UiManager::Dispose()
{
    for (const auto& [tag, handle] : unique) {
        if (engine::SceneObject* screen = Live(handle)) screen->GetWorld().Destroy(screen);
    }
    unique.clear();
    Depose();
}

engine::SceneObject* UiManager::GetCanvas(std::string_view path)
{
    engine::World& world = engine::World::Current();
    engine::SceneObject* found = world.Find(path);
    auto recorded = canvases.find(path);
    if (recorded == canvases.end()) recorded = canvases.emplace(std::string(path), found).first;
    // A live recorded canvas wins over the one just found, so screens keep the same parent even if
    // another object now answers to the path.
    if (engine::SceneObject* canvas = Live(recorded->second)) return canvas;

    if (!found) {
        // "WorldCanvas/SafeArea/Menus" gives "WorldCanvas"; without a slash find returns npos and
        // the whole path is taken.
        const std::string_view first = path.substr(0, path.find('/'));
        const std::string templatePath = std::string(CanvasPathBase) + std::string(first);
        if (ResourcesLoad(templatePath)) {
            if (engine::SceneObject* made = world.Instantiate(templatePath)) made->SetName(std::string(first));
            // Searched again by the full path, because the new object is just its first segment
            // and the canvas wanted may be a descendant.
            found = world.Find(path);
        } else {
            engine::LogError("UiManager: the scene has no canvas \"", path, "\" and there is no template \"",
                             templatePath, "\"; nothing can be shown on it");
        }
    }
    // This may store an empty handle; the next call then finds nothing live and searches again.
    recorded->second = found;
    return Live(recorded->second);
}

const engine::TemplateBuilder* UiManager::ResourcesLoad(std::string_view path)
{
    return engine::World::Current().Templates().Find(path);
}

engine::SceneObject* UiManager::InstanceUiObject(UiTag tag)
{
    const std::optional<FrameWorks::UiParam> param = FrameWorks::UiConfig::GetData(tag);
    if (!param) return nullptr;  // logged by the table
    // Checked before the canvas is asked for, so a missing screen template does not leave a newly
    // made canvas behind.
    if (!ResourcesLoad(param->TemplatesPath)) {
        engine::LogError("UiManager: the screen template \"", param->TemplatesPath, "\" is missing; screen ",
                         static_cast<int>(tag), " is not opened");
        return nullptr;
    }
    engine::SceneObject* canvas = GetCanvas(param->CanvasPath);
    if (!canvas) return nullptr;  // logged where the canvas was looked for
    engine::SceneObject* screen = engine::World::Current().Instantiate(param->TemplatesPath, canvas);
    if (!screen) return nullptr;
    screen->SetName(TemplateName(param->TemplatesPath));
    return screen;
}

} // namespace Zelvor2::Ui
