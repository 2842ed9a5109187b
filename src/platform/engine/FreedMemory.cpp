#include "platform/engine/FreedMemory.h"

#include <cstdlib>  // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace narik {

void ReturnFreedMemoryToSystem() {
#if defined(__GLIBC__)
    // Every arena, and the free pages within them, not only the top of the main heap.
    malloc_trim(0);
#endif
}

}  // namespace narik
