#pragma once
// A small companion of the start-up for a home screen: shows its switch object while the
// reward economy stays closed, and opens the map when it opens.

#include "framework/singleton/SingletonComponent.h"

#include "engine/scene/ObjectHandle.h"

class HomeSwitch : public VeskGames::Singleton::SingletonComponent<HomeSwitch> {
public:
    engine::ObjectHandle Switch;

    void ConfigLoadingHandler(bool _openRed);
};
