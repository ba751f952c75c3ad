#include "reward/CGInstallReferrer.h"

#include "engine/prefs/Prefs.h"

namespace vesk {

// A path of its own, so the report is not posted to the bare base URL.
CGInstallReferrer::CGInstallReferrer() : InstallReferrer(engine::Prefs::GetString(INSTALL_REFERRER_KEY, ""))
{
    path = "install/referrer";
}

} // namespace vesk
