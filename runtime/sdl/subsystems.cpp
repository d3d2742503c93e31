#include "runtime/sdl/subsystems.h"

#include <mutex>

namespace rt::sdl {
namespace {

std::mutex& subsystemsLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

int startSubsystem(Uint32 flags) {
  const std::lock_guard<std::mutex> held(subsystemsLock());
  return SDL_InitSubSystem(flags);
}

void stopSubsystem(Uint32 flags) {
  const std::lock_guard<std::mutex> held(subsystemsLock());
  SDL_QuitSubSystem(flags);
}

}  // namespace rt::sdl
