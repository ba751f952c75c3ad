#pragma once
// The red-packet check ("look/ad/v2"): whether a red packet waits for the player. The sender
// gives the passed level (-1 for none). Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <cstdint>

namespace vesk {

class CGLookAd : public engine::Record<CGLookAd, CGBase> {
public:
    CGLookAd() { path = "look/ad/v2"; }

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("currentPassedID", currentPassedID);
    }

    std::int32_t currentPassedID = 0;
};

class GCLookAd : public engine::Record<GCLookAd, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("hasRedPacket", hasRedPacket);
    }

    bool hasRedPacket = false;
};

} // namespace vesk
