#pragma once
// The gold list request ("gold/list"): the stored gold (read when the record is made) and the
// count the sender used; the reply gives the server's gold and the amounts to hand out.
// Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <cstdint>
#include <vector>

namespace vesk {

class CGGoldList : public engine::Record<CGGoldList, CGBase> {
public:
    CGGoldList();
    explicit CGGoldList(std::int32_t useCount);

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("currentGold", currentGold);
        v("useCount", useCount);
    }

    std::int64_t currentGold = 0;
    std::int32_t useCount = 0;
};

class GCGoldList : public engine::Record<GCGoldList, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("currentGold", currentGold);
        v("goldList", goldList);
    }

    std::int32_t currentGold = 0;
    std::vector<std::int32_t> goldList;
};

} // namespace vesk
