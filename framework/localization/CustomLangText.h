#pragma once
// Translates its own text through the game screens' table when created (RegisteApi's
// LangTranslate). The per-language configs are kept for designers but not applied. Main thread.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

struct TextConfig {
    std::string langName;
    bool bestFit = false;
    int fontSize = 0;
    float height = 0;
};

class CustomLangText : public engine::Component {
public:
    std::vector<TextConfig> configs;
    engine::ComponentHandle<engine::Text> _text;

protected:
    void Awake() override;
};
