// What the game sets in its environment to start SDL quickly (an empty compose table, no launch of
// a session bus) is its own: the programs it starts later (the links' browser) see the
// environment as the player left it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/system.h"
#include "tests/e2e/private_display.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(StartEnvironment, TheVariablesSetForSdlsStartAreGoneOrAsTheyWereAfterIt) {
  e2e::PrivateDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  setenv("DISPLAY", display.name().c_str(), 1);
  // No session bus anywhere: an empty runtime folder and no address.
  const fs::path runtime =
      fs::temp_directory_path() / ("glint-runtime-" + std::to_string(getpid()));
  fs::create_directories(runtime);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XCOMPOSEFILE", "/players/own/compose", 1);

  const std::unique_ptr<sys::System> system = sys::makeSdlSystem();
  EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
  EXPECT_EQ(Variable("XCOMPOSEFILE"), "/players/own/compose");
  EXPECT_EQ(Variable("XDG_RUNTIME_DIR"), runtime.string());
  std::error_code ignored;
  fs::remove_all(runtime, ignored);
}

}  // namespace
