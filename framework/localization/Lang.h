#pragma once
// Texts translated by their own content: JSON "Lang/<language>" (items of key and value, and a
// font path) and "Lang/name/<language>" (language names), language from AppConfig.lang ("cn" or
// "en"). A process-wide plain object created and loaded on first use. Main thread.

#include "framework/singleton/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace VeskGames::i18n {

class Lang : public VeskGames::Singleton::Singleton<Lang> {
public:
    Lang() = default;

    // The text for the key, or the key itself when absent.
    std::string translate(const std::string& key) const;
    const std::vector<std::string>& LangNames() const { return _langNames; }
    const std::string& Language() const { return _language; }

    // Loads the tables of the language given; a missing or bad table is logged and leaves the
    // texts empty, a duplicate key is logged and skipped.
    void Load(const std::string& language);
    // Loads the tables of AppConfig.lang ("en" without a configuration).
    void Init() override;

    std::string Font;   // the font resource path named by the table ("" for the default)

private:
    std::map<std::string, std::string> localizedText;
    std::vector<std::string> _langNames;
    std::string _language;
};

} // namespace VeskGames::i18n
