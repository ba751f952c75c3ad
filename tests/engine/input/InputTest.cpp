/*
 * Checks how Input turns raw events into per-frame answers about the pointer, back, quit, focus,
 * pause and typing. A frame is BeginFrame() followed by HandleEvents(), after which Observe()
 * copies the answers into a Frame that is compared as a whole. Events arrive in two ways: through
 * the Inject functions, which need no SDL setup, and through SDL's process-wide queue, which
 * InputSdlTest flushes before a test. The last test opens a window to cover the mapping from
 * window to design pixels.
 */
#include "engine/input/Input.h"

#include "engine/render/SdlRenderer.h"
#include "tests/support/SoftwareWindowHints.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using engine::Input;
using engine::Vector2;

// What one frame reports.
struct Frame {
    // The defaults describe an idle frame with focus, so an expected value names just what differs
    // from that and the comparison still covers the rest.
    Vector2 pointer = {};
    bool isDown = false;
    bool wasPressed = false;
    bool wasReleased = false;
    bool wasBack = false;
    bool isQuit = false;
    bool hasFocus = true;
    bool wasFocusChanged = false;
    bool isPaused = false;
    bool wasPauseChanged = false;
    bool operator==(const Frame&) const = default;
};

// Lets GoogleTest print both frames readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Frame& f)
{
    return out << "{pointer " << f.pointer.x << "," << f.pointer.y << " down " << f.isDown << " pressed "
               << f.wasPressed << " released " << f.wasReleased << " back " << f.wasBack << " quit " << f.isQuit
               << " focus " << f.hasFocus << "/" << f.wasFocusChanged << " pause " << f.isPaused << "/"
               << f.wasPauseChanged << "}";
}

Frame Observe(const Input& input)
{
    // The values are positional and must follow the order of Frame's members; two swapped bools
    // would still compile.
    return {input.PointerPosition(), input.IsPointerDown(),    input.WasPointerPressed(), input.WasPointerReleased(),
            input.WasBackPressed(),  input.IsQuitRequested(),  input.HasFocus(),          input.WasFocusChanged(),
            input.IsPaused(),        input.WasPauseChanged()};
}

Frame RunFrame(Input& input, const std::function<void(Input&)>& inject)
{
    // A null entry in a case is an empty function and stands for a frame without new events, which
    // shows what lasts and what is cleared.
    if (inject) {
        inject(input);
    }
    // The injection came before this call, so BeginFrame() may clear last frame's results but must
    // keep waiting events.
    input.BeginFrame();
    input.HandleEvents();
    return Observe(input);
}

TEST(InputTest, InjectedEventsFollowFrameSemantics)
{
    using Inject = std::function<void(Input&)>;
    struct Case {
        const char* name;
        std::vector<Inject> frames;       // injected before each frame
        std::vector<Frame> expected;
    };
    // States such as isDown, isQuit and hasFocus carry over between frames, while the was... flags
    // last one frame. A tap that starts and ends within a frame reports both press and release
    // with isDown false, so code that looks at isDown alone would miss it. Focus is judged by its
    // net effect over a frame: lost and regained counts as no change. A release without a press
    // still moves the pointer but reports nothing else.
    const Case cases[] = {
        {"press, move, release over three frames",
         {[](Input& i) { i.InjectPointerDown({100, 200}); }, [](Input& i) { i.InjectPointerMove({150, 250}); },
          [](Input& i) { i.InjectPointerUp({160, 260}); }, nullptr},
         {{.pointer = {100, 200}, .isDown = true, .wasPressed = true},
          {.pointer = {150, 250}, .isDown = true},
          {.pointer = {160, 260}, .wasReleased = true},
          {.pointer = {160, 260}}}},
        {"a tap inside one frame is seen once",
         {[](Input& i) { i.InjectPointerDown({10, 10}); i.InjectPointerUp({12, 10}); }, nullptr},
         {{.pointer = {12, 10}, .wasPressed = true, .wasReleased = true}, {.pointer = {12, 10}}}},
        {"a second press while held is not a new press",
         {[](Input& i) { i.InjectPointerDown({10, 10}); }, [](Input& i) { i.InjectPointerDown({20, 10}); }},
         {{.pointer = {10, 10}, .isDown = true, .wasPressed = true}, {.pointer = {20, 10}, .isDown = true}}},
        {"a release without a press is ignored",
         {[](Input& i) { i.InjectPointerUp({30, 40}); }},
         {{.pointer = {30, 40}}}},
        {"positions outside the design area clamp to its edge",
         {[](Input& i) { i.InjectPointerMove({-50, 2000}); }, [](Input& i) { i.InjectPointerMove({900, -1}); }},
         {{.pointer = {0, 1280}}, {.pointer = {720, 0}}}},
        {"back lasts one frame",
         {[](Input& i) { i.InjectBack(); }, nullptr},
         {{.wasBack = true}, {}}},
        {"quit stays requested",
         {[](Input& i) { i.InjectQuit(); }, nullptr},
         {{.isQuit = true}, {.isQuit = true}}},
        {"focus lost then regained",
         {[](Input& i) { i.InjectFocus(false); }, nullptr, [](Input& i) { i.InjectFocus(true); }},
         {{.hasFocus = false, .wasFocusChanged = true}, {.hasFocus = false},
          {.hasFocus = true, .wasFocusChanged = true}}},
        {"focus lost and regained within a frame is no change",
         {[](Input& i) { i.InjectFocus(false); i.InjectFocus(true); }},
         {{}}},
        {"pause and resume",
         {[](Input& i) { i.InjectPause(true); }, [](Input& i) { i.InjectPause(true); },
          [](Input& i) { i.InjectPause(false); }},
         {{.isPaused = true, .wasPauseChanged = true}, {.isPaused = true}, {.wasPauseChanged = true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop below indexes both lists with one counter, so a shorter expected list would be
        // read past its end.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        // A new Input per case keeps quit, pause and focus from leaking into the next one.
        Input input;
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            EXPECT_EQ(RunFrame(input, c.frames[frame]), c.expected[frame]);
        }
    }
}

TEST(InputTest, InjectedEventsWaitForHandleEvents)
{
    Input input;
    input.BeginFrame();
    input.InjectPointerDown({5, 6});
    // The press is queued and has no effect yet, even though the frame has already begun.
    EXPECT_FALSE(input.IsPointerDown());
    input.HandleEvents();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.WasPointerPressed());
}

// Keeps SDL's video subsystem (the offscreen driver in tests) up so real events flow.
class InputSdlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL counts subsystem starts, so a successful one needs exactly one matching quit.
        // TearDown() also runs after a skip, and isVideoUp tells it whether there is anything to
        // undo.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
        }
        isVideoUp = true;
        // Starting video, or an earlier test, may leave events in the queue, and these would show
        // up in the first frame observed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        if (isVideoUp) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Taken by value since SDL wants a mutable pointer; it copies the event into its queue. A
    // result of 0 means a filter dropped the event, which fails here just as an error does. The
    // assertion leaves this helper, not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // The device id separates a real mouse, 0 here, from the mouse events SDL derives from
    // touches, which carry SDL_TOUCH_MOUSEID.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // Finger positions are fractions of the window from 0 to 1, unlike the mouse's pixels. The
    // default touch id just has to differ from SDL_MOUSE_TOUCHID, which marks touches derived from
    // the mouse.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // A nonzero repeat marks the key-down events sent while a key is held.
    static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    static SDL_Event Window(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // Successive calls act on the same Input, so a test can follow a press across frames.
    Frame Step()
    {
        input.BeginFrame();
        input.HandleEvents();
        return Observe(input);
    }

    Input input;
    bool isVideoUp = false;
};

TEST_F(InputSdlTest, MouseLeftButtonIsThePointer)
{
    Push(Button(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_EQ(Step(), (Frame{.pointer = {100, 200}, .isDown = true, .wasPressed = true}));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    // Below the 1280-pixel design area, so it clamps. The right-button press that follows at y 210
    // must not move the pointer, which is why 1280 is still expected.
    motion.motion.y = 1500;
    Push(motion);
    Push(Button(SDL_MOUSEBUTTONDOWN, 110, 210, 0, SDL_BUTTON_RIGHT));
    EXPECT_EQ(Step(), (Frame{.pointer = {110, 1280}, .isDown = true}));
    Push(Button(SDL_MOUSEBUTTONUP, 120, 220));
    EXPECT_EQ(Step(), (Frame{.pointer = {120, 220}, .wasReleased = true}));
}

TEST_F(InputSdlTest, TouchTapIsSeenOnceEvenWithItsMouseCopy)
{
    // SDL sends a copy of each touch as a mouse event first; only the finger counts.
    Push(Button(SDL_MOUSEBUTTONDOWN, 360, 640, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Push(Button(SDL_MOUSEBUTTONUP, 360, 640, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    // Half of 720 by 1280 is (360, 640), the same place as the copies, and the four events amount
    // to one tap.
    EXPECT_EQ(Step(), (Frame{.pointer = {360, 640}, .wasPressed = true, .wasReleased = true}));
    // A finger has been seen by now, so a later copy without its own finger event is ignored and
    // the pointer stays at (360, 640).
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Step(), (Frame{.pointer = {360, 640}}));
}

TEST_F(InputSdlTest, TouchMouseCopiesAloneStillWork)
{
    // No finger event has reached this Input, so the copy is taken as the pointer; dropping copies
    // unconditionally would leave such a device without input.
    Push(Button(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Step(), (Frame{.pointer = {50, 60}, .isDown = true, .wasPressed = true}));
}

TEST_F(InputSdlTest, OnlyTheFirstFingerMovesThePointer)
{
    Push(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 1));
    Push(Finger(SDL_FINGERDOWN, 0.75f, 0.75f, 2));
    // A quarter of 720 by 1280 is (180, 320); the second finger at three quarters has no effect.
    EXPECT_EQ(Step(), (Frame{.pointer = {180, 320}, .isDown = true, .wasPressed = true}));
    Push(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 2));
    // Lifting the second finger must not release the pointer, which belongs to finger 1 until that
    // finger goes up.
    Push(Finger(SDL_FINGERUP, 0.9f, 0.9f, 2));
    EXPECT_EQ(Step(), (Frame{.pointer = {180, 320}, .isDown = true}));
    Push(Finger(SDL_FINGERUP, 0.5f, 0.25f, 1));
    EXPECT_EQ(Step(), (Frame{.pointer = {360, 320}, .wasReleased = true}));
    // Touches SDL makes up from the mouse are copies too.
    Push(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(Step(), (Frame{.pointer = {360, 320}}));
}

TEST_F(InputSdlTest, KeysAndWindowEventsMapToBackQuitFocusAndPause)
{
    struct Case { const char* name; SDL_Event event; Frame expected; };
    const Case cases[] = {
        {"escape", Key(SDLK_ESCAPE), {.wasBack = true}},
        {"android back", Key(SDLK_AC_BACK), {.wasBack = true}},
        {"held escape repeating", Key(SDLK_ESCAPE, 1), {}},
        {"other key", Key(SDLK_SPACE), {}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {.hasFocus = false, .wasFocusChanged = true}},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), {.isPaused = true, .wasPauseChanged = true}},
        {"closed", Window(SDL_WINDOWEVENT_CLOSE), {.isQuit = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Input per case, because focus, pause and quit outlast the frame. The SDL queue is
        // shared, but HandleEvents() takes the pushed event out.
        Input fresh;
        Push(c.event);
        fresh.BeginFrame();
        fresh.HandleEvents();
        EXPECT_EQ(Observe(fresh), c.expected);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    // The first frame takes in the quit and the pause. The second then shows that restoring the
    // window ends the pause and reports the change, while the quit request stays.
    Step();
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(Step(), (Frame{.isQuit = true, .wasPauseChanged = true}));
}

TEST_F(InputSdlTest, TypingArrivesInOrderWithItsEditingKeysForOneFrame)
{
    using Kind = engine::TypedEntry::Kind;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "中a");
    Push(text);
    Push(Key(SDLK_BACKSPACE));
    Push(Key(SDLK_BACKSPACE, 1));          // a held key repeats while editing
    Push(Key(SDLK_LEFT));
    Push(Key(SDLK_RIGHT));
    Push(Key(SDLK_KP_ENTER));
    Push(Key(SDLK_SPACE));                 // arrives as text, not as a key
    Step();
    const std::vector<engine::TypedEntry>& typed = input.Typed();
    // Seven events give six entries, since the space key adds none. The two characters of the text
    // event stay together in one entry, and the held backspace counts again, unlike a repeated
    // escape.
    ASSERT_EQ(typed.size(), 6u);
    EXPECT_EQ(typed[0].kind, Kind::Text);
    EXPECT_EQ(typed[0].text, "中a");
    const Kind keys[] = {Kind::Backspace, Kind::Backspace, Kind::Left, Kind::Right, Kind::Submit};
    // Offset by one because entry 0 is the text.
    for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(typed[i + 1].kind, keys[i]) << i;
    Step();
    EXPECT_TRUE(input.Typed().empty());
}

// With a window, SDL maps mouse and finger positions through the renderer's logical size into
// design pixels; the bars of a letterboxed window clamp to the design area's edge.
TEST(InputWindowTest, WindowPositionsArriveInDesignPixels)
{
    constexpr std::string_view title = "Bubbles input check";
    // Has to exist before the renderer is created, since SDL reads such hints when it sets up the
    // window.
    const testsupport::SoftwareWindowHints software;
    std::unique_ptr<engine::Renderer> renderer = engine::CreateWindowRenderer(title);
    if (!renderer) {
        GTEST_SKIP() << "no video device here";
    }
    SDL_Window* window = nullptr;
    // Looks the window up by its title among the first 63 ids. SDL returns null for an id not in
    // use, and the loop stops at the first match.
    for (Uint32 id = 1; id < 64 && !window; ++id) {
        SDL_Window* candidate = SDL_GetWindowFromID(id);
        window = candidate && title == SDL_GetWindowTitle(candidate) ? candidate : nullptr;
    }
    ASSERT_NE(window, nullptr);
    const Uint32 windowId = SDL_GetWindowID(window);
    Input input;
    const auto pressAt = [&](int x, int y) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        // SDL applies a renderer's logical size to events of that renderer's window, so without
        // this id the position would stay in window pixels.
        down.button.windowID = windowId;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = x;
        down.button.y = y;
        // Copied before the push: SDL hands the caller's event to its watchers, and the one that
        // maps positions rewrites it in place. A copy made later could be mapped twice.
        SDL_Event up = down;
        // Releasing in the same frame leaves nothing held for the next call, while the pointer
        // keeps its position.
        up.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        input.BeginFrame();
        input.HandleEvents();
        return input.PointerPosition();
    };
    input.BeginFrame();
    input.HandleEvents();                 // whatever the window sent on opening
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    // The window is 540 wide for 720 design pixels, a factor of 4/3 that also holds for the
    // height: 270 becomes 360 and 480 becomes 640.
    EXPECT_EQ(pressAt(270, 480), (Vector2{360, 640}));
    EXPECT_EQ(pressAt(540, 960), (Vector2{720, 1280}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = windowId;
    finger.tfinger.touchId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    SDL_PushEvent(&finger);
    input.BeginFrame();
    input.HandleEvents();
    // A quarter of 720 and three quarters of 1280, with a pixel of tolerance because the position
    // passes through fractions on the way.
    EXPECT_NEAR(input.PointerPosition().x, 180, 1);
    EXPECT_NEAR(input.PointerPosition().y, 960, 1);
    // Ends the touch before the mouse presses below; the loop's HandleEvents() picks it up.
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);

    // Twice as wide: the design area is centred with a 270-pixel bar on each side.
    SDL_SetWindowSize(window, 1080, 960);
    // A window manager may apply the new size late or refuse it, so frames are drawn and events
    // handled for up to 50 turns until the size is reported.
    for (int frame = 0; frame < 50; ++frame) {
        renderer->BeginFrame({});
        renderer->EndFrame();
        input.BeginFrame();
        input.HandleEvents();
        SDL_GetWindowSize(window, &width, &height);
        if (width == 1080) {
            break;
        }
    }
    if (width != 1080) {
        GTEST_SKIP() << "the window manager kept the window at " << width << "x" << height;
    }
    // The scale is now 960/1280 = 0.75 and the left bar 270 pixels: (540 - 270) / 0.75 = 360 and
    // 480 / 0.75 = 640.
    EXPECT_EQ(pressAt(540, 480), (Vector2{360, 640}));
    EXPECT_EQ(pressAt(100, 480), (Vector2{0, 640}));
    // (1000 - 270) / 0.75 is about 973, past the right edge, so x clamps to 720; 100 / 0.75 =
    // 133.3 arrives as the whole number 133.
    EXPECT_EQ(pressAt(1000, 100), (Vector2{720, 133}));
}

} // namespace
