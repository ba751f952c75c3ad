#pragma once
// The trigger at the bottom of the playfield that catches falling balls: each one is destroyed
// for its points (Unbreakable and shells too). Owned by its scene object; main thread only.

#include "engine/physics/ContactListener2D.h"
#include "engine/scene/Component.h"

#include <string>

class Pot : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int FallPoints = 20;  // what a caught ball is worth

    // Authored fields the game does not read.
    int score = 0;
    std::string splashTemplate;
    std::string label;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
