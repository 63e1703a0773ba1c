/*
 * Sets glibc's trim and mmap thresholds for the whole process, which also ends their automatic
 * adjustment, and trims on request.
 */
#include "platform/MemoryPolicy.h"

#include <malloc.h>

namespace vrx {

void keepFreedMemory() {
    constexpr int kTrimThreshold = 512 * 1024 * 1024;
    constexpr int kMapThreshold = 32 * 1024 * 1024;  // the largest the allocator accepts
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
}

void releaseFreedMemory() { malloc_trim(0); }

}  // namespace vrx
