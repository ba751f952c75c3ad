#pragma once
// The holder of the puzzle's economy, a component the scenes carry: lives with their cap, gems and
// the three boost counts, each change written to the preferences store and saved at once so a
// crash loses none. Also keeps the regeneration timer state (RestLifeTimer, DateOfExit), saves on
// pause, quit and disable, and handles the map's level taps. Its rules also work on a holder that
// sits on no object (no world needed). One live holder (Instance) at a time; main thread only.

#include "game/screens/BoostType.h"
#include "game/screens/EconomyClock.h"

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace InitScriptName {

// What a tap on a map level did.
enum class LevelClickOutcome { Ignored, NotLoaded, Opened };

class InitScript : public engine::Component {
public:
    // Called when a level is chosen and readable (opens the level panel) and when a tapped level
    // cannot be read (shows the notice text). Either may be empty.
    struct MapHooks {
        std::function<void(int level)> openLevelPanel;
        std::function<void(std::string_view notice)> showNotice;
    };

    explicit InitScript(const IEconomyClock& clock = DefaultEconomyClock);
    InitScript(const InitScript&) = delete;
    InitScript& operator=(const InitScript&) = delete;
    ~InitScript() override;

    static inline InitScript* Instance = nullptr;

    // Holder start-up, when the component is created: makes the settings object when missing,
    // loads every counter from the store, takes the cap and period from the settings, on the
    // first run seeds the store, and sets the volume of the scene's "Music" source.
    void Awake() override;

    [[nodiscard]] const IEconomyClock& Clock() const { return clock; }
    [[nodiscard]] float RestLifePeriodSeconds() const;

    // Gems and lives; every change is written and saved.
    void AddGems(int amount);
    // False (nothing spent) when the amount is negative or more than the balance.
    [[nodiscard]] bool SpendGems(int amount);
    void RestoreLifes();
    void AddLife(int amount);  // capped at CapOfLife
    int GetLife();
    // False when there is no life to spend; never leaves fewer than zero lives.
    bool SpendLife(int amount);

    // Boost counts; a change is written and saved at once. ChangeItemCount refuses (false) a
    // spend larger than the count.
    [[nodiscard]] int BoostTypeSwitch(BoostType type) const;
    bool ChangeItemCount(BoostType type, int amount);

    // A level tapped on the map. A level that cannot be read shows a notice and stays on the map
    // with "OpenLevel" unchanged.
    LevelClickOutcome OnLevelClicked(int level, bool pointerOverUi, bool dialogShowing);
    void SetMapHooks(MapHooks hooks) { mapHooks = std::move(hooks); }

    // Saving: a pause (not a resume) writes everything with DateOfExit = now; quitting stamps
    // DateOfExit and saves; disabling writes everything, stamping DateOfExit unless the active
    // scene is "game" (the component's OnDisable passes the world's active scene).
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDisable(std::string_view activeScene);
    void OnDisable() override;
    // Any focus change starts the scene's music source again.
    void OnApplicationFocus(bool hasFocus) override;

    // The stamp written for "now", and the text of the zero date that counts as "never".
    [[nodiscard]] std::string NowText() const;
    [[nodiscard]] static std::string ZeroDateText();

    int Lifes = 0;
    int CapOfLife = 20;
    int Gems = 0;
    int AimBoost = 0;
    int ExtraSwitchBallsBoost = 0;
    int ColorBallBoost = 0;
    float RestLifeTimer = 0.0f;  // seconds until the next life; 0 or less when not running
    std::string DateOfExit;      // last pause or exit; "" once the time away has been counted

    float TotalTimeForRestLifeHours = 0.0f;
    float TotalTimeForRestLifeMin = 15.0f;
    float TotalTimeForRestLifeSec = 60.0f;

    static constexpr std::string_view MusicObject = "Music";

private:
    int* BoostField(BoostType type);
    void WriteLifes();
    void WriteAll(bool stampExit);
    static void SaveStore(std::string_view what);

    const IEconomyClock& clock;
    MapHooks mapHooks;
};

} // namespace InitScriptName
