// SDL's subsystems started and stopped one at a time. SDL counts each subsystem's users (and the
// events' under them all) without a lock, and the sound device opens on a helper while the
// window's thread may be starting the gamepads.
#pragma once

#include <SDL.h>

namespace rt::sdl {

// SDL_InitSubSystem and SDL_QuitSubSystem, under one lock.
int startSubsystem(Uint32 flags);
void stopSubsystem(Uint32 flags);

}  // namespace rt::sdl
