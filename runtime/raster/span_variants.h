// The row kernels of runtime/raster/spans.h by instruction set: narrow, four pixels at a time
// (SSE2, every x86-64 processor), and wide, eight at a time (AVX2, where the processor has it
// and the build makes it). Both give the very same pixels; the rows of spans.h take the wide
// ones when they can.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/raster/spans.h"

namespace rt::raster {

struct RowKernels {
  void (*copy)(std::uint32_t* out, const std::uint32_t* texels, std::size_t count);
  void (*cover)(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
                const Modulation& m);
  void (*blend)(std::uint32_t* out, const std::uint32_t* texels, std::size_t count,
                const Modulation& m);
  void (*addRuns)(const RowRun* runs, std::size_t n, const Modulation& m);
  void (*stretch)(std::uint32_t* out, const std::uint32_t* row, std::size_t rowWidth,
                  const int* columns, std::size_t count);
};

const RowKernels& narrowRows();
// The wide rows; none when this build has none or this processor cannot run them.
const RowKernels* wideRows();

}  // namespace rt::raster
