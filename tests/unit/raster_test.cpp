// The software rasteriser: which pixels a card covers, how it samples, modulates and blends, and
// the damage tracker's rectangles.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/raster/damage.h"
#include "runtime/raster/rasteriser.h"
#include "runtime/raster/span_variants.h"

namespace {

using rt::Blend;
using rt::DrawList;
using rt::DrawQuad;
using rt::raster::Canvas;
using rt::raster::DamageTracker;
using rt::raster::Picture;
using rt::raster::Rect;

// A test canvas that owns its pixels; canvas points into data, so data must not be resized after
// construction.
struct Pixels {
  // Every pixel starts as colour; w times h is taken in size_t before the vector is sized.
  Pixels(int w, int h, std::uint32_t colour = 0) : data(static_cast<std::size_t>(w) * h, colour) {
    canvas = {data.data(), w, h, w};
  }
  // Reads row-major with rows canvas.width apart; x and y must lie inside. For example, in a
  // 4-wide buffer (2, 3) is index 14.
  std::uint32_t at(int x, int y) const {
    return data[static_cast<std::size_t>(y * canvas.width + x)];
  }
  std::vector<std::uint32_t> data;
  Canvas canvas;
};

// A picture whose texel (x, y) is 0xFF0000xy: opaque, and its blue says where it came from.
Picture Numbered(int w, int h) {
  // The box spans the whole picture and the picture is marked opaque; pixels is filled row by row
  // below.
  Picture p{w, h, {0, 0, w, h}, {}, true, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x << 4 | y));
  return p;
}

TEST(Raster, ACardCoversThePixelsWhoseCentresItHolds) {
  // Pixel centres sit at half-pixels. Columns 0.5, 1.5 and 2.5 lie inside 0.4..2.6, and rows 0.5
  // and 1.5 lie inside 0.4..2.5. The centre at 2.5 is on the far edge and is left out, so the
  // result is 3 by 2.
  EXPECT_EQ(rt::raster::coverage({0.4f, 0.4f, 2.6f, 2.5f}), (Rect{0, 0, 3, 2}));
  // No centre lies between 0.6 and 1.4, so the result is empty yet still positioned at (1, 1).
  EXPECT_EQ(rt::raster::coverage({0.6f, 1.5f, 1.4f, 1.5f}), (Rect{1, 1, 1, 1}));
  EXPECT_TRUE(rt::raster::coverage({0.6f, 1.5f, 1.4f, 1.5f}).empty());
}

TEST(Raster, NearestTexelsScaleAndMirror) {
  const Picture picture = Numbered(2, 2);
  Pixels upscaled(4, 4);
  // Each texel covers a 2 by 2 block. The canvas keeps no alpha byte, so only the low 24 bits of
  // the texel arrive.
  rt::raster::drawCard(upscaled.canvas, {0, 0, 4, 4}, &picture, {0, 0, 4, 4}, Blend::Alpha);
  EXPECT_EQ(upscaled.at(1, 0), 0x00u) << "texel (0, 0)";
  EXPECT_EQ(upscaled.at(2, 3), 0x11u) << "texel (1, 1)";
  Pixels mirrored(2, 1);
  // The next four values map the picture from its right edge to its left and take its second row.
  // Pixel 0's centre, 0.25, samples texel x 1; pixel 1's centre, 0.75, samples texel x 0.
  rt::raster::drawCard(mirrored.canvas, {0, 0, 2, 1}, &picture, {0, 0, 2, 1, 1, 0, 0, 1},
                       Blend::Alpha);
  EXPECT_EQ(mirrored.at(0, 0), 0x11u) << "texel (1, 1)";
  EXPECT_EQ(mirrored.at(1, 0), 0x01u) << "texel (0, 1)";
}

TEST(Raster, ColourAlphaAndBlendModes) {
  const Picture white{1, 1, {0, 0, 1, 1}, {0xFFFFFFFFu}, true, {}};
  // Red is already scaled by alpha 0x80. Over 0x0000FF, red stays 0x80 and blue becomes
  // 0xFF·(255−128)/255 = 0x7F.
  const Picture halfRed{1, 1, {0, 0, 1, 1}, {0x80800000u}, false, {}};  // premultiplied
  const struct {
    const char* what;
    const Picture* picture;
    // The last four values of the quad scale the texel's red, green, blue and alpha.
    DrawQuad colour;
    Blend blend;
    std::uint32_t under, expected;
  } cases[] = {
      {"an opaque copy", &white, {0, 0, 1, 1}, Blend::Alpha, 0x123456, 0xFFFFFF},
      {"lit at half",
       &white,
       {0, 0, 1, 1, 0, 0, 1, 1, 0.5f, 0.5f, 0.5f, 1},
       Blend::Alpha,
       0x123456,
       0x808080},
      {"half opacity over black",
       &white,
       {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0.5f},
       Blend::Alpha,
       0x000000,
       0x808080},
      {"a half-transparent texel", &halfRed, {0, 0, 1, 1}, Blend::Alpha, 0x0000FF, 0x80007F},
      {"fully transparent",
       &white,
       {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0},
       Blend::Alpha,
       0x123456,
       0x123456},
      {"added and saturated",
       &white,
       {0, 0, 1, 1, 0, 0, 1, 1, 1, 0.5f, 0, 1},
       Blend::Additive,
       0x40F040,
       0xFFFF40},
      {"no picture is white",
       nullptr,
       {0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1},
       Blend::Alpha,
       0x000000,
       0x00FF00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh 1 by 1 canvas per case keeps one case's result out of the next.
    Pixels pixel(1, 1, c.under);
    rt::raster::drawCard(pixel.canvas, {0, 0, 1, 1}, c.picture, c.colour, c.blend);
    EXPECT_EQ(pixel.at(0, 0), c.expected);
  }
}

TEST(Raster, OnlyTheBoxAroundWhatIsNotClearIsKeptAndDrawn) {
  rt::Image image{4, 4, rt::ImageBytes(4 * 4 * 4, 0), nullptr};
  // Four bytes per texel and four texels per row give byte 36 as texel (1, 2)'s red; three bytes
  // on is its alpha.
  const std::size_t red = (2 * 4 + 1) * 4;  // texel (1, 2)
  image.rgba[red] = 255;
  image.rgba[red + 3] = 255;
  const Picture picture = rt::raster::pictureFromImage(image);
  // Only the one non-clear texel survives, so the box is that texel alone and only its pixel is
  // stored.
  EXPECT_EQ(picture.box, (Rect{1, 2, 2, 3}));
  EXPECT_EQ(picture.pixels.size(), 1u);
  Pixels scaled(8, 8, 0x0000FF);
  rt::raster::drawCard(scaled.canvas, {0, 0, 8, 8}, &picture, {0, 0, 8, 8}, Blend::Alpha);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // At scale 2, texel (1, 2) lands on pixels x 2..3 and y 4..5; everything else must keep the
      // blue background.
      const bool inside = x / 2 == 1 && y / 2 == 2;
      EXPECT_EQ(scaled.at(x, y), inside ? 0xFF0000u : 0x0000FFu) << x << ", " << y;
    }
  }
  const Picture clear = rt::raster::pictureFromImage({2, 2, rt::ImageBytes(16, 0), nullptr});
  EXPECT_TRUE(clear.box.empty());
  EXPECT_TRUE(clear.pixels.empty());
  // Nothing is checked after this draw; an empty box must simply be drawable.
  rt::raster::drawCard(scaled.canvas, {0, 0, 8, 8}, &clear, {0, 0, 8, 8}, Blend::Alpha);
}

// Every colour at every alpha is premultiplied to c·a/255 rounded, and a picture is opaque only
// when every texel is.
TEST(Raster, PicturesArePremultipliedExactlyForEveryColourAndAlpha) {
  // Row a holds alpha a and column c holds colour c, so the grid covers every pairing.
  rt::Image image{256, 256, rt::ImageBytes(256 * 256 * 4), nullptr};
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t c = 0; c < 256; ++c) {
      std::uint8_t* texel = &image.rgba[(a * 256 + c) * 4];
      texel[0] = static_cast<std::uint8_t>(c);
      texel[1] = static_cast<std::uint8_t>(255 - c);
      texel[2] = static_cast<std::uint8_t>(c / 2);
      texel[3] = static_cast<std::uint8_t>(a);
    }
  }
  const Picture picture = rt::raster::pictureFromImage(image);
  // at() below still takes whole-image coordinates even though the box begins at row 1.
  ASSERT_EQ(picture.box, (Rect{0, 1, 256, 256}));  // the row of alpha 0 is clear
  EXPECT_FALSE(picture.opaque);
  for (std::uint32_t a = 1; a < 256; ++a) {
    for (std::uint32_t c = 0; c < 256; ++c) {
      // The expectation rounds to nearest: colour 1 at alpha 128 gives (128 + 127) / 255 = 1, not
      // 0.
      const auto premultiplied = [a](std::uint32_t v) { return (v * a + 127) / 255; };
      // Stored texels are alpha, red, green and blue from the top byte down.
      const std::uint32_t expected =
          a << 24 | premultiplied(c) << 16 | premultiplied(255 - c) << 8 | premultiplied(c / 2);
      ASSERT_EQ(picture.at(static_cast<int>(c), static_cast<int>(a)), expected) << c << " at " << a;
    }
  }
  const rt::Image opaque{2, 1, {1, 2, 3, 255, 4, 5, 6, 255}, nullptr};
  EXPECT_TRUE(rt::raster::pictureFromImage(opaque).opaque);
  // A single texel at 254 is enough to make the picture not opaque.
  const rt::Image almost{2, 1, {1, 2, 3, 255, 4, 5, 6, 254}, nullptr};
  EXPECT_FALSE(rt::raster::pictureFromImage(almost).opaque);
}

TEST(Raster, DrawingInPiecesGivesTheSamePixelsAsDrawingWhole) {
  const Picture picture = Numbered(7, 5);
  // An odd scale and offset, half transparent, so every pixel depends on sampling and blending.
  const DrawQuad card{1.3f, 0.7f, 38.9f, 27.2f, 0.1f, 0.05f, 0.93f, 1, 0.9f, 0.7f, 0.5f, 0.6f};
  Pixels whole(40, 30, 0x204060), pieces(40, 30, 0x204060);
  rt::raster::drawCard(whole.canvas, {0, 0, 40, 30}, &picture, card, Blend::Alpha);
  for (const Rect& piece :
       {Rect{0, 0, 17, 11}, Rect{17, 0, 40, 11}, Rect{0, 11, 23, 30}, Rect{23, 11, 40, 30}}) {
    rt::raster::drawCard(pieces.canvas, piece, &picture, card, Blend::Alpha);
  }
  EXPECT_EQ(whole.data, pieces.data);
}

// The rows draw four or eight pixels at a time, then the few left: every length, kind of row
// and colour gives the pixels one pixel at a time gives, on the narrow rows and the wide ones.
TEST(Raster, RowsOfEveryLengthGiveThePixelsOfOnePixelAtATime) {
  namespace raster = rt::raster;
  const raster::RowKernels& narrow = raster::narrowRows();
  const raster::RowKernels* wide = raster::wideRows();
  // Adapts copy to the common row signature by ignoring the modulation.
  const auto copy = [](const raster::RowKernels& rows) {
    return [&rows](std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
                   const raster::Modulation&) { rows.copy(out, texels, count); };
  };
  // Adapts addRuns to the same signature with a single run.
  const auto add = [](const raster::RowKernels& rows) {
    return [&rows](std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
                   const raster::Modulation& m) {
      const raster::RowRun run{out, texels, count};
      rows.addRuns(&run, 1, m);
    };
  };
  using Row = std::function<void(std::uint32_t*, const std::uint32_t*, std::size_t,
                                 const raster::Modulation&)>;
  // Without wide rows the wide column repeats the narrow kernels, so the table still builds; the
  // wide checks are skipped later.
  const raster::RowKernels& wideOrNarrow = wide ? *wide : narrow;
  const struct {
    const char* what;
    Row narrow, wide;
  } rows[] = {
      {"copied", copy(narrow), copy(wideOrNarrow)},
      {"covered", narrow.cover, wideOrNarrow.cover},
      {"blended", narrow.blend, wideOrNarrow.blend},
      {"added", add(narrow), add(wideOrNarrow)},
  };
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so a failure repeats run after run.
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (const raster::Modulation& m : {raster::Modulation(), raster::Modulation(256, 128, 7, 256),
                                      raster::Modulation(91, 200, 256, 33)}) {
    // Lengths 0 to 40 cover empty rows, rows shorter than one block, and several blocks with
    // leftovers; 13, for example, is one 8, one 4 and one single pixel.
    for (std::size_t length = 0; length <= 40; ++length) {
      std::vector<std::uint32_t> texels(length), under(length);
      for (std::size_t i = 0; i < length; ++i) {
        // Premultiplied: no colour channel above the alpha.
        const std::uint32_t alpha = next() >> 24, colour = next();
        // Each channel is scaled by alpha/255 and truncated, so a channel of 0xFF at alpha 0x80
        // becomes 0x80.
        texels[i] = alpha << 24 | (colour >> 16 & 0xFF) * alpha / 255 << 16 |
                    (colour >> 8 & 0xFF) * alpha / 255 << 8 | (colour & 0xFF) * alpha / 255;
        // The background has no alpha byte, like the canvas.
        under[i] = next() & 0xFFFFFF;
      }
      for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ", length " + std::to_string(length));
        std::vector<std::uint32_t> single = under, whole = under, wideWhole = under;
        // The reference result, built one pixel per call.
        for (std::size_t i = 0; i < length; ++i) row.narrow(&single[i], &texels[i], 1, m);
        row.narrow(whole.data(), texels.data(), length, m);
        EXPECT_EQ(whole, single);
        if (!wide) continue;
        row.wide(wideWhole.data(), texels.data(), length, m);
        EXPECT_EQ(wideWhole, single);
      }
    }
  }
  // The narrow checks have already run by here; the skip only flags that the wide half was not
  // exercised.
  if (!wide) GTEST_SKIP() << "this processor has no wide rows";
}

// Rows scaled up (full screen), kept, and shrunk (a small window), from every start, give each
// pixel its nearest, up to the row's last pixel and never past it.
TEST(Raster, StretchedRowsTakeTheNearestPixelAtEveryScale) {
  namespace raster = rt::raster;
  const raster::RowKernels* wide = raster::wideRows();
  constexpr int kRowWidth = 37;
  std::vector<std::uint32_t> row(kRowWidth);
  // Every pixel's value is distinct, so any wrong pick shows up.
  for (int x = 0; x < kRowWidth; ++x) row[static_cast<std::size_t>(x)] = 0x01000000u * x + 7u * x;
  for (const int target : {1, 20, 30, 37, 45, 59, 74, 100}) {
    std::vector<int> columns(static_cast<std::size_t>(target));
    for (int j = 0; j < target; ++j)
      columns[static_cast<std::size_t>(j)] = (2 * j + 1) * kRowWidth / (2 * target);
    // Starting every third column tests runs that do not begin at 0 and have varied lengths.
    for (std::size_t start = 0; start < columns.size(); start += 3) {
      SCOPED_TRACE("to " + std::to_string(target) + " from " + std::to_string(start));
      const std::size_t count = columns.size() - start;
      std::vector<std::uint32_t> expected(count);
      for (std::size_t i = 0; i < count; ++i)
        expected[i] = row[static_cast<std::size_t>(columns[start + i])];
      for (const raster::RowKernels* rows : {&raster::narrowRows(), wide}) {
        if (!rows) continue;
        // One extra pixel holds a sentinel that must stay untouched.
        std::vector<std::uint32_t> out(count + 1, 0xDEADBEEFu);
        rows->stretch(out.data(), row.data(), kRowWidth, columns.data() + start, count);
        EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.end() - 1), expected);
        EXPECT_EQ(out.back(), 0xDEADBEEFu) << "wrote past the end";
      }
    }
  }
  if (!wide) GTEST_SKIP() << "this processor has no wide rows";
}

// One alpha-blended batch holding a single card, drawn with the given picture reference.
DrawList OneCard(DrawQuad card, int texture = 1) {
  DrawList list;
  list.batches.push_back({texture, Blend::Alpha, {card}});
  return list;
}

// Overlapping rectangles would be counted twice, so the exact areas below also show the rectangles
// do not overlap.
long Area(const std::vector<Rect>& rects) {
  long area = 0;
  for (const Rect& r : rects) area += r.area();
  return area;
}

// The tracker over two plain pictures, references 1 and 2.
class Tracked {
 public:
  Tracked() {
    for (int i = 0; i < 2; ++i) pictures_.add(Picture{1, 1, {0, 0, 1, 1}, {0xFFFFFFFFu}, true, {}});
  }
  // Footprints must be worked out from this list before the tracker compares it with the previous
  // frame; footprints_ is reused from frame to frame.
  const std::vector<Rect>& update(const DrawList& list) {
    rt::raster::listFootprints(list, pictures_, footprints_);
    return damage_.update(list, footprints_);
  }

 private:
  rt::raster::PictureSet pictures_;
  std::vector<Rect> footprints_;
  // Sized to match the 320 × 240 full-frame areas below.
  DamageTracker damage_{320, 240};
};

TEST(DamageTracker, RedrawsWhatChangedAndNothingElse) {
  Tracked damage;
  const DrawQuad card{40, 40, 60, 50};
  EXPECT_EQ(Area(damage.update(OneCard(card))), 320 * 240) << "the first frame is whole";
  EXPECT_TRUE(damage.update(OneCard(card)).empty()) << "nothing changed";

  DrawQuad moved = card;
  moved.x0 += 100;
  moved.x1 += 100;
  // The card spans x 40..60 and y 40..50, inside the 32-pixel tile at 32..64. Moved to 140..160,
  // it falls in the tile at 128..160.
  const auto& rects = damage.update(OneCard(moved));
  // The tiles of the old place (32..64) and of the new one (128..160), rows 32..64.
  EXPECT_EQ(Area(rects), 2L * 32 * 32);
  // Both damaged tiles lie on rows 32..64; x0 shows which one failed.
  for (const Rect& r : rects) EXPECT_TRUE(r.y0 == 32 && r.y1 == 64) << r.x0;

  DrawList fainter = OneCard(moved);
  // Only alpha changes, so only the card's current tile is redrawn.
  fainter.batches[0].quads[0].a = 0.5f;
  EXPECT_EQ(Area(damage.update(fainter)), 32L * 32) << "a colour change";
  DrawList otherPicture = OneCard(moved, 2);
  otherPicture.batches[0].quads[0].a = 0.5f;
  EXPECT_EQ(Area(damage.update(otherPicture)), 32L * 32) << "a picture change";

  // A second card the same as the first (two sparks on one spot add up) is a change, and so is
  // its going again.
  DrawList twice = otherPicture;
  // An identical second batch is stacked on the same spot.
  twice.batches.push_back(twice.batches[0]);
  EXPECT_EQ(Area(damage.update(twice)), 32L * 32) << "a twin card";
  EXPECT_TRUE(damage.update(twice).empty());
  EXPECT_EQ(Area(damage.update(otherPicture)), 32L * 32) << "a twin gone";

  DrawList wiped = otherPicture;
  // A repaint request damages the whole frame regardless of the cards.
  wiped.repaint = true;
  EXPECT_EQ(Area(damage.update(wiped)), 320 * 240);
  DrawList cleared = otherPicture;
  // A change to the clear colour also damages the whole frame.
  cleared.clearR = 1;
  EXPECT_EQ(Area(damage.update(cleared)), 320 * 240) << "a new clear colour";
}

}  // namespace
