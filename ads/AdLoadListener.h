#pragma once
// The callbacks of one preload request; the ad manager makes a fresh one (shared) for each and
// the source reports through it. Each method logs, then calls its callback when set. Main thread.

#include "ads/TTListenerParams.h"

#include <string>

namespace VeskGames::ad {

class AdLoadListener {
public:
    void onSuccess(const std::string& codeID) const;
    void onError(const std::string& codeID, const std::string& message) const;

    TTListenerParams1 onSuccessListener;
    TTListenerParams2 onErrorListener;
};

} // namespace VeskGames::ad
