/*
 * Fills a revenue record once, moving its texts in, and writes it out as one line of JSON for the
 * log.
 */
#include "ads/AdDetailInfo.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <utility>

namespace VeskGames::ad {

// The texts come in by value and are moved on, so a caller that passes temporaries pays for no
// copy. The Value suffix keeps the parameters apart from the members they fill.
AdDetailInfo::AdDetailInfo(std::string adUnitIdentifierValue, AdType adFormatValue, std::string networkNameValue,
                           std::string networkPlacementValue, std::string placementValue,
                           std::string creativeIdentifierValue, double revenueValue, std::string revenuePrecisionValue)
    : adUnitIdentifier(std::move(adUnitIdentifierValue)),
      adFormat(adFormatValue),
      networkName(std::move(networkNameValue)),
      networkPlacement(std::move(networkPlacementValue)),
      placement(std::move(placementValue)),
      creativeIdentifier(std::move(creativeIdentifierValue)),
      revenue(revenueValue),
      revenuePrecision(std::move(revenuePrecisionValue))
{
}

std::string AdDetailInfo::ToJsonText() const
{
    engine::Json json = engine::Json::object();
    json["AdUnitIdentifier"] = adUnitIdentifier;
    // The format goes out as its enum number, so changing AdType's values changes what readers of
    // this JSON see.
    json["AdFormat"] = static_cast<int>(adFormat);
    json["NetworkName"] = networkName;
    json["NetworkPlacement"] = networkPlacement;
    json["Placement"] = placement;
    json["CreativeIdentifier"] = creativeIdentifier;
    json["Revenue"] = revenue;
    json["RevenuePrecision"] = revenuePrecision;
    // Network texts are outside input: bad UTF-8 is replaced rather than thrown on.
    return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void AdDetailInfo::DebugPrint() const { engine::LogInfo("AdDetailInfo:", ToJsonText()); }

} // namespace VeskGames::ad
