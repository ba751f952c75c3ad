/*
 * Turns an eased share into a value and writes it through accessors, as a blend between two ends,
 * a fading swing or a place on a path. Prepare runs when the tween is made, Capture must run
 * before the first Apply, and Apply then works from the captured values, not from what it wrote
 * last. Steps can therefore repeat or run backwards without drifting. The small overloads for
 * floats, vectors and colours let one template serve all three.
 */
#include "engine/tween/TweenTrack.h"

#include "engine/tween/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Blends written so that a share of exactly 0 or 1 gives the end value itself, bit for bit.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

float Change(float from, float to) { return to - from; }
Vector2 Change(Vector2 from, Vector2 to) { return to - from; }
float Advanced(float value, float change, std::int64_t times) { return value + change * static_cast<float>(times); }
Vector2 Advanced(Vector2 value, Vector2 change, std::int64_t times) { return value + change * static_cast<float>(times); }
// Colours do not accumulate: an incremental colour loop repeats.
Color Change(Color, Color) { return {}; }
Color Advanced(Color value, Color, std::int64_t) { return value; }

float Offset(float value, float by) { return value + by; }
Vector2 Offset(Vector2 value, Vector2 by) { return value + by; }
// "By" on a colour adds channel-wise, clamped.
Color Offset(Color value, Color by)
{
    // The sum is made in int, so 200 + 100 is clamped to 255 instead of wrapping to 44.
    const auto add = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::min(255, a + b)); };
    return {add(value.r, by.r), add(value.g, by.g), add(value.b, by.b), add(value.a, by.a)};
}

template <typename Value>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Accessor<Value> accessor, Value given, ValueMode valueMode)
        : access(std::move(accessor)), value(given), mode(valueMode) {}

    void Prepare() override
    {
        if (mode != ValueMode::From) return;
        // The current value becomes the end, so it must be read before the set below overwrites
        // it.
        to = access.get();
        from = value;
        access.set(from);
    }
    void Capture() override
    {
        // Going on would read back the start value written by Prepare and use the given value as
        // the end too, so nothing would move.
        if (mode == ValueMode::From) return;  // both ends were fixed when it was made
        from = access.get();
        // By is measured from the value just read: a start of 3 and a given 2 end at 5.
        to = mode == ValueMode::By ? Offset(from, value) : value;
    }
    void Apply(float eased, std::int64_t increments) override
    {
        if (increments == 0) {
            access.set(Mix(from, to, eased));
            return;
        }
        const auto change = Change(from, to);
        // Both ends move by the same whole changes, so each cycle starts where the last ended.
        // From 0 to 10 with 2 increments runs from 20 to 30, and a share of 0.5 gives 25.
        access.set(Mix(Advanced(from, change, increments), Advanced(to, change, increments), eased));
    }

private:
    Accessor<Value> access;
    Value value;
    ValueMode mode;
    Value from{};
    Value to{};
};

template <typename Value>
class PunchTrack final : public TweenTrack {
public:
    PunchTrack(Accessor<Value> accessor, Value swing, const PunchDef& def)
        : access(std::move(accessor)), amount(swing), punch(def) {}

    void Capture() override { start = access.get(); }
    // Shares at or beyond either end write the captured start itself, so the value returns exactly
    // and an overshooting ease adds nothing.
    void Apply(float eased, std::int64_t) override
    {
        // Loops of a punch repeat it from the same start.
        access.set(eased >= 1 || eased <= 0 ? start : start + amount * PunchShape(eased, punch));
    }

private:
    Accessor<Value> access;
    Value amount;
    PunchDef punch;
    Value start{};
};

class PathTrack final : public TweenTrack {
public:
    PathTrack(Accessor<Vector2> accessor, PathDef def) : access(std::move(accessor)), pathDef(std::move(def)) {}

    void Capture() override
    {
        std::vector<Vector2> points;
        points.reserve(pathDef.waypoints.size() + 1);
        // The object's own position comes first, so the path begins where the object is.
        points.push_back(access.get());
        points.insert(points.end(), pathDef.waypoints.begin(), pathDef.waypoints.end());
        path = WaypointPath(points, pathDef.kind, pathDef.constantSpeed, pathDef.resolution);
        // The path has been built, so the list is released. A second Capture would find only the
        // start point, so it must run once.
        pathDef.waypoints.clear();
        pathDef.waypoints.shrink_to_fit();
    }
    void Apply(float eased, std::int64_t increments) override
    {
        Vector2 at = path.Evaluate(eased);
        // back() and front() need a point to exist. The shift is the distance from first to last
        // point: a path from (0, 0) to (100, 0) moves by (200, 0) at 2 increments, while a closed
        // path repeats in place.
        if (increments != 0 && !path.Points().empty()) {
            at += (path.Points().back() - path.Points().front()) * static_cast<float>(increments);
        }
        access.set(at);
    }

private:
    Accessor<Vector2> access;
    PathDef pathDef;
    WaypointPath path;
};

} // namespace

// A sine gives one half wave per swing, and a straight fade weakens it. With vibrato 2 and
// elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75 gives -0.5 * 0.25 = -0.125.
float PunchShape(float t, const PunchDef& punch)
{
    if (t <= 0 || t >= 1) return 0;
    constexpr float Pi = 3.14159265358979323846f;
    // Zero swings would give a flat line and a negative count would turn the first swing round, so
    // at least 1 is used.
    const float swings = static_cast<float>(std::max(1, punch.vibrato));
    float wave = std::sin(Pi * swings * t);
    // Only swings past the start value are scaled.
    if (wave < 0) wave *= std::clamp(punch.elasticity, 0.0f, 1.0f);
    return wave * (1 - t);
}

std::unique_ptr<TweenTrack> MakeValueTrack(Accessor<float> access, float value, ValueMode mode)
{
    return std::make_unique<ValueTrack<float>>(std::move(access), value, mode);
}

std::unique_ptr<TweenTrack> MakeValueTrack(Accessor<Vector2> access, Vector2 value, ValueMode mode)
{
    return std::make_unique<ValueTrack<Vector2>>(std::move(access), value, mode);
}

std::unique_ptr<TweenTrack> MakeValueTrack(Accessor<Color> access, Color value, ValueMode mode)
{
    return std::make_unique<ValueTrack<Color>>(std::move(access), value, mode);
}

std::unique_ptr<TweenTrack> MakePunchTrack(Accessor<float> access, float amount, const PunchDef& punch)
{
    return std::make_unique<PunchTrack<float>>(std::move(access), amount, punch);
}

std::unique_ptr<TweenTrack> MakePunchTrack(Accessor<Vector2> access, Vector2 amount, const PunchDef& punch)
{
    return std::make_unique<PunchTrack<Vector2>>(std::move(access), amount, punch);
}

// The track takes its own copy of the path, so clearing its waypoints later leaves the caller's
// untouched.
std::unique_ptr<TweenTrack> MakePathTrack(Accessor<Vector2> access, const PathDef& path)
{
    return std::make_unique<PathTrack>(std::move(access), path);
}

} // namespace engine
