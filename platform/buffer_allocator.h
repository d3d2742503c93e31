// The allocator of the vectors that hold pictures (their texels, decoded pixels, the canvas):
// the system's buffers (os::allocateBuffer), in huge pages where a buffer fills most of them.
#pragma once

#include <cstddef>

#include "platform/os.h"

namespace os {

template <typename T>
struct BufferAllocator {
  using value_type = T;
  BufferAllocator() = default;
  template <typename U>
  explicit BufferAllocator(const BufferAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateBuffer(n * sizeof(T))); }
  void deallocate(T* buffer, std::size_t n) noexcept { freeBuffer(buffer, n * sizeof(T)); }
  template <typename U>
  bool operator==(const BufferAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace os
