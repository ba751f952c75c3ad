#pragma once
// One mapping of the game configuration's "tipPositions": a position name of the game and the
// tip plug-in's name for it. A value record.

#include <string>

namespace NewLogic::Config {

struct TipPosition {
    std::string veskPos;
    std::string tipPos;

    template <class V>
    void Fields(V& v)
    {
        v("veskPos", veskPos);
        v("tipPos", tipPos);
    }
};

} // namespace NewLogic::Config
