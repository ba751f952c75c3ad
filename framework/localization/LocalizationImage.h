#pragma once
// Shows the picture of the current sheet language on its image each time it is enabled:
// the sprite resource <path or "UI">/<spriteName>_<language> ("UI/title_English"), at its
// native size. Subscribed to Localization's language change while enabled; it acts on
// enabling only. Main thread.

#include "engine/scene/Component.h"

#include <string>

class LocalizationImage : public engine::Component {
public:
    std::string path;
    std::string spriteName;

    // The sprite resource path for the current language.
    std::string SpritePath() const;
    // Shows the picture now (what enabling does); a missing sprite is logged and the image kept.
    void Localize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int changeListener = 0;
};

// The path of a localised picture: folder (or "UI" when empty), then name + "_" + language.
std::string LocalizedSpritePath(const std::string& path, const std::string& spriteName);
