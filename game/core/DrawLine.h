#pragma once
// The aiming line of the game scene: while the pointer is held on the playfield it computes, per
// aiming ray, where the loaded ball goes (first contact, rebound off a side wall, the grid ball
// met, the top cell reserved) into the controller's per-ray records, and lays dotted paths
// along it. One per game scene, owned by its object; main thread only, every frame.
#include "engine/core/Vector2.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/ObjectHandle.h"

#include <array>

class mainscript;

class DrawLine : public engine::Component {
public:
    static constexpr int Rays = 3;          // ray 0 the shot, rays 1 and 2 a TRIPLE's extra balls
    static constexpr int FirstDots = 15;
    static constexpr int ContinuationDots = 25;
    static constexpr float FirstSpacing = 1 / 1.5f;
    static constexpr float ContinuationSpacing = 0.5f;
    static constexpr float TripleSpread = 1.5f;  // the extra rays aim this far right and left
    static constexpr float CastLength = 100;

    // The line of the running scene; nullptr when there is none.
    [[nodiscard]] static DrawLine* Instance() { return instance.Get(); }

    // p0 the launcher, p1 the first contact, p2 the end of the continuation (of the last ray).
    static inline std::array<engine::Vector2, 3> waypoints{};

    // Computes ray i towards the world point: clears its records, fills them and places its dots.
    void Draw(engine::Vector2 worldPoint, int i);
    // Places and colours the dots of ray i along the current waypoints.
    void GeneratePositionsPoints(int i);
    void HidePoints(int i);
    void HideAllPoints();
    // Dots of the continuation: 3, or all 25 while the aim boost is active.
    [[nodiscard]] int GetAimPoints() const;
    // Reserves for ray i the first free top cell on the line from `from` to `to` that no other
    // ray holds; none when there is no such cell.
    void GetReversSquare(engine::Vector2 from, engine::Vector2 to, int i);

    // The waypoints ray i was last computed with.
    [[nodiscard]] const std::array<engine::Vector2, 3>& RayWaypoints(int i) const { return rayWaypoints.at(static_cast<std::size_t>(i)); }
    // The dot objects of ray i: first segment and continuation.
    [[nodiscard]] const std::array<engine::ObjectHandle, FirstDots>& FirstSegment(int i) const { return pointers.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] const std::array<engine::ObjectHandle, ContinuationDots>& Continuation(int i) const { return pointers2.at(static_cast<std::size_t>(i)); }

    // Whether the latest press began on the playfield (not over a button): only such a press
    // aims, and only its release may fire. Holds through the release frame.
    [[nodiscard]] bool PressStartedAiming() const;

    bool draw = false;
    engine::Color _col = engine::Color::White();
    engine::Sprite dotSprite;  // the picture of one dot; none: dots without a picture
    float dotScale = 0.18f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::ComponentHandle<DrawLine> instance;

    void GeneratePoints(int i);
    void HandlePointer(mainscript& controller);
    // Casts from p0 along the direction and fills the records and waypoints of ray i.
    void Trace(mainscript& controller, engine::Vector2 direction, int i);

    std::array<std::array<engine::ObjectHandle, FirstDots>, Rays> pointers;
    std::array<std::array<engine::ObjectHandle, ContinuationDots>, Rays> pointers2;
    std::array<std::array<engine::Vector2, 3>, Rays> rayWaypoints{};
    engine::Vector2 _lastMousePos{1e9f, 1e9f};
    bool _startAnim = false;
    bool pressAims = false;
};
