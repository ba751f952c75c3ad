/*
 * Drives a World by hand, one Step per frame, and checks what its objects and components see.
 * Components write labelled entries into a vector owned by the test, so the order of calls can be
 * compared as a list. Adding a component to an active object wakes it at once, while Start and the
 * updates wait for a Step, and destroyed objects stay until the end of the next one. That is why
 * most checks come after a Step. Other tests cover handles, scenes, templates, lookup, type names,
 * time and parenting.
 */
#include "engine/scene/World.h"

#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Time.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::World;

constexpr double Frame = 1.0 / 60.0;

// Writes every lifecycle call into a journal shared by a test.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journalRef, std::string labelText)
        : journal(journalRef), label(std::move(labelText)) {}
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted but not journalled, because the number of fixed steps in a frame depends on the time
    // built up so far.
    void FixedUpdate() override { ++fixedUpdates; }
    // The counter rises on every call, but only the first is journalled, which keeps expected
    // lists short when a test runs many frames.
    void Update() override { if (updates++ == 0) Note("Update"); }
    // Update has already raised the counter to 1 in the first frame, so this notes only the
    // LateUpdate of that same frame.
    void LateUpdate() override { if (updates == 1) Note("LateUpdate"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal.push_back(label + "." + what); }
    std::vector<std::string>& journal;
    std::string label;
};

// Overrides nothing, so it serves both as a target for handles and lookups and as a component
// without frame work.
class Plain : public engine::Component {};

} // namespace

namespace game::sample {
// Lives in a named namespace because the test compares its full name, and an unnamed one has no
// portable spelling.
class SampleManager : public engine::Component {};
}

TEST(WorldTest, LifecycleRunsInOrder)
{
    std::vector<std::string> journal;  // outlives the world, whose end still writes to it
    World world;
    SceneObject& object = world.CreateObject("a");
    object.AddComponent<Recorder>(journal, "a");
    world.Step(Frame);
    world.NotifyFocus(false);
    world.NotifyPause(true);
    world.Quit();
    world.Destroy(&object);
    // Destroy only marks the object; this Step removes it, with OnDisable coming before OnDestroy.
    world.Step(Frame);
    const std::vector<std::string> expected = {
        "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
        "a.Unfocus", "a.Pause", "a.Quit", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST(WorldTest, ComponentAddedDuringAFrameStartsOnTheNext)
{
    struct Spawner : engine::Component {
        std::vector<std::string>* journal = nullptr;
        Recorder* spawned = nullptr;
        void Update() override
        {
            // The pointer also serves as the flag that stops a second spawn in the next frame.
            if (!spawned) spawned = &Object().AddComponent<Recorder>(*journal, "late");
        }
    };
    std::vector<std::string> journal;  // outlives the world, whose end still writes to it
    World world;
    auto& spawner = world.CreateObject("spawner").AddComponent<Spawner>();
    spawner.journal = &journal;
    world.Step(Frame);
    // Awake and OnEnable ran inside AddComponent, in the middle of the frame, but Start did not
    // follow in that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    EXPECT_EQ(spawner.spawned->updates, 0);
    world.Step(Frame);
    EXPECT_EQ(journal[2], "late.Start");
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST(WorldTest, DestructionIsDeferredAndHandlesReadEmpty)
{
    World world;
    SceneObject& object = world.CreateObject("doomed");
    SceneObject& child = world.CreateObject("child", &object);
    auto& component = child.AddComponent<Plain>();
    engine::ObjectHandle objectHandle = object.Handle();
    engine::ObjectHandle childHandle = child.Handle();
    engine::ComponentHandle<Plain> componentHandle = &component;

    // Only the parent is passed in, yet the child and its component must go with it.
    world.Destroy(&object);
    EXPECT_TRUE(objectHandle) << "still there until the end of the frame";
    // The mark is set at once while handles still resolve, so code that must skip doomed objects
    // has to ask IsDestroyed, not the handle.
    EXPECT_TRUE(object.IsDestroyed());
    // After this Step the references to the object, child and component dangle; only the handles
    // may be used.
    world.Step(Frame);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_EQ(world.Find("doomed"), nullptr);
}

TEST(WorldTest, DestroyingAComponentKeepsItsObject)
{
    World world;
    SceneObject& object = world.CreateObject("keeper");
    auto& component = object.AddComponent<Plain>();
    engine::ComponentHandle<Plain> handle = &component;
    world.Destroy(&component);
    world.Step(Frame);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(object.Handle());
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
}

TEST(WorldTest, HandleOfAReusedSlotStaysEmpty)
{
    World world;
    engine::ObjectHandle old = world.CreateObject("first").Handle();
    world.Destroy(old.Get());
    world.Step(Frame);
    SceneObject& second = world.CreateObject("second");  // may take the freed slot
    // Holds whether or not the slot was reused: an old handle must not resolve to the newcomer.
    EXPECT_FALSE(old);
    EXPECT_EQ(second.Handle().Get(), &second);
}

TEST(WorldTest, HandlesFromAnEndedWorldReadEmpty)
{
    // Declared outside the block so that it outlives the world and is read after the world has
    // ended.
    engine::ObjectHandle handle;
    {
        World world;
        handle = world.CreateObject("gone").Handle();
    }
    EXPECT_FALSE(handle);
}

TEST(WorldTest, SceneLoadKeepsOnlyPersistentObjects)
{
    std::vector<std::string> journal;  // outlives the world, whose end still writes to it
    World world;
    // The builder runs when the scene is loaded, not when it is registered, and captures the
    // journal by reference.
    world.Scenes().Register("map", [&](World& w) { w.CreateObject("map-root").AddComponent<Recorder>(journal, "map"); });
    world.Scenes().Register("game", [](World& w) { w.CreateObject("game-root"); });
    ASSERT_TRUE(world.LoadScene("map"));
    world.Step(Frame);
    EXPECT_EQ(world.ActiveScene().Name(), "map");
    SceneObject& kept = world.CreateObject("kept");
    // The object was made while "map" was active, so without this call it would go with that
    // scene.
    world.DontDestroyOnLoad(kept);

    ASSERT_TRUE(world.LoadScene("game"));
    world.Step(Frame);
    EXPECT_EQ(world.ActiveScene().Name(), "game");
    EXPECT_NE(world.Find("kept"), nullptr);
    EXPECT_NE(world.Find("game-root"), nullptr);
    EXPECT_EQ(world.Find("map-root"), nullptr);
    // The old scene's component got its OnDestroy. The new scene has no Recorder, so nothing can
    // be written after it.
    EXPECT_EQ(journal.back(), "map.OnDestroy");
}

TEST(WorldTest, UnknownSceneIsRefused)
{
    testing_support::LogCapture log;
    World world;
    EXPECT_FALSE(world.LoadScene("nowhere"));
    // The asynchronous form refuses with a null pointer instead of false, so callers must check
    // before touching the result.
    EXPECT_EQ(world.LoadSceneAsync("nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nowhere"));
}

TEST(WorldTest, BackgroundLoadWaitsForActivation)
{
    World world;
    world.Scenes().Register("game", [](World& w) { w.CreateObject("game-root"); });
    auto load = world.LoadSceneAsync("game");
    ASSERT_NE(load, nullptr);
    // Set before the first Step, since the load could otherwise activate its scene during the
    // loop.
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.Step(Frame);
    EXPECT_FALSE(load->isDone);
    // A load that is held back stops at 0.9; the rest is the activation, which takes a single Step
    // once it is allowed.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(world.Find("game-root"), nullptr);
    load->allowSceneActivation = true;
    world.Step(Frame);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(world.Find("game-root"), nullptr);
}

TEST(WorldTest, TemplatesAreBuiltBeforeAwake)
{
    struct Configured : engine::Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran differs from one that ran too early and saw
        // 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    World world;
    // Awake must wait until this builder has returned. If it ran inside AddComponent, as it does
    // on a live object, it would see 0 instead of 7.
    world.Templates().Register("ui/Panel", [](SceneObject& root) {
        root.AddComponent<Configured>().value = 7;
    });
    SceneObject* copy = world.Instantiate("ui/Panel");
    ASSERT_NE(copy, nullptr);
    // The name comes from the last part of the template path, with "(Clone)" added.
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    EXPECT_EQ(copy->GetComponent<Configured>()->seenInAwake, 7);
    EXPECT_EQ(world.Instantiate("ui/Missing"), nullptr);
}

TEST(WorldTest, InactiveObjectsAwakeWhenFirstActivated)
{
    std::vector<std::string> journal;  // outlives the world, whose end still writes to it
    World world;
    SceneObject& parent = world.CreateObject("parent");
    // Only the parent is switched off. The child's own flag is untouched, but it counts as
    // inactive through its parent, so its component is not woken when added.
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // No Step runs in this test: SetActive itself makes the calls, on the way up and on the way
    // down.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c.OnDisable");
}

TEST(WorldTest, FindsByNameTagAndType)
{
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root);
    child.SetTag("Player");
    child.AddComponent<Plain>();
    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Plain>();
    hidden.SetTag("Player");
    // Switched off last, so the object differs from the child only in being inactive. Lookups by
    // name and tag then skip it, and lookup by type includes it only when passed true.
    hidden.SetActive(false);

    EXPECT_EQ(world.Find("Child"), &child);
    EXPECT_EQ(world.Find("Root/Child"), &child);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), &child);
    EXPECT_EQ(world.FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Plain>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Plain>(true).size(), 2u);
}

TEST(WorldTest, TypeNamesAndRegistry)
{
    EXPECT_EQ(engine::TypeName<game::sample::SampleManager>::Full(), "game.sample.SampleManager");
    EXPECT_EQ(engine::TypeName<game::sample::SampleManager>::Short(), "SampleManager");
    EXPECT_EQ(engine::TypeName<int>::Short(), "int");
    engine::TypeRegistry::Register<game::sample::SampleManager>();
    auto byFull = engine::TypeRegistry::Find("game.sample.SampleManager");
    auto byShort = engine::TypeRegistry::Find("SampleManager");
    // Must come before the results are dereferenced below, since Find gives an empty result for an
    // unknown name.
    ASSERT_TRUE(byFull && byShort);
    EXPECT_EQ(byFull->type, std::type_index(typeid(game::sample::SampleManager)));
    EXPECT_EQ(byShort->type, byFull->type);
    EXPECT_FALSE(engine::TypeRegistry::Find("Nothing"));
}

TEST(WorldTest, TimeScaleZeroStopsFixedSteps)
{
    std::vector<std::string> journal;  // outlives the world, whose end still writes to it
    World world;
    auto& recorder = world.CreateObject("r").AddComponent<Recorder>(journal, "r");
    world.Step(Frame);  // starts
    for (int i = 0; i < 50; ++i) world.Step(0.02);
    // The total is about 1.0167 s, or 50.8 steps of 0.02 s. The spare part of a step keeps
    // rounding in the sums from dropping the count to 49.
    EXPECT_EQ(recorder.fixedUpdates, 50);  // 1/60 s + 50 x 0.02 s holds 50 whole steps
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 50; ++i) world.Step(0.02);
    EXPECT_EQ(recorder.fixedUpdates, 50);
    // Scaled time stands still while unscaled time goes on, so code that must run during a pause
    // has to read the latter.
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0);
    EXPECT_GT(engine::Time::UnscaledDeltaTime(), 0);
}

TEST(WorldTest, ReparentingKeepsWorldPlacement)
{
    World world;
    SceneObject& a = world.CreateObject("a");
    a.SetLocalPosition({100, 50});
    a.SetLocalScale({2, 2});
    SceneObject& b = world.CreateObject("b");
    b.SetLocalPosition({120, 70});
    // By default the world position is kept and the local one recomputed: (120 - 100) / 2 = 10 and
    // (70 - 50) / 2 = 10.
    b.SetParent(&a);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 10);
    EXPECT_FLOAT_EQ(b.LocalPosition().y, 10);
    EXPECT_FLOAT_EQ(b.Position().x, 120);
    EXPECT_FLOAT_EQ(b.Position().y, 70);
    // Passing false keeps the local values instead, so the local 10 becomes the world position and
    // the object moves from 120 to 10.
    b.SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(b.Position().x, 10);
}

namespace {

// Updates in creation order into a shared list; may destroy another component as it goes.
class Ticker : public engine::Component {
public:
    Ticker(std::vector<std::string>& orderRef, std::string labelText) : order(orderRef), label(std::move(labelText)) {}
    engine::Component* victim = nullptr;

protected:
    void Update() override
    {
        // The label goes in before the victim is destroyed, so the list shows who ran up to that
        // point.
        order.push_back(label);
        if (victim) GetWorld().Destroy(victim);
    }

private:
    std::vector<std::string>& order;
    std::string label;
};

} // namespace

TEST(WorldTest, ComponentsWithoutFrameWorkDropOutAndTheOthersKeepTheirOrder)
{
    std::vector<std::string> order;
    World world;
    SceneObject& object = world.CreateObject("mixed");
    // Components without an Update sit between the tickers, so dropping them must close the gaps
    // without reordering the rest. The second Step shows that the order still holds afterwards.
    object.AddComponent<Plain>();
    object.AddComponent<Ticker>(order, "first");
    object.AddComponent<Plain>();
    // These references are used after more components have been added, so AddComponent must not
    // move existing ones.
    Ticker& second = object.AddComponent<Ticker>(order, "second");
    Ticker& third = object.AddComponent<Ticker>(order, "third");
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "first", "second", "third"}));

    // One destroyed by another in the middle of the walk is not updated again, not even later in
    // that walk; one added between frames starts with the next and comes last.
    order.clear();
    second.victim = &third;
    world.Step(Frame);
    object.AddComponent<Ticker>(order, "late");
    // The third ticker is gone after the last Step, so the pointer must be cleared before Update
    // would pass it to Destroy again.
    second.victim = nullptr;
    world.Step(Frame);
    world.Step(Frame);
    // The first walk gives "first", "second", as the third is destroyed just before its turn. The
    // two later walks each give "first", "second", "late".
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "second", "late", "first", "second", "late"}));
}
