/*
 * Puts a factory for each listed record type into ReplyTypes, where ReplyDispatcher looks up a
 * queued reply's type name. A type registered neither here nor elsewhere makes Create return null,
 * and its reply is logged and dropped without a callback.
 */
#include "reward/DomesticReplyTypes.h"

#include "reward/CGBubble.h"
#include "reward/CGCash.h"
#include "reward/CGCashRecord.h"
#include "reward/CGCashTrigger.h"
#include "reward/CGGoldCash.h"
#include "reward/CGGoldList.h"
#include "reward/CGInstallReferrer.h"
#include "reward/CGLookAd.h"
#include "reward/GCLogin.h"
#include "reward/ReplyTypes.h"

namespace vesk {

void RegisterDomesticReplyTypes()
{
    ReplyTypes::Register<GCLogin>();
    ReplyTypes::Register<GCBubble>();
    ReplyTypes::Register<GCGoldCash>();
    ReplyTypes::Register<GCCashTrigger>();
    ReplyTypes::Register<GCGoldList>();
    ReplyTypes::Register<GCLookAd>();
    ReplyTypes::Register<GCCash>();
    ReplyTypes::Register<GCCashRecord>();
    ReplyTypes::Register<GCInstallReferrer>();
}

} // namespace vesk
