#include "platform/MemoryPolicy.h"

#include <malloc.h>

namespace vrx {

void keepFreedMemory() {
    constexpr int kTrimThreshold = 512 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

}  // namespace vrx
