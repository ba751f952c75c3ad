/*
 * Turns an asset name into a registered template's path by plain joining, so a prefix must bring
 * its own slash: "UI/" and "ExampleWindow" give "UI/ExampleWindow". The earliest added prefix that
 * fits wins, and with no prefix added nothing is found.
 */
#include "framework/windows/ResourcesMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace vesk::uiframework {

void ResourcesMgr::SetLoadExtraPath(const std::string& path)
{
    if (std::find(loadExtraPath.begin(), loadExtraPath.end(), path) == loadExtraPath.end()) {
        loadExtraPath.push_back(path);
    }
}

bool ResourcesMgr::LoadAsset(const std::string& assetName,
                             const std::function<void(const std::string& templatePath)>& callback) const
{
    const engine::TemplateCatalog& templates = GetWorld().Templates();
    for (const std::string& prefix : loadExtraPath) {
        const std::string path = prefix + assetName;
        if (!templates.Has(path)) continue;
        // The callback may be empty; the call then only tells whether a template exists.
        if (callback) callback(path);
        return true;
    }
    std::string tried;
    for (const std::string& prefix : loadExtraPath) tried += (tried.empty() ? "\"" : ", \"") + prefix + "\"";
    engine::LogError("no template '", assetName, "' under the resource prefixes [", tried, "]");
    return false;
}

} // namespace vesk::uiframework
