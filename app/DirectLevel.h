#pragma once
// Opening a level asked for on the command line (--level N). Check runs before any scene opens:
// a level that can be played becomes the level to open, and the component, put in the map scene
// once, then opens the game scene from there; a level that cannot be played leaves the map.
// Main thread.

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <string>

class DirectLevel : public engine::Component {
public:
    // "" when the level's file exists and parses (the preference "OpenLevel" is then set to it);
    // otherwise a sentence saying why it cannot be played. The level model is reloaded when the
    // game scene starts, so the check leaves nothing behind but that preference.
    [[nodiscard]] static std::string Check(int level);

protected:
    void Start() override;

private:
    engine::Task OpenGame();
};
