#pragma once
// One paid-revenue record of an ad source (unit, format, network, placement, creative, revenue).
// A value, read-only after construction.

#include "ads/AdType.h"

#include <string>

namespace VeskGames::ad {

class AdDetailInfo {
public:
    AdDetailInfo(std::string adUnitIdentifier, AdType adFormat, std::string networkName, std::string networkPlacement,
                 std::string placement, std::string creativeIdentifier, double revenue, std::string revenuePrecision);

    const std::string& AdUnitIdentifier() const { return adUnitIdentifier; }
    AdType AdFormat() const { return adFormat; }
    const std::string& NetworkName() const { return networkName; }
    const std::string& NetworkPlacement() const { return networkPlacement; }
    const std::string& Placement() const { return placement; }
    const std::string& CreativeIdentifier() const { return creativeIdentifier; }
    double Revenue() const { return revenue; }  // in the network's currency, as reported
    const std::string& RevenuePrecision() const { return revenuePrecision; }

    // The record as JSON, fields in constructor order, the format as its number.
    std::string ToJsonText() const;
    // Logs "AdDetailInfo:" followed by the JSON.
    void DebugPrint() const;

private:
    std::string adUnitIdentifier;
    AdType adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue;
    std::string revenuePrecision;
};

} // namespace VeskGames::ad
