/*
 * Turns a falling ball that enters the trigger into points and destroys it.
 */
#include "game/core/Pot.h"

#include "game/core/Ball.h"
#include "game/core/mainscript.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

void Pot::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::SceneObject& caught = other.Object();
    // The text may stand anywhere in the name; other objects pass through.
    if (caught.Name().find("ball") == std::string::npos) return;
    Ball* ball = caught.GetComponent<Ball>();
    // Balls still in flight or resting are left alone; only falling ones count.
    if (!ball || !ball->falling) return;
    if (mainscript::Hooks.playClip) mainscript::Hooks.playClip("bubble_cannon", 0);
    // The stored power-up only: a caught ball fires nothing and keeps its look.
    ball->powerUp = Powerups::NONE;
    ball->index = FallPoints;
    ball->Destroy(true);
    if (engine::Rigidbody2D* body = caught.GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}
