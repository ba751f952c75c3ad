#pragma once
// Parameters a drawing reads by name, as a shader reads its properties: named floats and
// colours. Shared between the code that animates them and the drawable that uses them. Names
// map to ids once (PropertyToID) so a per-frame update need not compare strings. Main thread.

#include "engine/render/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    static int PropertyToID(std::string_view name);

    void SetFloat(int id, float value) { floats[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const { return GetFloat(PropertyToID(name), fallback); }
    void SetColor(std::string_view name, Color value) { colors[PropertyToID(name)] = value; }
    Color GetColor(std::string_view name, Color fallback = Color{0, 0, 0, 255}) const;

private:
    std::map<int, float> floats;
    std::map<int, Color> colors;
};

} // namespace engine
