/*
 * Keeps a name and a collision row for each layer, a row being a mask whose bit n is set when the
 * layer collides with layer n. Name lookups scan in layer order, and GetMask builds on them. The
 * setters guard two rules: names stay unique, and the matrix stays symmetric because both rows are
 * written together. A real change to the matrix raises the revision, which PhysicsWorld compares
 * before each step.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount; }
} // namespace

PhysicsLayers::PhysicsLayers()
{
    names[0] = "Default";
    collides.fill(AllLayers);
}

std::string_view PhysicsLayers::LayerToName(int layer) const
{
    return IsLayer(layer) ? std::string_view(names[static_cast<std::size_t>(layer)]) : std::string_view();
}

int PhysicsLayers::NameToLayer(std::string_view name) const
{
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them, and SetLayerName could not clear a second layer.
    if (name.empty()) return -1;
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> layerNames) const
{
    LayerMask mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            LogWarning("no physics layer is named \"", name, "\"; the mask leaves it out");
            continue;
        }
        mask |= MaskOf(layer);
    }
    return mask;
}

bool PhysicsLayers::GetLayerCollision(int a, int b) const
{
    BUBBLES_ASSERT(IsLayer(a) && IsLayer(b));
    return (collides[static_cast<std::size_t>(a)] & MaskOf(b)) != 0;
}

LayerMask PhysicsLayers::CollisionMask(int layer) const
{
    BUBBLES_ASSERT(IsLayer(layer));
    return collides[static_cast<std::size_t>(layer)];
}

bool PhysicsLayers::SetLayerName(int layer, std::string name)
{
    BUBBLES_ASSERT(IsLayer(layer));
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        LogError("physics layer ", layer, " cannot be named \"", name, "\": layer ", holder, " has that name");
        return false;
    }
    names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide)
{
    BUBBLES_ASSERT(IsLayer(a) && IsLayer(b));
    if (GetLayerCollision(a, b) == collide) return;
    auto& rowA = collides[static_cast<std::size_t>(a)];
    auto& rowB = collides[static_cast<std::size_t>(b)];
    if (collide) {
        rowA |= MaskOf(b);
        rowB |= MaskOf(a);
    } else {
        // For layers 2 and 5, row 2 loses bit 5 (0x20) and row 5 loses bit 2 (0x04).
        rowA &= ~MaskOf(b);
        rowB &= ~MaskOf(a);
    }
    ++revision;
}

} // namespace engine
