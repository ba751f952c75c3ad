#pragma once
// The bubble reward claim ("bubble/receive") and its reply: the gold after the claim, the
// bubbles left and the gold the bubble gave. Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <cstdint>

namespace vesk {

class CGBubble : public engine::Record<CGBubble, CGBase> {
public:
    CGBubble() { path = "bubble/receive"; }

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
    }
};

class GCBubble : public engine::Record<GCBubble, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("currentGold", currentGold);
        v("surplusBubbleCount", surplusBubbleCount);
        v("gold", gold);
    }

    std::int32_t currentGold = 0;
    std::int32_t surplusBubbleCount = 0;
    std::int32_t gold = 0;
};

} // namespace vesk
