/*
 * Start records the scales and launches Play, which calls the three steps in order with waits
 * between them. A step whose picture is gone skips it, and the sequence carries on.
 */
#include "framework/ui/Menuzoom.h"

#include "engine/scene/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenRunner.h"

void Menuzoom::Start()
{
    // Must be read before Play starts, since timezoom2 overwrites the scale that zoomActives
    // restores from here.
    vecvt3 = Object().LocalScale();
    if (engine::SceneObject* picture = imgzoom.Get()) zoomVet3 = picture->LocalScale();
    StartTask(Play());
}

engine::Task Menuzoom::Play()
{
    co_await engine::WaitSeconds(0.4);
    timezoom();
    co_await engine::WaitSeconds(0.5);
    timezoom2();
    co_await engine::WaitSeconds(1.0);
    zoomActives();
}

void Menuzoom::timezoom()
{
    if (engine::SceneObject* picture = imgzoom.Get()) {
        engine::TweenRunner::Of(GetWorld()).Scale(*picture, 1.0f, {.duration = 0.5f});
    }
}

void Menuzoom::timezoom2()
{
    if (engine::SceneObject* picture = imgzoom.Get()) picture->SetActive(false);
    engine::TweenRunner::Of(GetWorld()).Scale(Object(), engine::Vector2{50, 50}, {.duration = 1.0f});
}

void Menuzoom::zoomActives()
{
    // The zoom lasts as long as the wait before this step, so it is killed first; a last tween
    // step could otherwise overwrite the restored scale.
    engine::TweenRunner::Of(GetWorld()).KillTweensOf(Object());
    Object().SetLocalScale(vecvt3);
    if (engine::SceneObject* zoomed = zoom.Get()) zoomed->SetActive(false);
}
