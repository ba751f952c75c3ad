#pragma once
// The install referrer report, sent once the domestic manager has a player id: the store's
// referrer text as the referrer plug-in kept it. Its reply carries nothing the client reads.
// Plain records; main thread.

#include "reward/CGBase.h"
#include "reward/GCBase.h"

#include <string>

namespace vesk {

class CGInstallReferrer : public engine::Record<CGInstallReferrer, CGBase> {
public:
    // Where the referrer plug-in keeps the referrer text; the login reads it too.
    static constexpr const char* INSTALL_REFERRER_KEY = "INSTALL_REFERRER_KEY";

    CGInstallReferrer();

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("InstallReferrer", InstallReferrer);
    }

    std::string InstallReferrer;
};

// An answer to the report decodes into this, so it is not taken for an undecodable reply.
class GCInstallReferrer : public engine::Record<GCInstallReferrer, GCBase> {
public:
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
    }
};

} // namespace vesk
