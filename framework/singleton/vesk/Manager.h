#pragma once
// A plain process-wide manager: a vesk::Singleton with an Init() for the derived manager to
// fill; nothing in the base calls it.

#include "framework/singleton/vesk/Singleton.h"

namespace vesk {

template <typename T>
class Manager : public Singleton<T> {
public:
    virtual ~Manager() = default;
    virtual void Init() {}
};

} // namespace vesk
