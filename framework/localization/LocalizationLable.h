#pragma once
// Localises its text from the game screens' table each time it is enabled (line breaks
// applied), with a designer's font size for languages other than Chinese. Subscribed to
// Localization's language change while enabled; it acts on enabling only. Main thread.

#include "engine/scene/Component.h"

#include <string>

class LocalizationLable : public engine::Component {
public:
    std::string key;
    std::string value;
    int sheetIndex = 0;
    bool isFontModefy = false;
    int EnFontSize = 57;

    // Sets the text now (what enabling does).
    void Localize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int changeListener = 0;
};
