#pragma once
// Base of every reply record of the reward server. Derived replies are engine::Record<Reply, GCBase>
// whose Fields() name the reply's JSON keys; ReplyTypes makes them by their type name.

#include "reward/Message.h"

#include "engine/json/JsonRecord.h"

namespace vesk {

class GCBase : public engine::JsonRecord {
public:
    ~GCBase() override = default;

    // The base writes and reads nothing; derived Fields() call this first like every chain.
    template <class V>
    void Fields(V&) {}

private:
    Message message;  // kept for the record's shape; never filled from the reply
};

} // namespace vesk
