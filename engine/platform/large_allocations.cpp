#include "engine/platform/large_allocations.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void returnLargeFreesToTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the library from moving it (and the trim threshold) by itself.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace eng
