#include "runtime/sdl/ready_picture.h"

#include <memory>
#include <utility>

#include "runtime/sdl/picture_decoder.h"

namespace rt::sdl {
namespace {

struct ReadyPicture final : ReadyTexture {
  raster::Picture picture;
};

// Without alpha a picture is opaque as it is: its pixels only change places, straight from
// SDL's rows into the picture's own (one fresh buffer a picture, where RGBA bytes between were
// a second one to zero and fault in).
bool pictureOfOpaque(const SDL_Surface& surface, raster::Picture& picture) {
  picture.width = surface.w;
  picture.height = surface.h;
  picture.box = {0, 0, surface.w, surface.h};
  picture.opaque = true;
  picture.pixels.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
  return SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels,
                           surface.pitch, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                           surface.w * 4) == 0;
}

// RGBA bytes are premultiplied where SDL put them.
bool pictureOfTranslucent(Surface surface, raster::Picture& picture) {
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return false;
  }
  picture = raster::pictureFromRgba({static_cast<const std::uint8_t*>(surface->pixels), surface->w,
                                     surface->h, static_cast<std::size_t>(surface->pitch)});
  return true;
}

}  // namespace

bool decodeReadyPicture(std::span<const std::uint8_t> bytes, Image& image, std::string& error) {
  Surface surface = decodeSurface(bytes, error);
  if (!surface) return false;
  auto ready = std::make_shared<ReadyPicture>();
  const bool made = SDL_ISPIXELFORMAT_ALPHA(surface->format->format)
                        ? pictureOfTranslucent(std::move(surface), ready->picture)
                        : pictureOfOpaque(*surface, ready->picture);
  if (!made) {
    error = std::string("cannot convert: ") + SDL_GetError();
    return false;
  }
  image = Image{ready->picture.width, ready->picture.height, {}, std::move(ready)};
  return true;
}

raster::Picture takePicture(const Image& image) {
  if (auto* ready = dynamic_cast<ReadyPicture*>(image.ready.get()))
    return std::exchange(ready->picture, {});
  if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return {};
  return raster::pictureFromImage(image);
}

}  // namespace rt::sdl
