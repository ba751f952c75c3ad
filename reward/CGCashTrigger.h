#pragma once
// The cash-out of money ("cash/trigger/v2") and its reply. The sender gives the amount and the
// payee fields. Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <string>

namespace vesk {

class CGCashTrigger : public engine::Record<CGCashTrigger, CGBase> {
public:
    CGCashTrigger() { path = "cash/trigger/v2"; }

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("cashNum", cashNum);
        v("aliPayAccount", aliPayAccount);
        v("phoneNumber", phoneNumber);
        v("realName", realName);
    }

    float cashNum = 0;  // the amount, in currency units
    std::string aliPayAccount;
    std::string phoneNumber;
    std::string realName;
};

class GCCashTrigger : public engine::Record<GCCashTrigger, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("isCash", isCash);
        v("surplusCash", surplusCash);
        v("uuid", uuid);
        v("TIP", TIP);
    }

    bool isCash = false;
    float surplusCash = 0;
    std::string uuid;
    std::string TIP;
};

} // namespace vesk
