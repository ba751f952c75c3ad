#pragma once
// The last cash-out ("cash/record/v2"), its reply, and CashRecord, the form in which the
// domestic manager keeps it for display (never sent). Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <cstdint>
#include <string>

namespace vesk {

class CGCashRecord : public engine::Record<CGCashRecord, CGBase> {
public:
    CGCashRecord() { path = "cash/record/v2"; }

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
    }
};

class GCCashRecord : public engine::Record<GCCashRecord, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("uuid", uuid);
        v("cashNum", cashNum);
        v("createTime", createTime);
    }

    std::string uuid;
    std::int32_t cashNum = 0;
    std::string createTime;  // Unix milliseconds as decimal text
};

struct CashRecord {
    std::string cashID;
    std::string cashDate;
    std::int32_t cashNum = 0;
};

} // namespace vesk
