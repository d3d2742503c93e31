#include "runtime/sdl/ready_picture.h"

#include <memory>
#include <utility>

#include "runtime/sdl/picture_decoder.h"

namespace rt::sdl {
namespace {

struct ReadyPicture final : ReadyTexture {
  raster::Picture picture;
};

}  // namespace

bool decodeReadyPicture(std::span<const std::uint8_t> bytes, Image& image, std::string& error) {
  if (!decodeCompressedPicture(bytes, image, error)) return false;
  auto ready = std::make_shared<ReadyPicture>();
  ready->picture = raster::pictureFromImage(image);
  image.rgba = {};
  image.ready = std::move(ready);
  return true;
}

raster::Picture takePicture(const Image& image) {
  if (auto* ready = dynamic_cast<ReadyPicture*>(image.ready.get()))
    return std::exchange(ready->picture, {});
  if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return {};
  return raster::pictureFromImage(image);
}

}  // namespace rt::sdl
