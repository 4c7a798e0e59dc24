#pragma once

namespace eng {

// Lets memory blocks of a megabyte or more go back to the system when they are freed. The C
// library otherwise raises its own bar after the first such block is freed, and from then on keeps
// decoded pictures, scaled copies and scratch surfaces (megabytes each, freed once a texture holds
// them) in its heap, where the process keeps their pages. For a program that holds large pictures
// for a while (the window); does nothing where the C library has no such setting.
void returnLargeFreesToTheSystem();

}  // namespace eng
