/*
 * Counts frames from Start and divides by the real time elapsed: 13 frames over 0.21 s store about
 * 61.9.
 */
#include "framework/ui/ShowFps.h"

#include "engine/scene/Time.h"

void ShowFps::Start()
{
    f_LastInterval = engine::Time::RealtimeSinceStartup();
    i_Frames = 0;
}

void ShowFps::Update()
{
    ++i_Frames;
    const double now = engine::Time::RealtimeSinceStartup();
    if (now <= f_LastInterval + f_UpdateInterval) return;
    f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = now;
}
