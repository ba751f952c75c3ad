#include "engine/core/Log.h"

int main()
{
    engine::LogInfo("bubbles");
    return 0;
}
