/*
 * Keeps a splash ad loading or loaded and shows it on request, using two flags. needLoad means the
 * last load failed and a new one must be asked for; needShow means a request is still waiting for
 * its ad. ShowAdIfReady and the posted SDK events move these flags between them.
 */
#include "ads/MaxOpenAdCallBack.h"

#include "ads/MaxAdAdapter.h"

#include "platform/ads/MaxSdk.h"

#include "engine/core/Log.h"

namespace VeskGames::ad {

using platform::ads::MaxAdInfo;
using platform::ads::MaxErrorInfo;

MaxOpenAdCallBack::MaxOpenAdCallBack(MaxAdAdapter& adAdapter) : _adAdapter(adAdapter)
{
    engine::LogInfo("openAdCallback 初始化");
    MaxAdAdapter& source = _adAdapter;
    source.Sdk().SetAppOpenEvents({
        .loaded = [this, &source](const std::string&, const MaxAdInfo&) { source.Post([this] { OnLoaded(); }); },
        .loadFailed = [this, &source](const std::string&, const MaxErrorInfo& error) {
            source.Post([this, error] { OnLoadFailed(error); });
        },
        .displayFailed = [this, &source](const std::string&, const MaxErrorInfo& error, const MaxAdInfo&) {
            source.Post([this, error] { OnDisplayFailed(error); });
        },
        .displayed = [this, &source](const std::string&, const MaxAdInfo&) { source.Post([this] { OnDisplayed(); }); },
        .clicked = [&source](const std::string&, const MaxAdInfo&) { source.Post([] { engine::LogInfo("点击openAd"); }); },
        .hidden = [this, &source](const std::string&, const MaxAdInfo&) { source.Post([this] { OnHidden(); }); },
    });
    // Comes after the subscription, so the result of this first load has a handler. needLoad stays
    // false meanwhile, as a load is already under way.
    Load();
}

void MaxOpenAdCallBack::ShowAdIfReady(const std::string& id)
{
    needShow = true;
    // After a failed load this starts a new one, and OnLoaded shows the ad because needShow is
    // set. If needLoad is false but no ad is ready, neither branch runs and the request waits for
    // OnLoaded.
    if (needLoad) {
        engine::LogInfo("开始加载开屏广告");
        Load();
    } else if (_adAdapter.Sdk().IsAppOpenAdReady(id)) {
        engine::LogInfo("开始展示开屏广告");
        _adAdapter.Sdk().ShowAppOpenAd(id);
    }
}

void MaxOpenAdCallBack::OnLoaded()
{
    engine::LogInfo("加载openAd成功");
    needLoad = false;
    if (needShow) _adAdapter.Sdk().ShowAppOpenAd(_adAdapter._adConfig.splashID);
}

void MaxOpenAdCallBack::OnLoadFailed(const MaxErrorInfo& error)
{
    // No retry starts here; the next ShowAdIfReady call sees the flag and loads.
    needLoad = true;
    engine::LogInfo(FailureText("加载openAd失败", error));
}

void MaxOpenAdCallBack::OnDisplayed()
{
    engine::LogInfo("展示openAd成功");
    needShow = false;
}

void MaxOpenAdCallBack::OnDisplayFailed(const MaxErrorInfo& error)
{
    engine::LogInfo(FailureText("展示openAd失败", error));
    // Cleared before loading the replacement, otherwise OnLoaded would show that ad without a new
    // request. OnHidden does the same.
    needShow = false;
    Load();
}

void MaxOpenAdCallBack::OnHidden()
{
    engine::LogInfo("隐藏openAd");
    needShow = false;
    Load();
}

void MaxOpenAdCallBack::Load() { _adAdapter.Sdk().LoadAppOpenAd(_adAdapter._adConfig.splashID); }

std::string MaxOpenAdCallBack::FailureText(const char* prefix, const MaxErrorInfo& error)
{
    return std::string(prefix) + " msg=" + error.message + "errCode=" + platform::ads::MaxErrorCodeName(error.code) +
           "errMsg=" + error.message + "extra=" + error.adLoadFailureInfo + "&&" +
           std::to_string(error.mediatedNetworkErrorCode) + "&&" + error.mediatedNetworkErrorMessage;
}

} // namespace VeskGames::ad
