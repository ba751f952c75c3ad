#pragma once
// One cell of the playfield lattice (or one launcher slot): its lattice position, the shift of
// its row, its collider and the ball resting on it. Owned by its cell object; the builder keeps
// handles to every cell. Main thread only.

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/ObjectHandle.h"

#include <memory>
#include <string>

class Ball;
class BoxAction;

class Square : public engine::Component {
public:
    // True while a ball moves between launcher slots; the slots do not react meanwhile.
    static inline bool waitForAnim = false;
    // Whether the launcher slots refill and release on their own; stages that place every
    // launcher ball by hand switch it off.
    static inline bool slotsEnabled = true;

    [[nodiscard]] Ball* Busy() const;
    // Takes the ball as occupant (nullptr empties the cell). Unless the ball asks for no
    // sorting, the ball is linked to this cell and fits its collider to it.
    void SetBusy(Ball* ball);

    Square();
    ~Square() override;
    // Switches on the box colliders of the cells one step around this one (a flying ball looks
    // for its cell among them).
    void EnableMeshesAround();
    // Shows the aim-boost marker on the catapult while the aim boost is active.
    void CheckAimBoost();
    [[nodiscard]] BoxAction* SlotBehaviour() const { return _boxAction.get(); }

    engine::ComponentHandle<Ball> busy;
    float offset = 0;  // 0 on even rows, 0.33 on odd rows
    engine::ObjectHandle boxFirst;
    engine::ObjectHandle boxSecond;
    int row = 0;
    int col = 0;
    engine::ObjectHandle aim_boost_effect;
    engine::ComponentHandle<engine::BoxCollider2D> boxCollider;
    std::string _thisName;

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<BoxAction> _boxAction;  // launcher slots only
};
