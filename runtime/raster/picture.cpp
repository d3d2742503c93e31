/*
 * Turns straight RGBA rows into premultiplied pictures that keep only the box around texels that
 * show, makes width-scaled copies for sprites, and keeps a renderer's pictures by reference.
 * PictureSet holds one shared Kept per distinct picture. add finds same-keyed candidates through
 * weak pointers in byKey_ and compares them whole, so equal pictures share a Kept and its scaled
 * copies. remove drops one reference and prunes key entries whose Kept has gone.
 */
#include "runtime/raster/picture.h"

#include <algorithm>

#include "platform/fnv1a.h"
#include "runtime/raster/spans.h"

namespace rt::raster {

namespace {

const std::uint8_t* rowOf(const RgbaRows& rows, int y) {
  return rows.bytes + static_cast<std::size_t>(y) * rows.stride;
}

// The smallest box holding every texel that is not fully transparent; empty when none is. Each
// row is looked at from both ends only up to its first texel that shows.
Rect visibleBox(const RgbaRows& rows) {
  // Starts inside out (x0 at the width, x1 at 0), so the first row that shows sets it; if no row
  // shows, it stays empty.
  Rect box{rows.width, rows.height, 0, 0};
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* row = rowOf(rows, y);
    const auto alphaAt = [row](int x) { return row[static_cast<std::size_t>(x) * 4 + 3]; };
    int first = 0;
    while (first < rows.width && alphaAt(first) == 0) ++first;
    if (first == rows.width) continue;
    int end = rows.width;
    while (alphaAt(end - 1) == 0) --end;
    box = {std::min(box.x0, first), std::min(box.y0, y), std::max(box.x1, end), y + 1};
  }
  return box.empty() ? Rect{} : box;
}

// Tells pictures apart by their size, box and a few dozen of their pixels; equal keys are
// compared whole.
std::uint64_t keyOf(const Picture& p) {
  const int size[6] = {p.width, p.height, p.box.x0, p.box.y0, p.box.x1, p.box.y1};
  std::uint64_t key = fnv1a(size, sizeof size);
  // Takes about 61 samples: 6100 pixels give a step of 100 and samples at 0, 100, ..., 6000. Under
  // 122 pixels, every pixel is sampled.
  const std::size_t step = std::max<std::size_t>(1, p.pixels.size() / 61);
  for (std::size_t i = 0; i < p.pixels.size(); i += step) key = fnv1a(&p.pixels[i], 4, key);
  return key;
}

bool samePicture(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.box == b.box && a.opaque == b.opaque &&
         a.pixels == b.pixels;
}

}  // namespace

int texelUnder(int pixel, int pixels, int texels) {
  // Computes the centre (pixel + 0.5) times texels / pixels in long integers; 4 pixels over 2
  // texels give 0, 0, 1, 1.
  return static_cast<int>((2L * pixel + 1) * texels / (2L * pixels));
}

std::pair<int, int> pixelsOver(int pixels, int texels, int low, int high) {
  // texelUnder(p) >= t exactly when (2p + 1) texels >= 2 pixels t: the first such p, in range.
  const auto firstReaching = [pixels, texels](int t) {
    const long over = 2L * pixels * t - texels, step = 2L * texels;
    // Ceiling of over / step, clamped to 0..pixels. With 4 pixels, 2 texels and t = 1, over is 6
    // and step 4, giving pixel 2, the first of 0, 0, 1, 1 to reach 1.
    return over <= 0 ? 0 : static_cast<int>(std::min<long>(pixels, (over + step - 1) / step));
  };
  const int first = firstReaching(low);
  // Taking the larger keeps the run from being reversed.
  return {first, std::max(first, firstReaching(high))};
}

Picture pictureFromRgba(const RgbaRows& rows) {
  Picture picture;
  picture.width = rows.width;
  picture.height = rows.height;
  picture.box = visibleBox(rows);
  const Rect& box = picture.box;
  const auto boxWidth = static_cast<std::size_t>(box.x1 - box.x0);
  picture.pixels.resize(static_cast<std::size_t>(box.area()));
  std::uint8_t allAlpha = 255;
  std::uint32_t* out = picture.pixels.data();
  for (int y = box.y0; y < box.y1; ++y, out += boxWidth) {
    const std::uint8_t* in = rowOf(rows, y) + static_cast<std::size_t>(box.x0) * 4;
    allAlpha &= premultiplyRow(out, in, boxWidth);
  }
  // Opaque only when the box covers the whole picture and every row's premultiplyRow result, ANDed
  // together, stays 255.
  picture.opaque = box == Rect{0, 0, rows.width, rows.height} && allAlpha == 255;
  return picture;
}

Picture pictureFromImage(const Image& image) {
  return pictureFromRgba(
      {image.rgba.data(), image.width, image.height, static_cast<std::size_t>(image.width) * 4});
}

Picture widthScaled(const Picture& picture, int width) {
  Picture scaled;
  scaled.width = width;
  scaled.height = picture.height;
  const auto [x0, x1] = pixelsOver(width, picture.width, picture.box.x0, picture.box.x1);
  // When no column falls on the box, the box stays default and no rows are made.
  if (x0 < x1) scaled.box = {x0, picture.box.y0, x1, picture.box.y1};
  scaled.pixels.reserve(static_cast<std::size_t>(scaled.box.area()));
  for (int y = scaled.box.y0; y < scaled.box.y1; ++y) {
    // Inverted start: a row with no shown texel gets the empty pair (x1, x1).
    int first = scaled.box.x1, end = scaled.box.x0;
    for (int x = scaled.box.x0; x < scaled.box.x1; ++x) {
      const std::uint32_t texel = picture.at(texelUnder(x, width, picture.width), y);
      scaled.pixels.push_back(texel);
      if (texel >> 24 == 0) continue;
      first = std::min(first, x);
      end = x + 1;
    }
    scaled.shownColumns.emplace_back(first, std::max(first, end));
  }
  scaled.opaque = picture.opaque && scaled.box == Rect{0, 0, width, picture.height};
  return scaled;
}

int PictureSet::add(Picture picture) {
  const std::uint64_t key = keyOf(picture);
  std::shared_ptr<Kept> kept;
  const auto [from, to] = byKey_.equal_range(key);
  // Several pictures may share a key; expired entries are skipped and the rest compared whole.
  for (auto it = from; it != to && !kept; ++it) {
    std::shared_ptr<Kept> candidate = it->second.lock();
    if (candidate && samePicture(candidate->picture, picture)) kept = std::move(candidate);
  }
  if (!kept) {
    kept = std::make_shared<Kept>();
    kept->picture = std::move(picture);
    kept->key = key;
    byKey_.emplace(key, kept);
  }
  // Each add takes a new slot, with the index plus one as its reference, even when the picture is
  // shared.
  pictures_.push_back(std::move(kept));
  return static_cast<int>(pictures_.size());
}

void PictureSet::remove(int reference) {
  if (reference < 1 || static_cast<std::size_t>(reference) > pictures_.size()) return;
  std::shared_ptr<Kept>& slot = pictures_[static_cast<std::size_t>(reference - 1)];
  if (!slot) return;
  const std::uint64_t key = slot->key;
  slot.reset();
  const auto [from, to] = byKey_.equal_range(key);
  // Erases only this key's entries whose Kept no slot holds any more.
  for (auto it = from; it != to;) it = it->second.expired() ? byKey_.erase(it) : std::next(it);
}

long PictureSet::live() const {
  return static_cast<long>(std::count_if(pictures_.begin(), pictures_.end(),
                                         [](const auto& picture) { return picture != nullptr; }));
}

const Picture* PictureSet::find(int reference) const {
  if (reference < 1 || static_cast<std::size_t>(reference) > pictures_.size()) return nullptr;
  const Kept* kept = pictures_[static_cast<std::size_t>(reference - 1)].get();
  return kept ? &kept->picture : nullptr;
}

const Picture* PictureSet::widened(int reference, int width) const {
  if (reference < 1 || static_cast<std::size_t>(reference) > pictures_.size() || width < 1 ||
      width > kMaxWidened)
    return nullptr;
  const Kept* kept = pictures_[static_cast<std::size_t>(reference - 1)].get();
  if (!kept) return nullptr;
  // The cache is sized on first use; each width's copy is made once and kept with the shared
  // picture.
  if (kept->widths.empty()) kept->widths.resize(kMaxWidened);
  std::unique_ptr<Picture>& copy = kept->widths[static_cast<std::size_t>(width - 1)];
  if (!copy) copy = std::make_unique<Picture>(widthScaled(kept->picture, width));
  return copy.get();
}

}  // namespace rt::raster
