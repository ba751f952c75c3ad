#pragma once
// One row of the screen table: the template a screen is made from and the canvas it is placed
// under. A plain record.

#include <string>
#include <utility>

namespace Zelvor2::FrameWorks {

struct UiParam {
    UiParam(std::string templatesPath, std::string canvasPath)
        : TemplatesPath(std::move(templatesPath)), CanvasPath(std::move(canvasPath))
    {
    }

    bool CoverMap = true;       // authored on every row; nothing reads it
    std::string TemplatesPath;  // template path of the screen
    std::string CanvasPath;     // name, or slash-separated path, of the canvas object
};

} // namespace Zelvor2::FrameWorks
