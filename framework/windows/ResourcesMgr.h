#pragma once
// Finds a window's template among the registered templates: the name under each resource path
// prefix in the order they were added ("UI/" once the reward modules start). A window-framework
// singleton under the "UIFramework" root; main thread.

#include "framework/singleton/vesk/uiframework/ComponentSingleton.h"

#include <functional>
#include <string>
#include <vector>

namespace vesk::uiframework {

class ResourcesMgr : public ComponentSingleton<ResourcesMgr> {
public:
    const std::vector<std::string>& LoadExtraPaths() const { return loadExtraPath; }

    // Appends a prefix unless an equal one is there already.
    void SetLoadExtraPath(const std::string& path);
    // Hands the path of the first template found (prefix + assetName) to the callback, at once.
    // False, logged with the name and every prefix tried, when there is none; the callback is
    // then not called.
    [[nodiscard]] bool LoadAsset(const std::string& assetName,
                                 const std::function<void(const std::string& templatePath)>& callback) const;

private:
    std::vector<std::string> loadExtraPath;
};

} // namespace vesk::uiframework
