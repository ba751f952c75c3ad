/*
 * Counts frames in Update against a real-time mark set in Start, and begins a new count after each
 * reading.
 */
#include "framework/ui/FpsDisplay.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

#include <string>

void FpsDisplay::Awake()
{
    text = Object().GetComponent<engine::Text>();
}

void FpsDisplay::Start()
{
    lastInterval = engine::Time::RealtimeSinceStartup();
    frames = 0;
}

void FpsDisplay::Update()
{
    ++frames;
    const double now = engine::Time::RealtimeSinceStartup();
    if (now <= lastInterval + updateInterval) return;
    // Divides by the time really elapsed: 31 frames over 0.52 s give 59.6, shown as 59.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
    if (engine::Text* label = text.Get()) label->text = "FPS：" + std::to_string(static_cast<int>(fps));
}
