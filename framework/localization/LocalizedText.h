#pragma once
// Localises its text from the reward modules' table each time it is enabled: the text of
// textID, optionally tinted from a gradient at random, "XXX" replaced, upper-cased. Main thread.

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

// Colours along 0..1, blended between neighbouring keys; held flat beyond the ends.
struct TextGradient {
    struct Key {
        float time = 0;
        engine::Color color;
    };
    std::vector<Key> keys;   // in time order

    engine::Color Evaluate(float time) const;
};

class LocalizedText : public engine::Component {
public:
    std::string textID;
    std::string XXX;                 // replaces "XXX" in the text when not empty
    bool capitalized = false;
    bool randomColor = false;
    TextGradient colorRange;

    // Sets the text now (what enabling does).
    void Localize();

protected:
    void OnEnable() override;
};
