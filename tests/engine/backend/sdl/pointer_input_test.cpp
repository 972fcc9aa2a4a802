/*
 * Feeds hand-made SDL events to a PointerTranslator and checks the pointer inputs that come out.
 * Window positions, counted from the top left, must become screen pixels counted from the bottom.
 * The second test passes the results on to a PointerModel, which is read after BeginFrame.
 */
#include "engine/backend/sdl/pointer_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/pointer_model.h"

namespace engine::sdl {
namespace {

const Extent kWindow{640, 360};
const Extent kScreen{1280, 720};  // a high-density display

// SDL_Event is a union, so the type decides which member is filled; a motion ignores the button
// argument.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
  }
  return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

TEST(PointerInput, MouseLeftButtonOnlyAndNoMadeUpDuplicates) {
  PointerTranslator translator;
  const auto down = translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), kWindow, kScreen);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, PointerInput::Kind::Down);
  EXPECT_EQ(down->id, PointerModel::kMouse);
  EXPECT_FLOAT_EQ(down->position.x, 200);
  // The scale is 2 and y is flipped: 720 - 60 * 2 = 600.
  EXPECT_FLOAT_EQ(down->position.y, 600);
  EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kWindow, kScreen));
  // SDL marks mouse events made from touches, and touches made from the mouse, with these ids;
  // taking both would count one press twice.
  EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID), kWindow, kScreen));
  EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), kWindow, kScreen));
  EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f), kWindow, kScreen))
      << "a finger that went down before the window saw it";
}

TEST(PointerInput, FingersGetSmallIdsReusedOnceUpAndDriveThePointerModel) {
  PointerTranslator translator;
  PointerModel pointers;
  const auto feed = [&](const SDL_Event& event) {
    const auto input = translator.Translate(event, kWindow, kScreen);
    if (input) FeedPointer(pointers, *input);
    // -100 marks an event that gave no input.
    return input ? input->id : -100;
  };
  EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 5000, 0.25f, 0.5f)), 0);
  EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 6000, 0.75f, 0.5f)), 1);
  pointers.BeginFrame();
  EXPECT_EQ(pointers.TouchCount(), 2);
  EXPECT_EQ(pointers.PrimaryId(), 0);
  // 0.25 * 1280 = 320.
  EXPECT_FLOAT_EQ(pointers.PrimaryPosition().x, 320);
  EXPECT_FLOAT_EQ(pointers.PrimaryPosition().y, 360);

  EXPECT_EQ(feed(Finger(SDL_FINGERUP, 5000, 0.25f, 0.5f)), 0);
  EXPECT_EQ(feed(Finger(SDL_FINGERDOWN, 7000, 0.1f, 0.1f)), 0) << "the free id is taken again";
  EXPECT_EQ(feed(Finger(SDL_FINGERMOTION, 6000, 0.8f, 0.5f)), 1);
  pointers.BeginFrame();
  // The lift is still reported although finger 7000 took id 0 within the same frame.
  EXPECT_TRUE(pointers.PrimaryWentUp());
  EXPECT_EQ(pointers.TouchCount(), 2);
}

}  // namespace
}  // namespace engine::sdl
