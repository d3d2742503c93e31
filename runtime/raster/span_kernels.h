// The row kernels behind runtime/raster/spans.h, written once for any vector width: N bytes hold
// N / 4 pixels (16 with SSE2, 32 with AVX2). Each file that includes this compiles them for its
// own instruction set: everything here has internal linkage, so the linker never swaps a wide
// build of a kernel into a file that must run without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#ifdef __AVX2__
#include <immintrin.h>
#endif

#include "runtime/raster/spans.h"

namespace rt::raster {
namespace {

typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Words16 __attribute__((vector_size(16)));
constexpr Bytes16 kRgb16 = {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
                            0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
constexpr Words16 kRgbWords16 = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};

template <std::size_t N>
struct Lanes {
  // N / 4 pixels as bytes in memory order (blue, green, red, alpha, ...), and half as many
  // pixels' channels widened to 16 bits.
  typedef std::uint8_t Bytes __attribute__((vector_size(N)));
  typedef std::uint16_t Words __attribute__((vector_size(N)));

  template <std::size_t... I>
  static Words lowHalf(Bytes b, std::index_sequence<I...>) {
    return reinterpret_cast<Words>(
        __builtin_shufflevector(b, Bytes{}, (I % 2 ? N + I / 2 : I / 2)...));
  }
  template <std::size_t... I>
  static Words highHalf(Bytes b, std::index_sequence<I...>) {
    return reinterpret_cast<Words>(
        __builtin_shufflevector(b, Bytes{}, (I % 2 ? N + I / 2 : N / 2 + I / 2)...));
  }
  template <std::size_t... I>
  static Bytes oddBytes(Words low, Words high, std::index_sequence<I...>) {
    return __builtin_shufflevector(reinterpret_cast<Bytes>(low), reinterpret_cast<Bytes>(high),
                                   (2 * I + 1)...);
  }
  template <std::size_t... I>
  static Bytes evenBytes(Words low, Words high, std::index_sequence<I...>) {
    return __builtin_shufflevector(reinterpret_cast<Bytes>(low), reinterpret_cast<Bytes>(high),
                                   (2 * I)...);
  }
  template <std::size_t... I>
  static Words alphaOfEach(Words w, std::index_sequence<I...>) {
    return __builtin_shufflevector(w, w, (I / 4 * 4 + 3)...);
  }
  template <std::size_t... I>
  static Words redGreenBlueSwapped(Words w, std::index_sequence<I...>) {
    return __builtin_shufflevector(w, w, (I % 4 == 3 ? I : I / 4 * 4 + 2 - I % 4)...);
  }

  static Words lowPair(Bytes b) { return lowHalf(b, std::make_index_sequence<N>{}); }
  static Words highPair(Bytes b) { return highHalf(b, std::make_index_sequence<N>{}); }
  // The high byte of every channel, back in memory order.
  static Bytes highBytes(Words low, Words high) {
    return oddBytes(low, high, std::make_index_sequence<N>{});
  }
  // The low byte of every channel, back in memory order.
  static Bytes lowBytes(Words low, Words high) {
    return evenBytes(low, high, std::make_index_sequence<N>{});
  }
  // Each pixel's alpha in all four of its channels.
  static Words alphas(Words w) { return alphaOfEach(w, std::make_index_sequence<N / 2>{}); }
  // Red and blue of each pixel swapped.
  static Words swapRedBlue(Words w) {
    return redGreenBlueSwapped(w, std::make_index_sequence<N / 2>{});
  }

  // The colour bytes of every pixel, and the colour channels of every widened pixel.
  static Bytes rgb() { return repeated<Bytes>(kRgb16, std::make_index_sequence<N>{}); }
  static Words rgbWords() {
    return repeated<Words>(kRgbWords16, std::make_index_sequence<N / 2>{});
  }
  static Words words(std::uint16_t value) { return Words{} + value; }
  // The card's factors for every widened pixel.
  static Words factors(const Modulation& m) {
    Words16 lanes;
    std::memcpy(&lanes, m.lanes, sizeof lanes);
    return repeated<Words>(lanes, std::make_index_sequence<N / 2>{});
  }
  // A 16-byte vector over the whole width.
  template <typename Vector, typename Short, std::size_t... I>
  static Vector repeated(Short v, std::index_sequence<I...>) {
    return __builtin_shufflevector(v, v, (I % (16 / sizeof v[0]))...);
  }

  // a + b, each byte held at 255.
  static Bytes addSaturated(Bytes a, Bytes b) {
    const Bytes room = ~b;
    return (a < room ? a : room) + b;
  }
  // c * f + 128 for every channel c: the high byte is c * f / 256, rounded (at most
  // 255 * 256 + 128, which 16 bits hold).
  static Words products(Words texels, Words f) { return texels * f + words(128); }
  static Bytes modulated(Bytes texels, Words f) {
    return highBytes(products(lowPair(texels), f), products(highPair(texels), f));
  }
  // under * (255 - alpha) / 255, rounded, each channel, for pixels whose products with their
  // factors are given: the high byte of x + x / 256, x = under * (255 - alpha) + 128.
  static Words behind(Words under, Words overProducts) {
    const Words keep = words(255) - alphas(overProducts >> 8);
    const Words x = under * keep + words(128);
    return x + (x >> 8);
  }
  // c·a/255 rounded for every channel, given t = c·a + 127 (at most 65152): the low byte of
  // (t + 1 + t/256)/256, exact for every t up to 65535.
  static Words dividedBy255(Words t) { return (t + 1 + (t >> 8)) >> 8; }
};

// Applies `block` (N / 4 texels and the pixels under them to new pixels) along the row, N bytes
// at a time, then to the pixels left: with AVX2 as one masked block, otherwise `narrowBlock`
// (the same for four pixels) to the four, two or one left.
template <std::size_t N, typename Block, typename NarrowBlock>
void eachBlock(std::uint32_t* out, const std::uint32_t* texels, std::size_t count, Block block,
               [[maybe_unused]] NarrowBlock narrowBlock) {
  std::size_t i = 0;
  using Bytes = typename Lanes<N>::Bytes;
  for (; i + N / 4 <= count; i += N / 4) {
    Bytes t, d;
    std::memcpy(&t, texels + i, sizeof t);
    std::memcpy(&d, out + i, sizeof d);
    const Bytes result = block(t, d);
    std::memcpy(out + i, &result, sizeof result);
  }
#ifdef __AVX2__
  if constexpr (N == 32) {
    // Sparks' rows are short: their last pixels are most of the work, and copying them through
    // the stack in pieces stalled on every one.
    if (i == count) return;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count - i)), lanes);
    const __m256i t = _mm256_maskload_epi32(reinterpret_cast<const int*>(texels + i), mask);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(out + i), mask);
    const Bytes result = block(reinterpret_cast<Bytes>(t), reinterpret_cast<Bytes>(d));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), mask,
                           reinterpret_cast<__m256i>(result));
    return;
  }
#endif
  const auto few = [&](auto pixels) {
    constexpr std::size_t kPixels = decltype(pixels)::value;
    Bytes16 t{}, d{};
    std::memcpy(&t, texels + i, kPixels * 4);
    std::memcpy(&d, out + i, kPixels * 4);
    const Bytes16 result = narrowBlock(t, d);
    std::memcpy(out + i, &result, kPixels * 4);
    i += kPixels;
  };
  if constexpr (N > 16) {
    if (count - i >= 4) few(std::integral_constant<std::size_t, 4>{});
  }
  if (count - i >= 2) few(std::integral_constant<std::size_t, 2>{});
  if (count - i == 1) few(std::integral_constant<std::size_t, 1>{});
}

// The blocks of the four kinds of row for a width of W bytes, with the card's factors worked out
// once for the row.
template <std::size_t W>
auto copyBlock() {
  return [rgb = Lanes<W>::rgb()](typename Lanes<W>::Bytes t, typename Lanes<W>::Bytes) {
    return t & rgb;
  };
}
template <std::size_t W>
auto coverBlock(const Modulation& m) {
  using L = Lanes<W>;
  return [f = L::factors(m), rgb = L::rgb()](typename L::Bytes t, typename L::Bytes) {
    return L::modulated(t, f) & rgb;
  };
}
template <std::size_t W>
auto blendBlock(const Modulation& m) {
  using L = Lanes<W>;
  return [f = L::factors(m), rgb = L::rgb()](typename L::Bytes t, typename L::Bytes under) {
    const auto low = L::products(L::lowPair(t), f), high = L::products(L::highPair(t), f);
    const auto shown =
        L::highBytes(L::behind(L::lowPair(under), low), L::behind(L::highPair(under), high)) & rgb;
    return L::addSaturated(L::highBytes(low, high) & rgb, shown);
  };
}
template <std::size_t W>
auto addBlock(const Modulation& m) {
  using L = Lanes<W>;
  // Alpha is not added: its factor is 0, so it stays 0.
  return [f = L::factors(m) & L::rgbWords()](typename L::Bytes t, typename L::Bytes under) {
    return L::addSaturated(under, L::modulated(t, f));
  };
}

// The four kinds of row, N bytes at a time (the added ones in runs of rows).
template <std::size_t N>
struct Rows {
  static void copy(std::uint32_t* out, const std::uint32_t* texels, std::size_t count) {
    eachBlock<N>(out, texels, count, copyBlock<N>(), copyBlock<16>());
  }
  static void cover(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
                    const Modulation& m) {
    eachBlock<N>(out, texels, count, coverBlock<N>(m), coverBlock<16>(m));
  }
  static void blend(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
                    const Modulation& m) {
    eachBlock<N>(out, texels, count, blendBlock<N>(m), blendBlock<16>(m));
  }
  static void addRuns(const RowRun* runs, std::size_t n, const Modulation& m) {
    const auto block = addBlock<N>(m);
    const auto narrowBlock = addBlock<16>(m);
    for (const RowRun* run = runs; run != runs + n; ++run)
      eachBlock<N>(run->out, run->texels, run->count, block, narrowBlock);
  }
};

}  // namespace
}  // namespace rt::raster
