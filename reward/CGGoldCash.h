#pragma once
// The cash-out by gold ("gold/cash") and its reply. The sender fills the payee fields from its
// form; the cash-out option is always the first. Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <cstdint>
#include <string>

namespace vesk {

class CGGoldCash : public engine::Record<CGGoldCash, CGBase> {
public:
    CGGoldCash() { path = "gold/cash"; }

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("cashId", cashId);
        v("account", account);
        v("phoneNumber", phoneNumber);
        v("realName", realName);
    }

    std::int32_t cashId = 1;
    std::string account;
    std::string phoneNumber;
    std::string realName;
};

class GCGoldCash : public engine::Record<GCGoldCash, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("result", result);
        v("isCash", isCash);
        v("surplusCash", surplusCash);
        v("currentGold", currentGold);
        v("uuid", uuid);
        v("TIP", TIP);
    }

    bool result = false;
    bool isCash = false;
    std::int32_t surplusCash = 0;
    std::int32_t currentGold = 0;
    std::string uuid;
    std::string TIP;
};

} // namespace vesk
