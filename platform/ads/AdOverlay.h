#pragma once
// The window of a shown full-screen ad of the desktop mediation SDK: a dimmed screen, a panel
// naming the ad's kind and unit, its countdown, and a close button that works once the count
// reaches 0. Drawn on top of everything and kept across scene changes; it blocks the pointer
// from what lies below. Made and destroyed by the SDK, which it drives each frame; main thread.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace platform::ads {

class MaxSdk;

class AdOverlay : public engine::Component {
public:
    static constexpr const char* ObjectName = "MaxAdOverlay";

    // A new overlay in the world for the unit; `title` names the kind ("Rewarded video").
    static AdOverlay& Open(engine::World& world, MaxSdk& sdk, const std::string& title, const std::string& unit);

    // The SDK is going: the overlay stops driving it (its object is being destroyed).
    void Detach() { sdk = nullptr; }

    engine::Button* CloseButton() const { return closeButton.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    MaxSdk* sdk = nullptr;  // cleared by the SDK before it goes
    engine::ComponentHandle<engine::Text> countdown;
    engine::ComponentHandle<engine::Button> closeButton;
};

// A labelled box where a banner or medium rectangle would be: (x, y, width, height) in design
// pixels from the top-left. On top of the game, under full-screen ads; kept across scenes.
engine::SceneObject& CreateAdPlaceholder(engine::World& world, const std::string& label, float x, float y,
                                         float width, float height);

} // namespace platform::ads
