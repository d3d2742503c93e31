// The mouse in a real window under a window manager (its frame and caption around the picture):
// the game reads the pointer where it was put, and in windowed play, where each frame takes the
// pointer's way from the middle of the screen and puts it back there, a resting pointer leaves
// the bat where it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/window_game.h"
#include "tests/e2e/window_manager.h"
#include "tests/support/game_runner.h"

namespace {

using testing_support::Field;
using testing_support::Member;

TEST(PointerWindow, ThePointerIsReadWhereItIsAndARestingPointerLeavesTheBatStill) {
  const e2e::PrivateDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const e2e::WindowManager manager(display.name());
  ASSERT_TRUE(manager.running()) << "openbox did not start";
  const testing_support::TempDir user;
  const auto run = e2e::PlayInWindow(
      display,
      testing_support::kMenuReady +
          "mouse 0.25 0.5\nframes 3\ndump\nmouse 0.75 0.25\nframes 3\ndump\n" +
          testing_support::kNewGame +
          "until phase == play 2000\nmouse 0.6 0.5\nframes 5\ndump\nframes 60\ndump\n",
      user.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  const auto pointer = [](const std::string& dump, const char* axis) {
    return Field(Member(dump, "window"), axis);
  };
  // The window is 800 x 600: half its width right and a quarter of its height up.
  EXPECT_EQ(pointer(dumps[1], "pointerX") - pointer(dumps[0], "pointerX"), 400);
  EXPECT_EQ(pointer(dumps[1], "pointerY") - pointer(dumps[0], "pointerY"), -150);
  const auto batX = [](const std::string& dump) { return Field(Member(dump, "bat"), "x"); };
  EXPECT_EQ(batX(dumps[3]), batX(dumps[2])) << "the bat drifts under a resting pointer";
}

}  // namespace
