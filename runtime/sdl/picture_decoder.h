// PNG and JPEG pixels through SDL2_image: the picture decoder of the real renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/backend.h"

namespace rt::sdl {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The pixels of a PNG or JPEG picture as SDL_image gives them, with a palette looked up: in a
// format of packed pixels, with or without alpha. Nothing, with the reason, when it cannot.
Surface decodeSurface(std::span<const std::uint8_t> bytes, std::string& error);

// A PictureDecoder (runtime/image_loader.h): RGBA pixels of a PNG or JPEG picture.
bool decodeCompressedPicture(std::span<const std::uint8_t> bytes, Image& image, std::string& error);

}  // namespace rt::sdl
