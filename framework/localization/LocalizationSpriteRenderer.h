#pragma once
// Shows the picture of the current sheet language on its sprite renderer each time it is
// enabled, as LocalizationImage does for images, without resizing. Subscribed to Localization's
// language change while enabled; it acts on enabling only. Main thread.

#include "engine/scene/Component.h"

#include <string>

class LocalizationSpriteRenderer : public engine::Component {
public:
    std::string path;
    std::string spriteName;

    // Shows the picture now (what enabling does); a missing sprite is logged and the old kept.
    void Localize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int changeListener = 0;
};
