// The wide rows: this file alone is compiled for AVX2 (where the build offers it), and the
// program calls into it only once the processor has said it runs AVX2.
#include "runtime/raster/span_variants.h"

#if GLINT_WIDE_SPANS
#include <immintrin.h>

#include "runtime/raster/span_kernels.h"
#endif

namespace rt::raster {

#if GLINT_WIDE_SPANS
namespace {

// Eight pixels out at a time. Where the row grows, eight pixels out take at most eight
// neighbouring pixels in: one load and one shuffle. Blocks that take from further apart (a
// shrinking row) or would read past the row's end go one pixel at a time.
void stretchWide(std::uint32_t* out, const std::uint32_t* row, std::size_t rowWidth,
                 const int* columns, std::size_t count) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const int first = columns[i];
    if (columns[i + 7] - first >= 8 || static_cast<std::size_t>(first) + 8 > rowWidth) {
      narrowRows().stretch(out + i, row, rowWidth, columns + i, 8);
      continue;
    }
    const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first));
    const __m256i at =
        _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                         _mm256_set1_epi32(first));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(from, at));
  }
  narrowRows().stretch(out + i, row, rowWidth, columns + i, count - i);
}

}  // namespace
#endif

const RowKernels* wideRows() {
#if GLINT_WIDE_SPANS
  static const RowKernels kWide{Rows<32>::copy, Rows<32>::cover, Rows<32>::blend, Rows<32>::addRuns,
                                stretchWide};
  __builtin_cpu_init();  // may run before the constructors that would otherwise do it
  return __builtin_cpu_supports("avx2") ? &kWide : nullptr;
#else
  return nullptr;
#endif
}

}  // namespace rt::raster
