#pragma once
// A plain text panel that stands in for a banner or screen whose art is still to come: a title,
// an optional line and up to a few buttons on a dimmed box over the scene, named after what it
// stands for ("ReadyGoBanner", "WinMenu"). A timed panel closes itself and then runs its end
// action; a button closes the panel, then runs its action. Owned by its scene object (which the
// panel removes when it closes); main thread.

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace vesk::uiframework {

struct StandInButton {
    std::string label;
    std::function<void()> action;
};

struct StandInPanelDef {
    std::string name;                   // the object's name: what the panel stands for
    std::string title;
    std::string line;
    double seconds = 0;                 // > 0: closes itself after this long (scaled time)
    std::function<void()> onEnd;        // run once the timed panel has closed
    std::vector<StandInButton> buttons;
    bool blocksInput = true;            // false: a banner the player can play through
};

class StandInPanel : public engine::Component {
public:
    static constexpr int SortingOrder = 900;  // above the playfield and the scene's own screens

    // Builds the panel in the world's active scene; an open panel of the same name is closed
    // first (without its end action), so entering a state again shows one panel.
    static StandInPanel& Show(engine::World& world, StandInPanelDef def);

    [[nodiscard]] const StandInPanelDef& Def() const { return def; }
    // Closes the panel and runs the button's action; false for an index it does not have.
    bool Press(std::size_t button);
    // Closes the panel without running anything.
    void Close();

protected:
    void Start() override;

private:
    engine::Task CloseAfter(double seconds);

    StandInPanelDef def;
    bool closed = false;
};

} // namespace vesk::uiframework
