#pragma once
// The manager of the game's own screens: opens, hides, finds and deletes them by tag, keeping at
// most one instance per tag, made from the screen's template under a named canvas of the current
// scene and re-used (closing only hides). A plain object made on first use of Instance();
// Dispose() destroys the screens and lets the next Instance() start afresh. Screens belong to the
// scene of their canvas: one whose scene has gone reads as absent. Main thread only.

#include "game/screens/UiTag.h"

#include "framework/singleton/Singleton.h"

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneCatalog.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Zelvor2::Ui {

class UiManager : public VeskGames::Singleton::Singleton<UiManager> {
public:
    // The folder of the canvas templates, made when a scene lacks the canvas a screen needs.
    static constexpr std::string_view CanvasPathBase = "Prefabs/Canvas/";

    UiManager() = default;

    // The live screen of the tag, or nullptr.
    engine::SceneObject* GetUi(UiTag tag);
    // The recorded screens; a handle may read empty once its scene has gone.
    const std::map<UiTag, engine::ObjectHandle>& Unique() const { return unique; }

    // Shows the screen of the tag (making it on first use) and returns it; nullptr, with nothing
    // recorded, when it cannot be made.
    engine::SceneObject* OpenUi(UiTag tag);
    // Hides the screen and returns it; nullptr when the tag has no live screen.
    engine::SceneObject* CloseUi(UiTag tag);
    // Destroys the screen and forgets the tag.
    void DeleteUi(UiTag tag);
    // Deferred actions, run one per Dequeue, oldest first.
    void Enqueue(std::function<void()> action);
    void Dequeue();
    // Destroys every screen and retires this manager: the next Instance() is a new, empty one.
    void Dispose();

    // The canvas object for a name or slash-separated path, found in the current scene (or made
    // from CanvasPathBase + its first segment when the scene has none); nullptr, logged, when
    // neither works. The answer is remembered until its object goes.
    engine::SceneObject* GetCanvas(std::string_view path);

    // The object template at a path, or nullptr.
    virtual const engine::TemplateBuilder* ResourcesLoad(std::string_view path);
    // Makes the screen of the tag under its canvas; nullptr, logged, when its table row,
    // template or canvas is missing.
    virtual engine::SceneObject* InstanceUiObject(UiTag tag);

    // Fills the screen table (rows already there stay).
    void Init() override;

private:
    engine::SceneObject* LiveScreen(UiTag tag);

    std::map<std::string, engine::ObjectHandle, std::less<>> canvases;
    std::map<UiTag, engine::ObjectHandle> unique;
    std::deque<std::function<void()>> queue;
};

} // namespace Zelvor2::Ui
