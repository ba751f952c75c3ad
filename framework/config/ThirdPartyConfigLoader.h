#pragma once
// A second source of the configuration document, consulted when the document allows it.

#include "engine/tasks/Task.h"

#include <string>

namespace VeskGames::Config {

class ThirdPartyConfigLoader {
public:
    virtual ~ThirdPartyConfigLoader() = default;
    // The document text it obtained ("" when none).
    virtual std::string getConfig() = 0;
    // Obtains it, given the first document's text; gives up after timeout seconds.
    virtual engine::Task loadConfig(std::string text, float timeout) = 0;
};

} // namespace VeskGames::Config
