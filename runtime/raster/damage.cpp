#include "runtime/raster/damage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fnv1a.h"
#include "runtime/raster/rasteriser.h"

namespace rt::raster {
namespace {

// Mixes a card's quad, texture and blend a 64-bit word at a time; the upper half is the card's
// hash.
static_assert(sizeof(DrawQuad) % 8 == 0, "a quad is whole words");
std::uint64_t hashOf(const DrawQuad& quad, int texture, Blend blend) {
  std::uint64_t words[sizeof quad / 8 + 1] = {};
  std::memcpy(words, &quad, sizeof quad);
  words[sizeof quad / 8] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(texture)) << 8 |
                           static_cast<std::uint64_t>(blend);
  std::uint64_t hash = kFnv1aStart;
  for (const std::uint64_t word : words) hash = (hash ^ word) * 0x100000001B3ull;
  return hash ^ hash >> 29;
}

std::uint32_t hashOfKey(std::uint64_t key) {
  return static_cast<std::uint32_t>(key >> 32);
}

// Sorts keys by hash: four passes of eight bits, a frame's thousands of cards in a few
// microseconds where comparing them took tens.
void sortByHash(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& spare) {
  constexpr int kPasses = 4;
  std::size_t counts[kPasses][256] = {};
  for (const std::uint64_t key : keys) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][key >> (32 + 8 * pass) & 0xFF];
  }
  spare.resize(keys.size());
  for (auto& digitCounts : counts) {
    std::size_t at = 0;
    for (std::size_t& count : digitCounts) at += std::exchange(count, at);
  }
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const std::uint64_t key : keys) spare[counts[pass][key >> (32 + 8 * pass) & 0xFF]++] = key;
    keys.swap(spare);
  }
}

}  // namespace

bool DamageTracker::Card::same(const Card& other) const {
  return texture == other.texture && blend == other.blend &&
         std::memcmp(&quad, &other.quad, sizeof quad) == 0;
}

DamageTracker::DamageTracker(int width, int height)
    : width_(width),
      height_(height),
      columns_((width + kTile - 1) / kTile),
      rows_((height + kTile - 1) / kTile),
      tiles_(static_cast<std::size_t>(columns_) * rows_) {}

void DamageTracker::collect(const DrawList& list, const std::vector<Rect>& footprints,
                            Frame& frame) {
  frame.cards.clear();
  frame.keys.clear();
  const Rect screen{0, 0, width_, height_};
  std::size_t index = 0;
  for (const DrawBatch& batch : list.batches) {
    for (const DrawQuad& quad : batch.quads) {
      // A card that draws nothing cannot damage anything.
      const Rect pixels = footprints[index++].intersect(screen);
      if (pixels.empty()) continue;
      frame.keys.push_back((hashOf(quad, batch.texture, batch.blend) & ~0xFFFFFFFFull) |
                           frame.cards.size());
      frame.cards.push_back({pixels, batch.texture, batch.blend, quad});
    }
  }
  sortByHash(frame.keys, sorting_);
}

void DamageTracker::mark(const Rect& rect) {
  const int c0 = rect.x0 / kTile, c1 = (rect.x1 - 1) / kTile;
  const int r0 = rect.y0 / kTile, r1 = (rect.y1 - 1) / kTile;
  for (int r = r0; r <= r1; ++r) {
    std::fill(tiles_.begin() + r * columns_ + c0, tiles_.begin() + r * columns_ + c1 + 1, 1);
  }
}

// Runs of damaged tiles in a row become rectangles; a run exactly below one of the row above
// extends it downwards.
void DamageTracker::gatherRectangles() {
  damage_.clear();
  open_.clear();
  for (int r = 0; r < rows_; ++r) {
    still_.clear();
    for (int c = 0; c < columns_;) {
      if (!tiles_[static_cast<std::size_t>(r * columns_ + c)]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && tiles_[static_cast<std::size_t>(r * columns_ + end)]) ++end;
      const Rect run{c * kTile, r * kTile, std::min(end * kTile, width_),
                     std::min((r + 1) * kTile, height_)};
      const auto above = std::find_if(open_.begin(), open_.end(), [&](std::size_t i) {
        return damage_[i].x0 == run.x0 && damage_[i].x1 == run.x1;
      });
      if (above != open_.end()) {
        damage_[*above].y1 = run.y1;
        still_.push_back(*above);
      } else {
        damage_.push_back(run);
        still_.push_back(damage_.size() - 1);
      }
      c = end;
    }
    open_.swap(still_);
  }
}

const std::vector<Rect>& DamageTracker::update(const DrawList& list,
                                               const std::vector<Rect>& footprints) {
  collect(list, footprints, now_);
  const std::uint32_t clear = clearColour(list);
  std::fill(tiles_.begin(), tiles_.end(), 0);
  if (!seen_ || list.repaint || clear != lastClear_) {
    std::fill(tiles_.begin(), tiles_.end(), 1);
  } else {
    // Both lists are sorted: walk them together, noting what is in one but not the other.
    // Each card of one is paired with at most one card that is the same in the other, so a card
    // left without its twin is always noted. The noted cards are marked afterwards in list order,
    // which reads their pixels in the order they lie in memory: marked in hash order, the cards
    // of a frame of particle trails took twice as long.
    last_.changed.assign(last_.cards.size(), 0);
    now_.changed.assign(now_.cards.size(), 0);
    auto a = last_.keys.begin(), b = now_.keys.begin();
    const auto aEnd = last_.keys.end(), bEnd = now_.keys.end();
    while (a != aEnd || b != bEnd) {
      if (a != aEnd && b != bEnd && hashOfKey(*a) == hashOfKey(*b) &&
          last_.card(*a).same(now_.card(*b))) {
        ++a;
        ++b;
      } else if (b == bEnd || (a != aEnd && hashOfKey(*a) < hashOfKey(*b))) {
        last_.changed[*a++ & 0xFFFFFFFFu] = 1;
      } else {
        now_.changed[*b++ & 0xFFFFFFFFu] = 1;
      }
    }
    for (const Frame* frame : {&last_, &now_}) {
      for (std::size_t i = 0; i < frame->cards.size(); ++i) {
        if (frame->changed[i]) mark(frame->cards[i].pixels);
      }
    }
  }
  seen_ = true;
  lastClear_ = clear;
  std::swap(last_, now_);
  gatherRectangles();
  return damage_;
}

}  // namespace rt::raster
