#pragma once
// The parameter the sample window is opened with; it carries nothing.

#include "framework/windows/UIOpenWindowParameterBase.h"

namespace vesk::uiframework {

class ExampleOpenParams : public UIOpenWindowParameterBase {};

} // namespace vesk::uiframework
