#include "app/GameScenes.h"

#include "app/DirectLevel.h"
#include "app/GameStateScreens.h"
#include "app/LaunchScene.h"
#include "app/PlaceholderView.h"

#include "game/core/GameSceneBuilder.h"
#include "game/core/RegisterListInGame.h"
#include "game/core/RegisterListInMap.h"
#include "game/screens/LevelEditorBase.h"
#include "game/screens/MenuCanvasTemplate.h"

#include "framework/scenes/ScenesLoader.h"
#include "framework/ui/TipsManager.h"
#include "framework/windows/WindowTemplates.h"
#include "framework/startup/GameConfigManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <memory>

namespace {

void RegisterPlaceholder(engine::World& world, const char* scene, const char* title, const char* note)
{
    world.Scenes().Register(scene, [title, note](engine::World& w) {
        auto& view = w.CreateObject(std::string(title) + "View").AddComponent<PlaceholderView>();
        view.title = title;
        view.note = note;
    });
}

} // namespace

void RegisterGameScenes(engine::World& world, engine::Renderer* renderer, int directLevel)
{
    InstallGameStateScreens(world);
    ScenesLoader::RegisterTemplate(world);
    LevelEditorBase::RegisterTemplate(world.Templates());
    Zelvor2::Ui::RegisterMenuCanvasTemplate(world.Templates());
    if (renderer) vesk::uiframework::RegisterWindowTemplates(world.Templates(), *renderer);
    // The first scene: its picture, and the manager that loads the configuration and opens the map.
    world.Scenes().Register(LaunchSceneName, [renderer](engine::World& w) {
        AddLaunchView(w);
        // The toast lives from the first scene on; every module's notices go through it.
        if (!TipsManager::Instance()) TipsManager::Create(w, renderer);
        w.CreateObject("GameConfigManager").AddComponent<GameConfigManager>();
    });
    // The map's own builder comes later; the placeholder is wrapped with what the map scene
    // needs of the game states.
    auto pendingLevel = std::make_shared<bool>(directLevel > 0);
    world.Scenes().Register("map", [pendingLevel](engine::World& w) {
        auto& view = w.CreateObject("MapView").AddComponent<PlaceholderView>();
        view.title = "Map";
        view.note = "The level map opens here.";
        w.CreateObject("RegisterListInMap").AddComponent<RegisterListInMap>();
        if (*pendingLevel) {
            *pendingLevel = false;
            w.CreateObject("DirectLevel").AddComponent<DirectLevel>();
        }
    });
    world.Scenes().Register("game", [renderer](engine::World& w) {
        BuildGameScene(w, renderer);
        w.CreateObject("RegisterListInGame").AddComponent<RegisterListInGame>();
    });
    RegisterPlaceholder(world, "menu", "Menu", "");
}
