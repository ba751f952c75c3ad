#pragma once
// An empty marker: the object that carries it (a ball or an effect) is still being destroyed,
// and WaitWhileDestroy waits for it. Owned by that object; main thread only.

#include "engine/scene/Component.h"

class WaitForDestroyComponent : public engine::Component {};
