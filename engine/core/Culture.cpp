/*
 * The C and C++ libraries hold separate locale settings and each standard stream its own, so all
 * are set explicitly and numbers look alike through every route.
 */
#include "engine/core/Culture.h"

#include <clocale>
#include <iostream>
#include <locale>

namespace engine {

void Culture::UseClassicForProcess()
{
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    const std::locale classic = std::locale::classic();
    std::cout.imbue(classic);
    std::cerr.imbue(classic);
    std::clog.imbue(classic);
    std::cin.imbue(classic);
    std::wcout.imbue(classic);
    std::wcerr.imbue(classic);
    std::wclog.imbue(classic);
    std::wcin.imbue(classic);
}

} // namespace engine
