#pragma once
// A component that writes every contact callback its object hears into a list of lines such
// as "CollisionEnter ground" or "TriggerExit pot", keeps the last collision it was given, and
// can run an action on each callback (to destroy or switch off things mid-dispatch).

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class ContactJournal : public engine::Component, public engine::ContactListener2D {
public:
    using Action = std::function<void(const std::string& kind, engine::Collider2D& other)>;

    // Lines in call order; a shared journal lets a test see the order across objects.
    explicit ContactJournal(std::vector<std::string>* sharedLines = nullptr) : shared(sharedLines) {}

    std::vector<std::string> lines;
    engine::Collision2D lastCollision;  // its pointers hold during the callback only
    Action action;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override { Note("CollisionEnter", collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { Note("CollisionStay", collision); }
    void OnCollisionExit2D(const engine::Collision2D& collision) override { Note("CollisionExit", collision); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other); }

    // The lines without the stays, which repeat every step while a pair touches.
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> changes;
        for (const std::string& line : lines) {
            if (line.find("Stay") == std::string::npos) changes.push_back(line);
        }
        return changes;
    }

private:
    void Note(const std::string& kind, const engine::Collision2D& collision)
    {
        lastCollision = collision;
        Note(kind, *collision.collider);
    }
    void Note(const std::string& kind, engine::Collider2D& other)
    {
        const std::string line = kind + " " + other.ObjectName();
        lines.push_back(line);
        if (shared) shared->push_back(ObjectName() + ": " + line);
        if (action) action(kind, other);
    }

    std::vector<std::string>* shared;
};

} // namespace testing_support
