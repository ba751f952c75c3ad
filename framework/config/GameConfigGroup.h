#pragma once
// The game configuration document: the alternative entries (one per user label, an A/B split)
// and the second-source switch, with the choice of this player's entry. T is an entry record
// with getUserLabel() and getLabelRatio() (GameConfig). A value record; main thread.

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::Config {

template <class T>
class GameConfigGroup {
public:
    // The entry for this player: the first whose label equals label exactly; else one drawn by
    // the entries' labelRatio weights (a number 0..99 against their running sum); else the
    // first. nullptr only when there are no entries. Valid while the group is unchanged.
    const T* GetConfigByLabel(std::string_view label) const
    {
        if (const T* labelled = FindLabel(label)) return labelled;
        if (configs.empty()) return nullptr;
        return ChooseByDraw(engine::Random::Range(0, 100));
    }

    // The same with the number 0..99 given, for when the draw must be known.
    const T* GetConfigByLabel(std::string_view label, int draw) const
    {
        if (const T* labelled = FindLabel(label)) return labelled;
        return ChooseByDraw(draw);
    }

    // The entries' own summaries after their count, "2 configs: <first>; <second>".
    std::string LogSummary() const
    {
        std::string summary = engine::Concat(configs.size(), configs.size() == 1 ? " config" : " configs");
        for (std::size_t i = 0; i < configs.size(); ++i) {
            summary += i == 0 ? ": " : "; ";
            summary += configs[i].LogSummary();
        }
        return summary;
    }

    template <class V>
    void Fields(V& v)
    {
        v("configs", configs);
        v("enableConfigLoader", enableConfigLoader);
        v("configLoaderTimeout", configLoaderTimeout);
    }

    std::vector<T> configs;  // a usable document has at least one
    bool enableConfigLoader = false;  // let a second source replace the document
    float configLoaderTimeout = 3;  // seconds handed to that source

private:
    const T* FindLabel(std::string_view label) const
    {
        for (const T& config : configs) {
            if (config.getUserLabel() == label) return &config;
        }
        return nullptr;
    }

    // Ratios that sum to the draw or less leave the first entry.
    const T* ChooseByDraw(int draw) const
    {
        if (configs.empty()) return nullptr;
        long long sum = 0;
        for (const T& config : configs) {
            sum += config.getLabelRatio();
            if (draw < sum) return &config;
        }
        return &configs.front();
    }
};

} // namespace VeskGames::Config
