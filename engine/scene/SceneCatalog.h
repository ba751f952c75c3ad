#pragma once
// The scenes and object templates a program can load, registered by name (scenes) or by
// resource path (templates) as builder functions that create the objects.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class World;

using SceneBuilder = std::function<void(World& world)>;
using TemplateBuilder = std::function<void(SceneObject& root)>;

template <typename Builder>
class BuilderCatalog {
public:
    void Register(std::string key, Builder builder) { builders[std::move(key)] = std::move(builder); }
    bool Has(std::string_view key) const { return builders.find(key) != builders.end(); }
    const Builder* Find(std::string_view key) const
    {
        auto found = builders.find(key);
        return found == builders.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Builder, std::less<>> builders;
};

using SceneCatalog = BuilderCatalog<SceneBuilder>;
using TemplateCatalog = BuilderCatalog<TemplateBuilder>;

} // namespace engine
