#pragma once
// The 32 physics layers of one PhysicsWorld: their authored names and which pairs of layers
// collide. Owned by the PhysicsWorld; main thread only. Matrix changes apply from the next step.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
inline constexpr int LayerCount = 32;

class PhysicsLayers {
public:
    // "Default" names layer 0; every other layer starts unnamed. Every pair collides.
    PhysicsLayers();

    static constexpr LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }

    // Names. A name is used by one layer at most; NameToLayer gives -1 for an unknown name.
    std::string_view LayerToName(int layer) const;  // empty when unnamed or out of range
    int NameToLayer(std::string_view name) const;
    // The mask of the named layers; an unknown name adds nothing (and is logged).
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    // The collision matrix, symmetric.
    bool GetLayerCollision(int a, int b) const;
    LayerMask CollisionMask(int layer) const;  // every layer that collides with it
    // Bumps with every change of the matrix, so the physics knows to filter its contacts again.
    std::uint64_t Revision() const { return revision; }

    // An empty name leaves the layer unnamed. False (logged) when another layer has the name.
    [[nodiscard]] bool SetLayerName(int layer, std::string name);
    void SetLayerCollision(int a, int b, bool collide);

private:
    std::array<std::string, LayerCount> names;
    std::array<LayerMask, LayerCount> collides;
    std::uint64_t revision = 0;
};

} // namespace engine
