/*
 * Feeds hand-made SDL events to an InputTranslator and checks the engine input that comes out,
 * without a window or a device. Small helpers build one event each, Feed runs a list of them
 * through the translator as one frame, and ExpectPointers compares the resulting pointer events.
 * The translator remembers held buttons and fingers, focus, pause and the redraw flag between
 * frames, so the order of calls within a test matters. Events carry SDL's coordinates with y down,
 * in window points for the mouse and as fractions of the window for fingers; results are expected
 * in output pixels with y up.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

using engine::FrameInput;
using engine::PointerInput;
using engine::Vec2;
using engine::platform::InputTranslator;
using Phase = engine::PointerInput::Phase;

namespace {

// The default `which` stands for an ordinary mouse; tests pass SDL_TOUCH_MOUSEID for the mouse
// events SDL makes out of touches.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The touch device is the same for all, so contacts differ by finger id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The frame is new on each call while the translator keeps its state: what an earlier call pressed
// is still held in the next.
FrameInput Feed(InputTranslator& t, const std::vector<SDL_Event>& events) {
    FrameInput f;
    for (const SDL_Event& e : events) t.Translate(e, f);
    return f;
}

struct Expect {
    Phase phase;
    int finger;
    float x, y;
};

// The size check leaves this function when it fails, which keeps the indexing below within the
// list.
void ExpectPointers(const FrameInput& f, const std::vector<Expect>& want) {
    ASSERT_EQ(f.pointers.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.pointers[i].phase, want[i].phase);
        EXPECT_EQ(f.pointers[i].fingerId, want[i].finger);
        EXPECT_NEAR(f.pointers[i].screenPosition.x, want[i].x, 0.01f);
        EXPECT_NEAR(f.pointers[i].screenPosition.y, want[i].y, 0.01f);
    }
}

// A mouse position means the middle of its point: x 100 becomes (100 + 0.5) * 2 = 201, and y 200
// becomes 401 from the top, so 1920 - 401 from the bottom. The move to 110 is missing from the
// result because the move to 120 replaced it.
TEST(InputTranslatorTest, MouseBecomesFingerMinusOneInOutputPixelsWithYUp) {
    InputTranslator t;
    t.SetGeometry({540, 960}, {1080, 1920});  // a high-density display: two pixels per point
    FrameInput f = Feed(t, {MouseMove(5, 5), MouseButton(true, 100, 200), MouseMove(110, 200),
                            MouseMove(120, 210), MouseButton(false, 120, 210), MouseMove(0, 0)});
    // Moves without a button down are not reported; moves in a row merge into the last one.
    ExpectPointers(f, {{Phase::Down, -1, 201, 1920 - 401},
                       {Phase::Move, -1, 241, 1920 - 421},
                       {Phase::Up, -1, 241, 1920 - 421}});
}

TEST(InputTranslatorTest, OddMouseSequencesAreEvenedOut) {
    InputTranslator t;
    t.SetGeometry({100, 100}, {100, 100});
    FrameInput f = Feed(t, {
                               MouseButton(false, 1, 1),                      // Up without Down
                               MouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT),  // another button
                               MouseButton(true, 10, 10, SDL_TOUCH_MOUSEID),  // synthesised from touch
                               MouseButton(true, 10, 10),
                               MouseButton(true, 20, 20),  // a second Down
                               MouseButton(false, 30, 30),
                           });
    // The first three events leave no trace. The second Down neither reports nor cancels anything,
    // and the Up is placed where the button was let go: 30.5 across and 100 - 30.5 = 69.5 up.
    ExpectPointers(f, {{Phase::Down, -1, 10.5f, 89.5f}, {Phase::Up, -1, 30.5f, 69.5f}});
}

TEST(InputTranslatorTest, TouchContactsGetSmallIdsForTheirWholeContact) {
    InputTranslator t;
    t.SetGeometry({540, 960}, {540, 960});
    FrameInput f =
        Feed(t, {
                    Finger(SDL_FINGERDOWN, 90001, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 90002, 0.f, 1.f),
                    Finger(SDL_FINGERMOTION, 90001, 0.5f, 0.5f), Finger(SDL_FINGERUP, 90001, 0.5f, 0.5f),
                    Finger(SDL_FINGERDOWN, 90003, 1.5f, -1.f),     // out of range: clamped to the window
                    Finger(SDL_FINGERMOTION, 123, 0.5f, 0.5f),     // a finger that never went down
                    MouseButton(true, 10, 10, SDL_TOUCH_MOUSEID),  // SDL's mouse copy of the touch
                });
    // Fingers scale without the mouse's half point: 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
    // Finger 90001 gets id 0 and 90002 gets 1; once 90001 is lifted, 90003 takes over the free 0.
    // Its position 1.5, -1 is clamped to 1, 0, the top right corner.
    ExpectPointers(f, {{Phase::Down, 0, 270, 720},
                       {Phase::Down, 1, 0, 0},
                       {Phase::Move, 0, 270, 480},
                       {Phase::Up, 0, 270, 480},
                       {Phase::Down, 0, 540, 960}});
    // 90002 and 90003 are still down.
    EXPECT_EQ(t.TouchesDown(), 2u);
}

TEST(InputTranslatorTest, LosingFocusCancelsHeldPointersAndReportsFocusAndPause) {
    InputTranslator t;
    t.SetGeometry({100, 100}, {100, 100});
    // This frame is dropped; it only leaves a button and a finger held for the next one.
    Feed(t, {MouseButton(true, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    FrameInput f = Feed(t, {Window(SDL_WINDOWEVENT_FOCUS_LOST), MouseButton(false, 10, 10),
                            Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    // Each Cancel carries the pointer's last known position. The releases that arrive afterwards
    // add nothing, as their pointers have already ended.
    ExpectPointers(f, {{Phase::Cancel, -1, 10.5f, 89.5f}, {Phase::Cancel, 0, 50, 50}});
    EXPECT_TRUE(f.focusChanged);
    EXPECT_FALSE(f.hasFocus);

    FrameInput minimised = Feed(t, {Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(minimised.pauseChanged);
    EXPECT_TRUE(minimised.paused);
    FrameInput again = Feed(t, {Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_FALSE(again.pauseChanged);  // no news, no change
    // Clears the flag, so that the check at the end can only be met by the restore and focus
    // events.
    t.ClearRedraw();
    FrameInput restored = Feed(t, {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(restored.pauseChanged);
    EXPECT_FALSE(restored.paused);
    EXPECT_TRUE(restored.focusChanged);
    EXPECT_TRUE(restored.hasFocus);
    EXPECT_TRUE(t.NeedsRedraw());
}

TEST(InputTranslatorTest, KeysQuitAndResizes) {
    InputTranslator t;
    SDL_Event down{}, repeat{}, up{}, quit{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    // The same key press but for the repeat mark, which is what keeps it out of the result.
    repeat = down;
    repeat.key.repeat = 1;
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_s;
    quit.type = SDL_QUIT;
    t.ClearRedraw();
    // Four things are told apart in one frame: the held key's repeat is dropped, the release of S
    // is reported although no press came before it, and the resize and the quit set flags instead
    // of adding keys.
    FrameInput f = Feed(t, {down, repeat, up, Window(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
    ASSERT_EQ(f.keys.size(), 2u);
    EXPECT_EQ(f.keys[0].name, "Escape");
    EXPECT_TRUE(f.keys[0].down);
    EXPECT_EQ(f.keys[1].name, "S");
    EXPECT_FALSE(f.keys[1].down);
    EXPECT_TRUE(f.quitRequested);
    EXPECT_TRUE(t.GeometryChanged());
    EXPECT_TRUE(t.NeedsRedraw());
}

}  // namespace
