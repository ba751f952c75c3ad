#pragma once
// A component that keeps subscriptions and ends them all when it is destroyed, so a window that
// has gone no longer hears events.

#include "framework/events/IRelease.h"

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vesk::uiframework {

class UIFEventAutoRelease : public engine::Component {
public:
    void AutoRelease(std::unique_ptr<IRelease> subscription)
    {
        if (subscription) releaseIDList.push_back(std::move(subscription));
    }
    void RemoveAllListener()
    {
        for (auto& subscription : releaseIDList) subscription->Release();
    }

protected:
    void OnDestroy() override { RemoveAllListener(); }

    std::vector<std::unique_ptr<IRelease>> releaseIDList;
};

} // namespace vesk::uiframework
