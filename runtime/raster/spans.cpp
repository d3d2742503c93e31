/*
 * Premultiplies straight RGBA rows and hands every other row operation to one table of kernels:
 * the AVX2 table when wideRows offers one, otherwise the SSE2 table, picked once by rows(). The
 * public row functions only forward, so a caller never sees which table runs, and addRow goes
 * through the same many-run kernel as addRuns with a single run.
 */
#include "runtime/raster/spans.h"

#include <cstring>

#include "runtime/raster/span_kernels.h"
#include "runtime/raster/span_variants.h"

namespace rt::raster {
namespace {

using Narrow = Lanes<16>;

// Packs alpha, red, green, blue from the high byte down, the same layout the vector path stores.
// (c·a + 127)/255 rounds to nearest: c = 200, a = 128 gives 25727/255 = 100, and a = 255 keeps c
// exactly.
std::uint32_t premultiplied(const std::uint8_t* rgba) {
  const std::uint32_t a = rgba[3];
  const auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | channel(rgba[0]) << 16 | channel(rgba[1]) << 8 | channel(rgba[2]);
}

// One pixel at a time: SSE2 has no shuffle by lanes chosen at run time.
void stretchEach(std::uint32_t* out, const std::uint32_t* row, std::size_t, const int* columns,
                 std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out[i] = row[columns[i]];
}

// Chosen once, at the first row drawn.
const RowKernels& rows() {
  // A function-local static, so the language makes its initialisation happen once even with
  // several threads, and every row after that uses the same table.
  static const RowKernels& chosen = wideRows() ? *wideRows() : narrowRows();
  return chosen;
}

}  // namespace

std::uint8_t premultiplyRow(std::uint32_t* out, const std::uint8_t* rgba, std::size_t count) {
  using Words = Narrow::Words;
  const Words rounding = Narrow::words(127);
  constexpr Words kAlphaWords = {0, 0, 0, 255, 0, 0, 0, 255};
  // Starts with all bits set, so ANDing each block leaves in bytes 3, 7, 11 and 15 the AND of the
  // alphas seen in each pixel slot. With fewer than four pixels it stays 255 and only the tail
  // decides.
  Narrow::Bytes alphas = ~Narrow::Bytes{};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Narrow::Bytes t;
    std::memcpy(&t, rgba + 4 * i, sizeof t);
    alphas &= t;
    // In 16-bit lanes, where SSE2 shuffles cheaply: red, green, blue, alpha to blue, green,
    // red, alpha, each channel multiplied by its pixel's alpha and alpha by 255.
    const auto premultiplyPair = [rounding](Words w) {
      // Alpha is multiplied by 255 and divided back, so it comes out unchanged while the colour
      // words share the same single multiply.
      const Words f = (Narrow::alphas(w) & Narrow::rgbWords()) | kAlphaWords;
      return Narrow::dividedBy255(Narrow::swapRedBlue(w) * f + rounding);
    };
    const Narrow::Bytes result =
        Narrow::lowBytes(premultiplyPair(Narrow::lowPair(t)), premultiplyPair(Narrow::highPair(t)));
    std::memcpy(out + i, &result, sizeof result);
  }
  std::uint8_t all = alphas[3] & alphas[7] & alphas[11] & alphas[15];
  // The leftover zero to three pixels go one at a time with the same rounding and fold their alpha
  // in too. A count of 0 returns 255.
  for (; i < count; ++i) {
    out[i] = premultiplied(rgba + 4 * i);
    all &= rgba[4 * i + 3];
  }
  return all;
}

Modulation::Modulation(int red, int green, int blue, int alpha)
    : r(red), g(green), b(blue), a(alpha), lanes{static_cast<std::uint16_t>(blue),
                                                 static_cast<std::uint16_t>(green),
                                                 static_cast<std::uint16_t>(red),
                                                 static_cast<std::uint16_t>(alpha),
                                                 static_cast<std::uint16_t>(blue),
                                                 static_cast<std::uint16_t>(green),
                                                 static_cast<std::uint16_t>(red),
                                                 static_cast<std::uint16_t>(alpha)} {}

const RowKernels& narrowRows() {
  static const RowKernels kNarrow{Rows<16>::copy, Rows<16>::cover, Rows<16>::blend,
                                  Rows<16>::addRuns, stretchEach};
  return kNarrow;
}

void copyRow(std::uint32_t* out, const std::uint32_t* texels, std::size_t count) {
  rows().copy(out, texels, count);
}

void coverRow(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
              const Modulation& m) {
  rows().cover(out, texels, count, m);
}

void blendRow(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
              const Modulation& m) {
  rows().blend(out, texels, count, m);
}

void addRow(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
            const Modulation& m) {
  const RowRun run{out, texels, count};
  rows().addRuns(&run, 1, m);
}

void addRuns(const RowRun* runs, std::size_t n, const Modulation& m) {
  rows().addRuns(runs, n, m);
}

void stretchRow(std::uint32_t* out, const std::uint32_t* row, std::size_t rowWidth,
                const int* columns, std::size_t count) {
  rows().stretch(out, row, rowWidth, columns, count);
}

}  // namespace rt::raster
