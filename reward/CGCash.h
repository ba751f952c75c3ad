#pragma once
// Opening a red packet ("cash/v2"); the reply gives the amount opened and the new balance.
// Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

namespace vesk {

class CGCash : public engine::Record<CGCash, CGBase> {
public:
    CGCash() { path = "cash/v2"; }

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
    }
};

class GCCash : public engine::Record<GCCash, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("redMoney", redMoney);
        v("sumCash", sumCash);
        v("hasRedPacket", hasRedPacket);
        v("isIndulge", isIndulge);
    }

    float redMoney = 0;  // the amount opened
    float sumCash = 0;   // the balance after it
    bool hasRedPacket = false;
    bool isIndulge = false;
};

} // namespace vesk
