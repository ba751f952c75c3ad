#pragma once
// Fixes how the process writes and reads numbers and dates: always the classic "C" culture
// ('.' decimal point, no digit grouping), whatever LANG or LC_ALL say. Call once at start-up,
// on the main thread, before other threads run (changing the C locale is not thread-safe).

namespace engine {

class Culture {
public:
    // Sets the C locale (printf, strtod) and the C++ global locale to classic, and gives the
    // standard streams the classic locale, since they keep the locale they were made with.
    static void UseClassicForProcess();
};

} // namespace engine
