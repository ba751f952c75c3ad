#pragma once
// Starts the application proper from the first scene: fixes the culture, starts loading the
// game configuration and, once one is in place, switches to the scene "map". Kept across scene
// changes as a singleton manager; its start-up runs once per process. Main thread.

#include "framework/config/GameConfig.h"
#include "framework/singleton/SingletonComponent.h"

#include <string>

class GameConfigManager : public VeskGames::Singleton::SingletonComponent<GameConfigManager> {
public:
    bool gameConfigManagerLoadDone = false;
    bool gameAddDataTracker = false;
    std::string timeKey = "Player_First_Time";
    bool isInit = false;
    bool isFirstLoad = false;

    // The scene the start-up switches away from; the late remote configuration switches to the
    // map only while this scene still shows.
    static constexpr const char* FirstSceneName = "launch";
    // Set once the new-user login event has been sent: it goes once per installation.
    static constexpr const char* NewUserLoginCountKey = "NewUserLoginCount";

    bool isUnOrganic() const;
    void setIsUnOrganic(bool value);

    void Init();
    void OnConfigLoaded(NewLogic::Config::GameConfig& config);
    void OnConfigLoadedFaild();
    void OnThirdCofigLoad(NewLogic::Config::GameConfig& config);
    void LoadHandler(NewLogic::Config::GameConfig& config);
    // Opens the map (while the first scene shows) and announces the login to the analytics layer.
    void StartGame();
    // Sends "NewUserLogin" unless it was sent before on this installation.
    void SendNewUserLogin();
    void ConfigLoadingHandler(bool _openRed);
    int GetTimeInterval();

protected:
    void AwakeValidly() override;
};
