/*
 * Opens each SDL game controller as it arrives, keeps it by instance id, and turns its button and
 * axis events into the engine's codes for liveInput. An engine code is a position in kButtons or
 * kAxes. startGamePads must have succeeded for SDL to send these events, and stopGamePads closes
 * every pad after reporting each as removed. Events reach gamePadEvent either from the caller's
 * own loop or through drainGamePadEvents, which takes only controller events off SDL's queue.
 */
#include "runtime/sdl/game_pads.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/PadCodes.h"
#include "runtime/live_input.h"
#include "runtime/sdl/subsystems.h"

namespace rt::sdl {
namespace {

// The index is the engine's button code: sdlButtonOf reads it forwards and engineCodeOf searches
// it backwards, so reordering the table changes both directions together.
constexpr SDL_GameControllerButton kButtons[kPadButtons] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
constexpr SDL_GameControllerAxis kAxes[kPadAxes] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// The engine's code of an SDL button or axis; -1 for those the engine has none for.
template <typename Code, std::size_t N>
int engineCodeOf(const Code (&codes)[N], int sdlCode) {
  // A linear search over a short table. An SDL button or axis that is not listed gives -1, which
  // is still passed on to liveInput.
  const auto found = std::find(std::begin(codes), std::end(codes), static_cast<Code>(sdlCode));
  return found == std::end(codes) ? -1 : static_cast<int>(found - std::begin(codes));
}

bool started = false;
bool refused = false;  // SDL could not start them: not asked again
// The open pads by SDL's instance id, which stays a pad's own until it is removed.
std::map<SDL_JoystickID, SDL_GameController*> openPads;

void padArrived(int deviceIndex) {
  // The added event carries a device index, not an instance id. The instance id is read from the
  // opened pad and keys openPads from then on.
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    std::fprintf(stderr, "glintbreaker: cannot open the gamepad (%s)\n", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL may announce a pad opened already (one present at start is also enumerated).
  if (!openPads.emplace(id, pad).second) {
    SDL_GameControllerClose(pad);
    return;
  }
  liveInput().padAdded(id);
}

void padLeft(SDL_JoystickID id) {
  const auto pad = openPads.find(id);
  // A removal for a pad that never opened is ignored, so liveInput hears padRemoved only for pads
  // it was told of.
  if (pad == openPads.end()) return;
  SDL_GameControllerClose(pad->second);
  openPads.erase(pad);
  liveInput().padRemoved(id);
}

}  // namespace

bool startGamePads() {
  // After one failure it keeps returning false without asking SDL again, and once started it
  // returns true without restarting.
  if (started || refused) return started;
  if (startSubsystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "glintbreaker: gamepads are not available (%s)\n", SDL_GetError());
    refused = true;
    return false;
  }
  started = true;
  return true;
}

void stopGamePads() {
  if (!started) return;
  for (const auto& [id, pad] : openPads) {
    SDL_GameControllerClose(pad);
    liveInput().padRemoved(id);
  }
  openPads.clear();
  // The pads are closed before the subsystem they belong to is stopped.
  stopSubsystem(SDL_INIT_GAMECONTROLLER);
  started = false;
}

bool gamePadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      padArrived(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      padLeft(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (openPads.count(event.cbutton.which)) {
        liveInput().padButton(event.cbutton.which, engineCodeOf(kButtons, event.cbutton.button),
                              event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (openPads.count(event.caxis.which)) {
        liveInput().padAxis(event.caxis.which, engineCodeOf(kAxes, event.caxis.axis),
                            event.caxis.value);
      }
      return true;
    default:
      // Any other controller event, such as a remap, touchpad or sensor update, is consumed and
      // ignored. Events outside the controller range return false for the caller to handle.
      return event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERSENSORUPDATE;
  }
}

void drainGamePadEvents() {
  SDL_Event event;
  // Only the controller range is taken, one event per call, so other events stay queued in order
  // for the main loop.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                        SDL_CONTROLLERSENSORUPDATE) > 0) {
    gamePadEvent(event);
  }
}

void rumbleGamePads(float strength, int milliseconds) {
  // Clamped to 0..1, then scaled and truncated: 0.5 gives 32767. Both motors get the same level.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  // A pad without a motor refuses; that is all right.
  for (const auto& [id, pad] : openPads) {
    SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(milliseconds));
  }
}

SDL_GameControllerButton sdlButtonOf(int button) {
  return button >= 0 && button < kPadButtons ? kButtons[button] : SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis sdlAxisOf(int axis) {
  return axis >= 0 && axis < kPadAxes ? kAxes[axis] : SDL_CONTROLLER_AXIS_INVALID;
}

}  // namespace rt::sdl
