// The wide rows: this file alone is compiled for AVX2 (where the build offers it), and the
// program calls into it only once the processor has said it runs AVX2.
#include "runtime/raster/span_variants.h"

#if GLINT_WIDE_SPANS
#include "runtime/raster/span_kernels.h"
#endif

namespace rt::raster {

const RowKernels* wideRows() {
#if GLINT_WIDE_SPANS
  static const RowKernels kWide{Rows<32>::copy, Rows<32>::cover, Rows<32>::blend, Rows<32>::add};
  __builtin_cpu_init();  // may run before the constructors that would otherwise do it
  return __builtin_cpu_supports("avx2") ? &kWide : nullptr;
#else
  return nullptr;
#endif
}

}  // namespace rt::raster
