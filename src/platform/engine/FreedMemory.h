#pragma once

namespace narik {

// Hands the heap's free pages back to the system. The allocator keeps what a program frees for its
// next allocations, so an unloaded scene would go on counting in the resident memory of the next
// one, and a scene built again (the street after the room) lands partly on fresh pages while its
// old ones stay resident. A no-op where the allocator cannot do it.
void ReturnFreedMemoryToSystem();

}  // namespace narik
