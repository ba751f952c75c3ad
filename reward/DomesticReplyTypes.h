#pragma once
// Registers the reply records of the domestic protocol (and the login reply both modules share)
// with ReplyTypes, so a queued reply is decoded by its type name. Call once at start-up, or in
// a test, on the main thread; calling again changes nothing.

namespace vesk {

void RegisterDomesticReplyTypes();

} // namespace vesk
