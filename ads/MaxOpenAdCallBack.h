#pragma once
// The app-open (splash) receiver of the MAX source, made once the SDK reports its start: loads
// the splash unit at once and again after every hide or display failure, and shows it when the
// ad manager asks (at once when loaded, else as soon as the load in flight arrives). Owned by
// MaxAdAdapter; events handled on the main thread.

#include "platform/ads/MaxSdkEvents.h"

#include <string>

namespace VeskGames::ad {

class MaxAdAdapter;

class MaxOpenAdCallBack {
public:
    explicit MaxOpenAdCallBack(MaxAdAdapter& adAdapter);
    MaxOpenAdCallBack(const MaxOpenAdCallBack&) = delete;
    MaxOpenAdCallBack& operator=(const MaxOpenAdCallBack&) = delete;

    void ShowAdIfReady(const std::string& id);

    bool NeedLoad() const { return needLoad; }
    bool NeedShow() const { return needShow; }

private:
    void OnLoaded();
    void OnLoadFailed(const platform::ads::MaxErrorInfo& error);
    void OnDisplayed();
    void OnDisplayFailed(const platform::ads::MaxErrorInfo& error);
    void OnHidden();
    void Load();
    static std::string FailureText(const char* prefix, const platform::ads::MaxErrorInfo& error);

    MaxAdAdapter& _adAdapter;
    bool needLoad = false;
    bool needShow = false;
};

} // namespace VeskGames::ad
