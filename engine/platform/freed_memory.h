#pragma once

namespace eng {

// Gives the pages of freed heap memory back to the system. The C library keeps large blocks once
// freed (decoded pictures, scratch surfaces of a battle's size: 10-15 MB each, freed once a texture
// holds them) in its heap for the next allocation, and the process keeps their pages. Costs a walk
// of the heap: for the moments after much was let go (a screen's pictures, a new flattened
// picture), never for every frame. Does nothing where the C library cannot.
void returnFreedMemory();

}  // namespace eng
