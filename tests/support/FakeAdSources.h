/*
 * Builds ad adapters whose behaviour sits in a script shared by pointer, not in the adapter
 * itself, so a test can change it before or after a source has been created and the next call sees
 * the change. Calls that act consult the script first and then write the journal; readiness
 * queries consult the script and leave no entry. The free functions at the end make configurations
 * and drive an adapter by enum value, so a table of cases can run against anything that implements
 * IAdAdapter.
 */
#pragma once
// Scripted ad sources for tests of the ad layer: each registered adID gets a fake whose
// readiness answers and failing operations the test sets, and every call that acts (init,
// preloads, shows, hides) goes to one journal shared by all fakes, as "adID.operation". One
// per test; the registry must outlive the policies made with it. Header-only, main thread.

#include "ads/AdAdapterRegistry.h"
#include "ads/IAdAdapter.h"

#include "framework/config/AdConfig.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// By default nothing is ready and nothing fails, so a test sets only what its case needs.
struct FakeAdSourceScript {
    bool rewardReady = false;
    bool interstitialReady = false;
    bool imageInterstitialReady = false;
    bool highRewardPrice = false;
    bool highInterstitialPrice = false;
    // Matched exactly against the method name, without adID or arguments: "init" makes init throw,
    // while "init(a-app)", the form used in the journal, matches nothing and is silently ignored.
    std::set<std::string> throwsIn;  // operation names (incl. queries and init) that throw
    // Replaced by each show call that takes a listener, banners included, so it is null after a
    // show that passed none. Holding it here also keeps the listener alive until the next such
    // show or the script's end.
    std::shared_ptr<VeskGames::ad::AdShowListener> lastShowListener;
};

class FakeAdSources {
public:
    FakeAdSources() = default;
    FakeAdSources(const FakeAdSources&) = delete;
    FakeAdSources& operator=(const FakeAdSources&) = delete;

    // Registers a fake serving adID and returns its script (kept by the test, shared with
    // every source made for that adID).
    FakeAdSourceScript& Add(const std::string& adID)
    {
        // A second Add for the same adID puts a new script in the map, but sources built from the
        // earlier registration keep the earlier script and no longer react to operator[].
        auto script = std::make_shared<FakeAdSourceScript>();
        scripts[adID] = script;
        // The factory captures the script and journal pointers by value and nothing of this
        // object, so sources own what they use. Copying the journal pointer, not the vector, is
        // what makes all sources write to one list.
        registry.Register(VeskGames::ad::AdAdapterRegistry::ClassName(adID),
                          [adID, script, journalRef = journal] { return std::make_unique<Source>(adID, script, journalRef); });
        return *script;
    }
    // A class registered under adID whose construction throws.
    void AddBroken(const std::string& adID)
    {
        // The exception comes when the factory is run, not here. No script is stored, so
        // operator[] has nothing to return for an adID known only through this call.
        registry.Register(VeskGames::ad::AdAdapterRegistry::ClassName(adID),
                          []() -> std::unique_ptr<VeskGames::ad::IAdAdapter> { throw std::runtime_error("no SDK"); });
    }
    // Uses at() so that an unknown adID throws std::out_of_range; the map's own operator[] would
    // insert a null pointer and dereference it.
    FakeAdSourceScript& operator[](const std::string& adID) { return *scripts.at(adID); }

    // A reference to the live list: later calls extend it, so copy it to compare before and after.
    const std::vector<std::string>& Journal() const { return *journal; }
    // Empties the vector in place, because existing sources hold the same pointer and would go on
    // writing to the old list if a new one were allocated.
    void ClearJournal() { journal->clear(); }

    VeskGames::ad::AdAdapterRegistry registry;

private:
    using Journal_ = std::vector<std::string>;

    class Source : public VeskGames::ad::IAdAdapter {
    public:
        Source(std::string id, std::shared_ptr<FakeAdSourceScript> s, std::shared_ptr<Journal_> j)
            : adID(std::move(id)), script(std::move(s)), journal(std::move(j))
        {
        }

        void init(const std::string& appID, const std::string&, const VeskGames::Config::AdConfig&) override
        {
            // The entry carries the appID but the script is asked for plain "init". With adID "a"
            // and appID "a-app" the journal gets "a.init(a-app)".
            Act("init(" + appID + ")", "init");
        }
        void preloadRewardVideoAd(bool, std::shared_ptr<VeskGames::ad::AdLoadListener>, bool,
                                  const std::string&) override
        {
            Act("preloadRewardVideoAd");
        }
        void preloadInterstitialAd(int, int, bool, std::shared_ptr<VeskGames::ad::AdLoadListener>, bool) override
        {
            Act("preloadInterstitialAd");
        }
        void hideBanner() override { Act("hideBanner"); }
        void showBannerAd(int, int, bool, std::shared_ptr<VeskGames::ad::AdShowListener> listener) override
        {
            Show("showBannerAd", std::move(listener));
        }
        void showInterstitialAd(std::shared_ptr<VeskGames::ad::AdShowListener> listener, const std::string&) override
        {
            Show("showInterstitialAd", std::move(listener));
        }
        void showRewardVideo(std::shared_ptr<VeskGames::ad::AdShowListener> listener, const std::string&) override
        {
            Show("showRewardVideo", std::move(listener));
        }
        bool canShowRewardAd() override { return Ask("canShowRewardAd", script->rewardReady); }
        bool canShowInterstitialAd() override { return Ask("canShowInterstitialAd", script->interstitialReady); }
        void showNative(float, float, float, float, const std::string&) override { Act("showNative"); }
        void hideNative() override { Act("hideNative"); }
        void showSplash() override { Act("showSplash"); }
        bool canShowHighInterstitialAdPrice(float) override
        {
            return Ask("canShowHighInterstitialAdPrice", script->highInterstitialPrice);
        }
        bool canShowHighRewardAdPrice(float) override { return Ask("canShowHighRewardAdPrice", script->highRewardPrice); }
        // Null even after init, which drops the configuration it is given; callers have to cope
        // with a source that has none.
        const VeskGames::Config::AdConfig* getConfig() const override { return nullptr; }
        bool canShowImageInterstitialAd() override
        {
            return Ask("canShowImageInterstitialAd", script->imageInterstitialReady);
        }
        void showImageInterstitialAd(std::shared_ptr<VeskGames::ad::AdShowListener> listener, const std::string&) override
        {
            Show("showImageInterstitialAd", std::move(listener));
        }
        void preloadImageInterstitialAd(bool) override { Act("preloadImageInterstitialAd"); }

    private:
        // The script is checked before the journal is written, so a call that throws leaves no
        // entry. An empty operation means the entry text is also the name to look up.
        void Act(const std::string& entry, const std::string& operation = {})
        {
            ThrowIfScripted(operation.empty() ? entry : operation);
            journal->push_back(adID + "." + entry);
        }
        void Show(const std::string& operation, std::shared_ptr<VeskGames::ad::AdShowListener> listener)
        {
            // Stored before Act, so the listener is available to the test even when the show
            // itself is scripted to throw.
            script->lastShowListener = std::move(listener);
            Act(operation);
        }
        // Writes no entry, so however often the ad layer polls readiness, the journal lists only
        // actions.
        bool Ask(const std::string& operation, bool answer) const
        {
            ThrowIfScripted(operation);
            return answer;
        }
        void ThrowIfScripted(const std::string& operation) const
        {
            if (script->throwsIn.contains(operation)) throw std::runtime_error(adID + " broke in " + operation);
        }

        std::string adID;
        std::shared_ptr<FakeAdSourceScript> script;
        std::shared_ptr<Journal_> journal;
    };

    std::map<std::string, std::shared_ptr<FakeAdSourceScript>> scripts;
    std::shared_ptr<Journal_> journal = std::make_shared<Journal_>();
};

// A source's configuration: serves holds R (reward), I (interstitial), B (banner), N (native),
// S (splash) and M (an image-interstitial unit id). Unit ids are adID + "-" + the kind.
inline VeskGames::Config::AdConfig MakeAdConfig(const std::string& adID, const std::string& serves, int weight = 1)
{
    VeskGames::Config::AdConfig config;
    config.adID = adID;
    config.appID = adID + "-app";
    // Letters count wherever they stand in the text, case matters, and others are ignored: "RM"
    // enables rewards and sets the image unit id, leaving the remaining flags false.
    config.enableReward = serves.find('R') != std::string::npos;
    config.enableInterstitial = serves.find('I') != std::string::npos;
    config.enableBanner = serves.find('B') != std::string::npos;
    config.enableNative = serves.find('N') != std::string::npos;
    config.enableSplash = serves.find('S') != std::string::npos;
    config.rewardID = adID + "-reward";
    config.interstitialID = adID + "-interstitial";
    // Unlike the reward, interstitial and banner ids, which are filled in whatever serves holds,
    // this one is set only on request.
    if (serves.find('M') != std::string::npos) config.imageInterstitialID = adID + "-image";
    config.bannerID = adID + "-banner";
    config.percentWeight = weight;
    return config;
}

// Every operation of an adapter after init, so tables can name one.
enum class AdOperation {
    PreloadReward, PreloadInterstitial, PreloadImageInterstitial, ShowReward, ShowInterstitial,
    // The values from CanShowReward on are the queries.
    ShowImageInterstitial, ShowBanner, HideBanner, ShowNative, HideNative, ShowSplash, CanShowReward,
    CanShowInterstitial, CanShowImageInterstitial, CanShowHighRewardPrice, CanShowHighInterstitialPrice,
};

// Runs the operation; a query gives its answer, any other nullopt.
inline std::optional<bool> RunAdOperation(VeskGames::ad::IAdAdapter& adapter, AdOperation operation,
                                          const std::shared_ptr<VeskGames::ad::AdShowListener>& listener = nullptr)
{
    switch (operation) {
    // Preloads pass a null load listener, so the adapter under test must accept one.
    case AdOperation::PreloadReward: adapter.preloadRewardVideoAd(true, nullptr, false, ""); break;
    case AdOperation::PreloadInterstitial: adapter.preloadInterstitialAd(720, 1280, true, nullptr, false); break;
    case AdOperation::PreloadImageInterstitial: adapter.preloadImageInterstitialAd(false); break;
    case AdOperation::ShowReward: adapter.showRewardVideo(listener, "getGold"); break;
    case AdOperation::ShowInterstitial: adapter.showInterstitialAd(listener, "WinMenu"); break;
    case AdOperation::ShowImageInterstitial: adapter.showImageInterstitialAd(listener, "Win"); break;
    case AdOperation::ShowBanner: adapter.showBannerAd(720, 100, false, listener); break;
    case AdOperation::HideBanner: adapter.hideBanner(); break;
    case AdOperation::ShowNative: adapter.showNative(10, 20, 300, 250, "GameOver"); break;
    case AdOperation::HideNative: adapter.hideNative(); break;
    case AdOperation::ShowSplash: adapter.showSplash(); break;
    case AdOperation::CanShowReward: return adapter.canShowRewardAd();
    case AdOperation::CanShowInterstitial: return adapter.canShowInterstitialAd();
    case AdOperation::CanShowImageInterstitial: return adapter.canShowImageInterstitialAd();
    case AdOperation::CanShowHighRewardPrice: return adapter.canShowHighRewardAdPrice(20);
    case AdOperation::CanShowHighInterstitialPrice: return adapter.canShowHighInterstitialAdPrice(20);
    }
    // Reached by the acting operations through their break. An exception from the adapter passes
    // straight to the caller.
    return std::nullopt;
}

} // namespace testing_support
