#pragma once
// The configuration of the reward modules, carried by the game configuration as
// "redPacketConfig". A value record: the bridge, the red-packet managers and the notifications
// each get their copy when they start. Field names are the JSON keys; absent keys keep these
// defaults. Fields without a comment are carried and nothing acts on them.

#include <optional>
#include <string>
#include <vector>

class RedPacketConfig {
public:
    template <class V>
    void Fields(V& v)
    {
        v("isOpenRedEnvelope", isOpenRedEnvelope);
        v("isOpenPhoneWheel", isOpenPhoneWheel);
        v("redPacketServerUrl", redPacketServerUrl);
        v("debugOn", debugOn);
        v("isForceOpenRed", isForceOpenRed);
        v("isOpenCertification", isOpenCertification);
        v("isADSuccessCountTime", isADSuccessCountTime);
        v("getRedPacketSuccessInterval", getRedPacketSuccessInterval);
        v("getRedPacketFailInterval", getRedPacketFailInterval);
        v("getRedPacketWaitInterval", getRedPacketWaitInterval);
        v("firstRedPacketInterval", firstRedPacketInterval);
        v("redPacketCloseEventNum", redPacketCloseEventNum);
        v("redPacketOpenEventNum", redPacketOpenEventNum);
        v("isAbroad", isAbroad);
        v("fakerPacketName", fakerPacketName);
        v("showGetEffect", showGetEffect);
        v("winnersUrl", winnersUrl);
        v("abroadCloseRedCpInterval", abroadCloseRedCpInterval);
        v("abroadFreeRedNum", abroadFreeRedNum);
        v("abroadAdTimeLimit", abroadAdTimeLimit);
        v("red2_isOpenRedRain", red2_isOpenRedRain);
        v("red2_isOpenSign", red2_isOpenSign);
        v("red2_isOpenLottery", red2_isOpenLottery);
        v("red2_isTenCountDownRed", red2_isTenCountDownRed);
        v("red3_isOpenTigerWheel", red3_isOpenTigerWheel);
        v("red3_888CheckShowInterval", red3_888CheckShowInterval);
        v("red3_888InterVideoMinPiece", red3_888InterVideoMinPiece);
        v("red3_888ShowInterval", red3_888ShowInterval);
        v("maxSignDay", maxSignDay);
        v("red3_isOpen88Plane", red3_isOpen88Plane);
        v("red3_isOpen100Plane", red3_isOpen100Plane);
        v("taskOpenCashLimit", taskOpenCashLimit);
        v("red3_888CashLimit", red3_888CashLimit);
        v("red3_normalCloseCPInterval", red3_normalCloseCPInterval);
        v("red3_GetRewardOpenNative", red3_GetRewardOpenNative);
        v("aboutUsUrl", aboutUsUrl);
        v("logoutUrl", logoutUrl);
        v("isCanLogout", isCanLogout);
        v("isShowPlayerInfo", isShowPlayerInfo);
        v("red4_isOpenSign", red4_isOpenSign);
        v("red4_isOpenFuLi", red4_isOpenFuLi);
        v("red4_isOpenDailyRed", red4_isOpenDailyRed);
        v("red4_GamePassOpenWindowInterval", red4_GamePassOpenWindowInterval);
        v("red4_ContinuousCloseShowCP", red4_ContinuousCloseShowCP);
        v("isOpenTask", isOpenTask);
        v("forceCloseModel", forceCloseModel);
        v("red2_HaveGold", red2_HaveGold);
        v("red4_OpenLuckRed", red4_OpenLuckRed);
        v("red5_isDaKaEnabled", red5_isDaKaEnabled);
        v("red5_DaKaShowMoney", red5_DaKaShowMoney);
        v("showImageCPInterval", showImageCPInterval);
        v("abroad_isGoldPlaneEnable", abroad_isGoldPlaneEnable);
        v("abroad_BubbleInterval", abroad_BubbleInterval);
        v("abroad_isEveryDayNotificationsEnable", abroad_isEveryDayNotificationsEnable);
        v("abroad_isMoneyNotificationsEnable", abroad_isMoneyNotificationsEnable);
        v("abroad_GoldInterval", abroad_GoldInterval);
        v("red6_GamePassRewardIcon", red6_GamePassRewardIcon);
        v("red6_PiggyBankIcon", red6_PiggyBankIcon);
        v("red6_isOpenWheel", red6_isOpenWheel);
        v("red6_isOpenBubble", red6_isOpenBubble);
        v("red6_isOpenCashNumAdd", red6_isOpenCashNumAdd);
        v("red6_openRedPacketImageStartTime", red6_openRedPacketImageStartTime);
        v("red6_getPacketImageCPInterval", red6_getPacketImageCPInterval);
        v("red6_getPacketImageCPDelay", red6_getPacketImageCPDelay);
        v("isForceWechatLogin", isForceWechatLogin);
        v("trackingCashReport", trackingCashReport);
        v("abroad_PhoneEnable", abroad_PhoneEnable);
        v("abroad_OnlineEnable", abroad_OnlineEnable);
        v("abroad_ExtraBoxTriggerNum", abroad_ExtraBoxTriggerNum);
        v("abroad_onlineTime", abroad_onlineTime);
        v("abroad_showGuide", abroad_showGuide);
    }

    bool isOpenRedEnvelope = false;  // master switch of the reward economy
    bool isOpenPhoneWheel = false;
    // Base URLs of the reward server; one is drawn at start. Absent is not the same as empty.
    std::optional<std::vector<std::string>> redPacketServerUrl;
    bool debugOn = false;  // debug log lines of the reward modules
    bool isForceOpenRed = true;  // a waiting red packet opens its popup at once, else only a hint plays
    bool isOpenCertification = false;
    bool isADSuccessCountTime = false;  // next check counted from a successful opening, not from the check
    float getRedPacketSuccessInterval = 50.0f;  // seconds to the next check after a red packet was available
    float getRedPacketFailInterval = 30.0f;  // seconds to the next check after none was available
    float getRedPacketWaitInterval = 20.0f;  // seconds between two offers of a waiting red packet
    float firstRedPacketInterval = 15.0f;  // next-check interval while the balance is below 0.5
    int redPacketCloseEventNum = 3;  // closes of a waiting red packet that raise the close-count event
    int redPacketOpenEventNum = 5;  // openings that raise the open-count event
    bool isAbroad = false;  // the domestic manager shows its overseas texts and currency
    std::string fakerPacketName;  // package name reported at login instead of the real one when set
    bool showGetEffect = false;  // an opened amount flies to the balance before the balance changes
    std::string winnersUrl;  // page behind the winners button; empty hides the button
    int abroadCloseRedCpInterval = 1;  // an interstitial every this many closes of a waiting red packet; -1 never
    int abroadFreeRedNum = 3;  // claims granted without a rewarded video
    float abroadAdTimeLimit = 20.0f;
    bool red2_isOpenRedRain = false;
    bool red2_isOpenSign = true;
    bool red2_isOpenLottery = false;
    bool red2_isTenCountDownRed = true;
    bool red3_isOpenTigerWheel = true;
    int red3_888CheckShowInterval = 60;
    float red3_888InterVideoMinPiece = 0.01525f;
    int red3_888ShowInterval = 500;
    int maxSignDay = 50;
    bool red3_isOpen88Plane = true;
    bool red3_isOpen100Plane = true;
    float taskOpenCashLimit = 250.0f;
    int red3_888CashLimit = 250;
    int red3_normalCloseCPInterval = 3;
    bool red3_GetRewardOpenNative = false;
    std::string aboutUsUrl;
    std::string logoutUrl;
    bool isCanLogout = true;
    bool isShowPlayerInfo = true;
    bool red4_isOpenSign = true;
    bool red4_isOpenFuLi = true;
    bool red4_isOpenDailyRed = true;
    int red4_GamePassOpenWindowInterval = 15;
    int red4_ContinuousCloseShowCP = 2;
    bool isOpenTask = true;
    std::optional<std::vector<std::string>> forceCloseModel;
    bool red2_HaveGold = true;
    bool red4_OpenLuckRed = true;
    bool red5_isDaKaEnabled = true;
    int red5_DaKaShowMoney = 330;
    float showImageCPInterval = 40.0f;
    bool abroad_isGoldPlaneEnable = true;  // the gold plane and its gold list are active
    float abroad_BubbleInterval = 10.0f;  // seconds between appearances of the floating bubble reward
    bool abroad_isEveryDayNotificationsEnable = true;  // daily reminder notifications
    bool abroad_isMoneyNotificationsEnable = true;  // balance notification
    float abroad_GoldInterval = 3.0f;  // seconds between two gold hand-outs of the gold list
    bool red6_GamePassRewardIcon = true;
    bool red6_PiggyBankIcon = true;
    bool red6_isOpenWheel = true;
    bool red6_isOpenBubble = true;
    bool red6_isOpenCashNumAdd = true;
    int red6_openRedPacketImageStartTime = 10;
    int red6_getPacketImageCPInterval = 1;
    float red6_getPacketImageCPDelay = 0.5f;
    bool isForceWechatLogin = true;
    bool trackingCashReport = false;
    bool abroad_PhoneEnable = false;
    bool abroad_OnlineEnable = true;
    int abroad_ExtraBoxTriggerNum = 3;
    int abroad_onlineTime = 5;
    bool abroad_showGuide = true;
};
