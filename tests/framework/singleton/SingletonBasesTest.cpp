/*
 * Exercises several singleton bases through small sample types, which count their initialisation
 * hooks or carry a value that shows whether an object is old or new. The component bases live in a
 * World and differ in how they treat duplicates, what they name the objects they create and what
 * happens at quit. The plain bases need no world and are checked for a single initialisation and
 * for replacement after release. Removal of components takes effect over world steps, so the tests
 * step before they look again.
 */
#include "framework/singleton/ComponentSington.h"
#include "framework/singleton/SingleInstance.h"
#include "framework/singleton/Singleton.h"
#include "framework/singleton/SingletonComponent.h"
#include "framework/singleton/vesk/GlobalObject.h"
#include "framework/singleton/vesk/Manager.h"
#include "framework/singleton/vesk/SingletonComponent.h"
#include "framework/singleton/vesk/uiframework/ComponentSingleton.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

using engine::World;
using testing_support::LogCapture;

constexpr double Frame = 1.0 / 60.0;

namespace sample {

// The count tells whether the hook ran for the surviving copy, and how often.
struct AudioHub : VeskGames::Singleton::SingletonComponent<AudioHub> {
    int awakeValidlyRuns = 0;
    void AwakeValidly() override { ++awakeValidlyRuns; }
};

struct Timers : ComponentSington<Timers> {
    int initRuns = 0;
    int value = 0;
    void Init() override { ++initRuns; }
};

struct WindowHub : vesk::uiframework::ComponentSingleton<WindowHub> {
    int initRuns = 0;
    void Init() override { ++initRuns; }
};

struct Ads : vesk::SingletonComponent<Ads> {};

struct Language : vesk::GlobalObject<Language> {};

struct Strings : VeskGames::Singleton::Singleton<Strings> {
    int initRuns = 0;
    void Init() override { ++initRuns; }
};

struct Network : vesk::Manager<Network> {
    int value = 0;
};

// Has no base class: SingleInstance supplies the shared object from outside, so an ordinary struct
// will do.
struct Table {
    int value = 0;
};

} // namespace sample

// The first copy must outlive its scene, and a copy arriving with a later scene must give way to
// it.
TEST(SingletonComponentTest, FindsTheSceneCopyAndDropsALaterDuplicate)
{
    World world;
    world.Scenes().Register("first", [](World& w) { w.CreateObject("Audio").AddComponent<sample::AudioHub>(); });
    world.Scenes().Register("second", [](World& w) { w.CreateObject("Audio again").AddComponent<sample::AudioHub>(); });
    world.LoadScene("first");
    world.Step(Frame);
    sample::AudioHub* hub = sample::AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Object().Name(), "Audio");
    EXPECT_EQ(hub->awakeValidlyRuns, 1);
    // Being moved to the persistent scene is what lets the hub survive the load of the second
    // scene.
    EXPECT_TRUE(hub->Object().GetScene()->IsPersistent());

    world.LoadScene("second");
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(sample::AudioHub::Instance(), hub);
    engine::SceneObject* duplicate = world.Find("Audio again");
    ASSERT_NE(duplicate, nullptr) << "the duplicate removes its component, not its object";
    EXPECT_EQ(duplicate->GetComponent<sample::AudioHub>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<sample::AudioHub>().size(), 1u);
}

// No scene provides a copy here, so Instance() has to create the object itself and log that it
// did.
TEST(SingletonComponentTest, CreatesAnObjectNamedAfterTheType)
{
    LogCapture log;
    World world;
    sample::AudioHub* hub = sample::AudioHub::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Object().Name(), "AudioHub");
    EXPECT_TRUE(log.Contains("Create singleton object: AudioHub"));
    EXPECT_TRUE(sample::AudioHub::IsInstantiated());
    EXPECT_EQ(sample::AudioHub::Instance(), hub);
}

TEST(ComponentSingtonTest, SameObjectUntilDisposed)
{
    World world;
    sample::Timers* first = sample::Timers::Instance();
    // Marks this object: a later instance that reads 0 cannot be the same one.
    first->value = 5;
    EXPECT_EQ(sample::Timers::Instance(), first);
    EXPECT_EQ(first->initRuns, 1);
    EXPECT_EQ(first->Object().Name(), "sample.Timers");
    ASSERT_NE(first->Object().Parent(), nullptr);
    EXPECT_EQ(first->Object().Parent()->Name(), "MonoSington");

    first->Dispose();
    // Lets the disposal take effect before Instance() is asked again; first must not be used from
    // here on.
    world.Step(Frame);
    sample::Timers* second = sample::Timers::Instance();
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(second->initRuns, 1);
    EXPECT_EQ(world.FindObjectsOfType<sample::Timers>().size(), 1u);
}

TEST(ComponentSingletonTest, DuplicateRemovesItselfWithoutInit)
{
    World world;
    sample::WindowHub* hub = sample::WindowHub::GetInstance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Object().Parent()->Name(), "UIFramework");
    EXPECT_EQ(hub->initRuns, 1);

    // AddComponent still returns the duplicate, so its count can be read now. The next step
    // removes its whole object, and the reference dies with it. AudioHub's duplicate, by contrast,
    // loses just the component.
    auto& duplicate = world.CreateObject("another").AddComponent<sample::WindowHub>();
    EXPECT_EQ(duplicate.initRuns, 0);
    world.Step(Frame);
    EXPECT_EQ(world.Find("another"), nullptr);
    EXPECT_EQ(sample::WindowHub::GetInstance(), hub);

    sample::WindowHub::DestroyInstance();
    world.Step(Frame);
    EXPECT_EQ(world.FindObjectsOfType<sample::WindowHub>().size(), 0u);
}

// The guard must tell three removals apart: the real instance during play, a stray copy at quit,
// and the real instance at quit. Only the last one makes Instance() return null.
TEST(VeskSingletonComponentTest, QuitGuardTripsOnlyForTheRealInstanceAtQuit)
{
    LogCapture log;
    {
        // The inner block ends the world's life at its closing brace, which destroys the real
        // instance after Quit() was called.
        World world;
        sample::Ads* ads = sample::Ads::Instance();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->Object().Name(), "(singleton) sample.Ads");

        // Removed while the game runs: a new one is made on demand.
        engine::ComponentHandle<sample::Ads> old = ads;
        world.Destroy(&ads->Object());
        world.Step(Frame);
        // The handle turns false once its component is gone, which a raw pointer could not show.
        EXPECT_FALSE(old);
        sample::Ads* again = sample::Ads::Instance();
        ASSERT_NE(again, nullptr);

        // A stray second copy going away at quit does not trip the guard...
        auto& stray = world.CreateObject("stray").AddComponent<sample::Ads>();
        // Quit() comes first so that the stray is destroyed while the world is already quitting.
        world.Quit();
        world.Destroy(&stray.Object());
        world.Step(Frame);
        EXPECT_EQ(sample::Ads::Instance(), again);
    }
    // ...the real one destroyed with the quitting world does.
    EXPECT_EQ(sample::Ads::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Singleton] Instance 'sample.Ads' already destroyed on application quit. Won't create "
                             "again - returning null."));
    // The guard outlasts the old world, so a new world alone is not what lifts it.
    World next;
    next.CreateObject("fresh").AddComponent<sample::Ads>();  // a new instance clears the guard
    EXPECT_NE(sample::Ads::Instance(), nullptr);
}

// This base keeps both copies: Instance() reports the error but still hands one out.
TEST(VeskSingletonComponentTest, MoreThanOneInTheSceneIsReported)
{
    LogCapture log;
    World world;
    world.CreateObject("a").AddComponent<sample::Ads>();
    world.CreateObject("b").AddComponent<sample::Ads>();
    EXPECT_NE(sample::Ads::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Singleton] Something went really wrong  - there should never "
                                                      "be more than 1 singleton! Reopening the scene might fix it."));
}

TEST(GlobalObjectTest, NeedsItsTemplate)
{
    LogCapture log;
    World world;
    EXPECT_EQ(sample::Language::GetInstance(), nullptr);
    EXPECT_EQ(sample::Language::GetInstance(), nullptr);
    // A count of two shows that a failed lookup is not remembered, which is why registering the
    // template afterwards is enough.
    EXPECT_EQ(log.Count("Prefab for game manager Language is not found"), 2);

    world.Templates().Register("Language", [](engine::SceneObject& root) { root.AddComponent<sample::Language>(); });
    sample::Language* language = sample::Language::GetInstance();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->Object().Parent()->Name(), "GameManagers");
    EXPECT_EQ(sample::Language::GetInstance(), language);
}

TEST(PlainSingletonTest, InitRunsOnceAndDeposeMakesANewOne)
{
    // Two threads race for the first access. They write to separate slots, and the joins come
    // before the reads, so the test itself adds no data race.
    sample::Strings* seen[2] = {};
    std::thread a([&] { seen[0] = &sample::Strings::Instance(); });
    std::thread b([&] { seen[1] = &sample::Strings::Instance(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->initRuns, 1);
    sample::Strings::Depose();
    sample::Strings& fresh = sample::Strings::Instance();
    // The old object is still alive, so the new one cannot have been given its address.
    EXPECT_NE(&fresh, seen[0]);
    EXPECT_EQ(seen[0]->initRuns, 1) << "the old one stays valid for its holders";

    sample::Network::Instance().value = 3;
    EXPECT_EQ(sample::Network::Instance().value, 3);

    SingleInstance<sample::Table>::Instance().value = 4;
    // Instance() and GetInstance() reach the same object; after Release() the value is back at its
    // default of 0.
    EXPECT_EQ(SingleInstance<sample::Table>::GetInstance().value, 4);
    SingleInstance<sample::Table>::Release();
    EXPECT_EQ(SingleInstance<sample::Table>::GetInstance().value, 0);
}
