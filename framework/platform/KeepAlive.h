#pragma once
// The texts of the keep-alive notification, as GamePlugin::initSp hands them to the plug-in:
// title, content line, the two button captions and the icon id. A plain value.

#include <string>

namespace Frameworks::VeskGames::Scripts::Utils {

struct KeepAlive {
    std::string titleStr;
    std::string contentStr;
    std::string okBtnStr;
    std::string closeBtnStr;
    std::string iconId;
};

} // namespace Frameworks::VeskGames::Scripts::Utils
