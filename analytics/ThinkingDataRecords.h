/*
 * Lists each record's members once, in a Fields template that hands a visitor the JSON key
 * together with a reference to the member. The tracker parses the callback text into
 * ATCallbackInfo, copies part of it into a Shushu and writes that out as the event's properties.
 * BaseData is the common part: it is sent alone for plain events and heads the derived records. A
 * member left out of Fields is neither read nor written, so a new one needs both its declaration
 * and its line there.
 */
#pragma once
// The property records the ThinkingData sink sends with its events, and the ad-revenue
// callback it reads them from. Value records; member names are the JSON keys.

#include "engine/json/Json.h"

#include <cstdint>
#include <string>

namespace VeskGames::Tracking {

// What every ThinkingData event carries about the player.
struct BaseData {
    // Both time texts come from preferences that ThinkingDataTracker::trackEvent writes at the
    // first event it handles; this one is the plain DateTime text, the next the output of
    // GameUtils::TimeFormat.
    std::string first_active_time;
    std::string format_first_active_time;
    // Text even where the preference holds a number: a stored 3 is sent as "3".
    std::string userType;
    std::string subUserType;
    std::string appcode;

    // The literals are the wire names. Renaming a C++ member alone changes nothing in the sent
    // data, while changing a literal does.
    template <class V>
    void Fields(V& v)
    {
        v("first_active_time", first_active_time);
        v("format_first_active_time", format_first_active_time);
        v("userType", userType);
        v("subUserType", subUserType);
        v("appcode", appcode);
    }
};

// An ad-revenue event: the base data and the revenue callback's members.
struct Shushu : BaseData {
    std::int32_t network_firm_id = 0;
    std::int32_t adsource_index = 0;
    double adsource_price = 0;
    std::int32_t adsource_isheaderbidding = 0;
    std::string id;
    double publisher_revenue = 0;  // in hundredths of the local currency
    std::string currency;
    std::string precision;
    std::string network_placement_id;
    // From here on the values are not the callback's: the package name is the configuration's
    // applicationID, and topon_appid is taken from the stored ad configuration.
    std::string packagename;
    std::string topon_appid;

    template <class V>
    void Fields(V& v)
    {
        // This Fields hides the one in BaseData, so without the explicit call the player's base
        // members would be missing from the event.
        BaseData::Fields(v);
        v("network_firm_id", network_firm_id);
        v("adsource_index", adsource_index);
        v("adsource_price", adsource_price);
        v("adsource_isheaderbidding", adsource_isheaderbidding);
        v("id", id);
        v("publisher_revenue", publisher_revenue);
        v("currency", currency);
        v("precision", precision);
        v("network_placement_id", network_placement_id);
        v("packagename", packagename);
        v("topon_appid", topon_appid);
    }
};

// A withdrawal event's properties; declared for the records' completeness, never built.
struct Withdrawal : BaseData {
    // ParameterProperties writes these two keys straight into its JSON object, so a rename here
    // does not reach the events it sends.
    double withdrawalAmount = 0;
    std::string withdrawalAmountString;

    template <class V>
    void Fields(V& v)
    {
        BaseData::Fields(v);
        v("withdrawalAmount", withdrawalAmount);
        v("withdrawalAmountString", withdrawalAmountString);
    }
};

// The ad network's revenue callback, as the JSON text under "callbackInfo".
struct ATCallbackInfo {
    std::int32_t network_firm_id = 0;
    std::string adsource_id;
    std::int32_t adsource_index = 0;
    double adsource_price = 0;
    std::int32_t adsource_isheaderbidding = 0;
    std::string id;
    // In units of the currency member, as reported; AdRevenueProperties converts it to hundredths
    // for Shushu.
    double publisher_revenue = 0;
    std::string currency;
    std::string country;
    std::string adunit_id;
    std::string adunit_format;
    std::string precision;
    std::string network_type;
    std::string network_placement_id;
    std::int32_t ecpm_level = 0;
    std::int32_t segment_id = 0;
    std::string scenario_id;
    std::string scenario_reward_name;
    std::int32_t scenario_reward_number = 0;
    std::string placement_reward_name;
    std::int32_t placement_reward_number = 0;
    std::string sub_channel;
    std::string channel;
    // Starts as an empty object, because a default-constructed Json would be null.
    engine::Json custom_rule = engine::Json::object();

    template <class V>
    void Fields(V& v)
    {
        v("network_firm_id", network_firm_id);
        v("adsource_id", adsource_id);
        v("adsource_index", adsource_index);
        v("adsource_price", adsource_price);
        v("adsource_isheaderbidding", adsource_isheaderbidding);
        v("id", id);
        v("publisher_revenue", publisher_revenue);
        v("currency", currency);
        v("country", country);
        v("adunit_id", adunit_id);
        v("adunit_format", adunit_format);
        v("precision", precision);
        v("network_type", network_type);
        v("network_placement_id", network_placement_id);
        v("ecpm_level", ecpm_level);
        v("segment_id", segment_id);
        v("scenario_id", scenario_id);
        v("scenario_reward_name", scenario_reward_name);
        v("scenario_reward_number", scenario_reward_number);
        v("placement_reward_name", placement_reward_name);
        v("placement_reward_number", placement_reward_number);
        v("sub_channel", sub_channel);
        v("channel", channel);
        v("custom_rule", custom_rule);
    }
};

} // namespace VeskGames::Tracking
