#pragma once
// The base of the optional parameter a window is opened with; shared by the opener, the
// auto-open queue and the window that keeps it.

namespace vesk::uiframework {

class UIOpenWindowParameterBase {
public:
    UIOpenWindowParameterBase() = default;
    UIOpenWindowParameterBase(const UIOpenWindowParameterBase&) = default;
    UIOpenWindowParameterBase& operator=(const UIOpenWindowParameterBase&) = default;
    virtual ~UIOpenWindowParameterBase() = default;
};

} // namespace vesk::uiframework
