#pragma once
// A menu's zoom-out opening: after 0.4 s the picture imgzoom grows to 1 over 0.5 s; 0.5 s later
// it hides and this object zooms to 50 over 1 s; 1 s later this object is back at its start
// scale and zoom is hidden. The steps are the timed calls timezoom, timezoom2 and zoomActives,
// run by a task of this component (they stop if it is disabled). Main thread.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tasks/Task.h"

class Menuzoom : public engine::Component {
public:
    engine::ObjectHandle zoom;
    engine::ObjectHandle imgzoom;
    engine::Vector2 vecvt3{1, 1};     // this object's start scale
    engine::Vector2 zoomVet3{1, 1};   // imgzoom's start scale

    void timezoom();
    void timezoom2();
    void zoomActives();

protected:
    void Start() override;

private:
    engine::Task Play();
};
