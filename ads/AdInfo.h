#pragma once
// What an ad source tells about one closed ad (its eCPM, price and network source id). A plain
// value; callbacks pass std::optional<AdInfo>, empty where the source knows nothing.

#include <string>
#include <utility>

namespace VeskGames::ad {

class AdInfo {
public:
    AdInfo() = default;
    AdInfo(double ecpmValue, double priceValue, std::string adSourceId)
        : ecpm(ecpmValue), price(priceValue), ad_source_id(std::move(adSourceId))
    {
    }

    bool operator==(const AdInfo&) const = default;

    double ecpm = 0;
    double price = 0;
    std::string ad_source_id;
};

} // namespace VeskGames::ad
