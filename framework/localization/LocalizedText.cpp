/*
 * Sets a text from the reward modules' table whenever the component is enabled, passing it through
 * the replacement and upper-casing steps before it is shown. TextGradient supplies the optional
 * tint, sampled at a random point.
 */
#include "framework/localization/LocalizedText.h"

#include "framework/localization/LanguageLocalizationManager.h"
#include "framework/localization/TextReplace.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

engine::Color TextGradient::Evaluate(float time) const
{
    if (keys.empty()) return engine::Color::White();
    if (time <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& from = keys[i - 1];
        const Key& to = keys[i];
        if (time <= to.time) {
            const float span = to.time - from.time;
            // The earlier tests have failed, so time lies beyond from.time and the fraction is
            // above 0 and at most 1: with keys at 0.2 and 0.6, a time of 0.3 gives 0.25.
            return engine::Lerp(from.color, to.color, span > 0 ? (time - from.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

void LocalizedText::OnEnable()
{
    Localize();
}

void LocalizedText::Localize()
{
    engine::Text* text = Object().GetComponent<engine::Text>();
    if (!text) {
        engine::LogWarning("LocalizedText on \"", ObjectName(), "\" has no text to set");
        return;
    }
    vesk::LanguageLocalizationManager* table = vesk::LanguageLocalizationManager::GetInstance();
    if (!table) return;   // logged by the manager's base
    std::string value = table->GetString(textID);
    if (randomColor) text->color = colorRange.Evaluate(engine::Random::Range(0.0f, 1.0f));
    // Replaced before the upper-casing, so the inserted text is upper-cased too and a lower-case
    // "xxx" in the table is not taken for the marker.
    if (!XXX.empty()) value = framework::ReplaceAll(value, "XXX", XXX);
    // Upper-casing touches ASCII letters only, so the bytes of other scripts stay whole.
    if (capitalized) {
        std::transform(value.begin(), value.end(), value.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    }
    text->text = std::move(value);
}
