#pragma once
// Names of the framework's window templates (found under the resource prefixes).

#include <string_view>

namespace vesk::uiframework {

struct UIConst {
    static constexpr std::string_view ExampleWindow = "ExampleWindow";
};

} // namespace vesk::uiframework
