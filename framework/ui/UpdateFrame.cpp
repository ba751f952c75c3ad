/*
 * Hands the frame rate held by the component to the application.
 */
#include "framework/ui/UpdateFrame.h"

#include "engine/core/Application.h"

void UpdateFrame::Awake()
{
    engine::Application::SetTargetFrameRate(targetFrameRate);
}
