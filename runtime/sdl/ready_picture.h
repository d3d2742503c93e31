// The software rasteriser's pictures readied where they are decoded. Decoding happens on the
// helper threads (runtime/engine_pictures.h); premultiplying there too means a backdrop's two
// megabytes of fresh texels fault in on a helper instead of stalling the frame that first shows
// it (by up to 9 ms on a virtual machine whose host has not backed that memory yet).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/backend.h"
#include "runtime/raster/picture.h"

namespace rt::sdl {

// A PictureDecoder (runtime/backend.h): decodes a PNG or JPEG picture and hands it on as a
// ready rasteriser picture, without its RGBA bytes.
bool decodeReadyPicture(std::span<const std::uint8_t> bytes, Image& image, std::string& error);

// The rasteriser's picture of an image: the one readied with it (taken, so once), or made from
// its RGBA bytes; an empty picture when the image has neither.
raster::Picture takePicture(const Image& image);

}  // namespace rt::sdl
