#pragma once
// A sample screen drawn entirely in code: a dimmed backdrop, a panel with a ribbon title, a line
// of text and an OK button, closed through the screen manager. It shows the manager working
// before the real screens exist; the screen's object owns the component. Main thread only.

#include "game/screens/UiBase.h"
#include "game/screens/UiTag.h"

#include "engine/scene/SceneCatalog.h"

#include <string>

namespace engine {
class Renderer;
}

namespace Zelvor2::Ui {

struct SampleScreenDef {
    UiTag tag = UiTag::Notice;
    std::string title = "NOTICE";
    std::string message = "Lives come back one by one while you are away.";
};

class UiSampleScreen : public UiBase {
public:
    // Plays the closing sounds and hides the screen through the manager.
    void UiClose() override;

    UiTag tag = UiTag::Notice;
};

// Registers the sample under the template path the screen table gives the tag. The art is
// painted once, here, with the renderer the game draws with.
void RegisterSampleScreenTemplate(engine::TemplateCatalog& templates, engine::Renderer& renderer,
                                  const SampleScreenDef& def);

} // namespace Zelvor2::Ui
