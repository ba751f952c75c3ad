#pragma once
// The map scene's registration component: while enabled, entering Map clears the last win's
// "Won" mark and entering PlayMenu opens the level panel; the map's start enters Map, and its
// disabling drops the register.
// One per map scene, main thread only.

#include "framework/events/IRelease.h"

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

class RegisterListInMap : public engine::Component {
protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<vesk::uiframework::IRelease>> bindings;
};
