/*
 * Splits an ad source's comma-separated unit ids and builds its one-line log description. Pieces
 * are neither trimmed nor dropped, so their positions match those in the configured text.
 */
#include "framework/config/AdConfig.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <string_view>

namespace VeskGames::Config {

namespace {
std::vector<std::string> SplitAtCommas(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        // "a,,b" gives "a", "" and "b". The piece after the last comma is added when no further
        // comma is found, so the result has at least one element.
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}
} // namespace

std::vector<std::string> AdConfig::getRewardIDs() const { return SplitAtCommas(rewardID); }

std::vector<std::string> AdConfig::getInterstitialIDs() const { return SplitAtCommas(interstitialID); }

std::string AdConfig::LogSummary() const
{
    std::string serves;
    // The table's order fixes the printed order: with banner and reward enabled the text is
    // "reward,banner".
    const struct {
        bool enabled;
        const char* name;
    } kinds[] = {{enableReward, "reward"},   {enableInterstitial, "interstitial"}, {enableBanner, "banner"},
                 {enableNative, "native"},   {enableSplash, "splash"}};
    for (const auto& kind : kinds) {
        if (!kind.enabled) continue;
        if (!serves.empty()) serves += ',';
        serves += kind.name;
    }
    return engine::Concat("ad source ", adID ? "\"" + *adID + "\"" : std::string("(unnamed)"),
                          " serves ", serves.empty() ? "nothing" : serves, ", weight ", percentWeight);
}

} // namespace VeskGames::Config
