#pragma once
// Translates its own text by content through Lang when created, and applies the first of its
// per-language settings that names the current language (best fit, font size, rect height).
// Outside Chinese it wants the font resource "new": its path is kept once found, and a missing
// one is logged once. Main thread.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

struct LangTextConfig {
    std::string langName;
    bool bestFit = false;
    int fontSize = 0;     // 0: keep
    float height = 0;     // 0: keep
};

class LangText : public engine::Component {
public:
    static constexpr const char* FontResource = "new";

    engine::ComponentHandle<engine::Text> text;
    std::vector<LangTextConfig> langConfigs;
    static inline std::string defaultFont;   // the font resource path once found ("" unset)

    // Unsets defaultFont and looks for the font again on the next creation (a missing font is
    // otherwise logged once per process).
    static void ForgetDefaultFont()
    {
        defaultFont.clear();
        isDefaultFontMissing = false;
    }

protected:
    void Awake() override;

private:
    static inline bool isDefaultFontMissing = false;   // logged once
};
