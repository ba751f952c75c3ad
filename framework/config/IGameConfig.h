#pragma once
// What the analytics, ad and plug-in code read of the chosen game configuration entry, whatever
// its concrete record. Implemented by DefaultGameConfig; the entry is owned by the loader.

#include "framework/config/TrackIoConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace VeskGames::Config {

class IGameConfig {
public:
    virtual ~IGameConfig() = default;

    virtual const std::string& getUserLabel() const = 0;
    virtual int getLabelRatio() const = 0;  // percent: this entry's weight in the label draw
    virtual int getAdLoadInterval() const = 0;  // seconds
    virtual bool shouldPreloadAdBeforeShow() const = 0;
    virtual bool shouldPreloadAdAfterClose() const = 0;
    virtual bool shouldPreLoadBeforeCheck() const = 0;
    virtual bool shouldOpenErrorReport() const = 0;
    virtual bool shouldOpenDataTracker() const = 0;
    virtual bool shouldOpenQRXDataTracker() const = 0;
    virtual bool shouldOpenNativeTips() const = 0;
    virtual bool shouldOpenDataTrackerBase() const = 0;
    virtual double shouldOpenDataTrackerProbability() const = 0;  // 0 to 1
    virtual bool shouldOpenThinkingDataTracker() const = 0;
    virtual bool shouldOpenAH() const = 0;
    virtual bool shouldOpenDebugLog() const = 0;
    virtual bool shouldOpenADManualLoad() const = 0;
    virtual bool getShowAtadInfoParameters() const = 0;
    virtual const std::optional<std::vector<std::string>>& getAtadInfoParameters() const = 0;
    virtual int getReenterAdTime() const = 0;  // minutes
    virtual int getTrackIOInit() const = 0;
    virtual int getOpenRedTimes() const = 0;
    virtual const std::optional<TrackIoConfig>& getTrackIoConfig() const = 0;
    virtual const std::string& getCloseAutoCash() const = 0;

protected:
    // Entries are values of their concrete type; copying through the interface would slice.
    IGameConfig() = default;
    IGameConfig(const IGameConfig&) = default;
    IGameConfig& operator=(const IGameConfig&) = default;
};

} // namespace VeskGames::Config
