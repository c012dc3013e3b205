// Whether a framework has a cycle of attacks of odd length.
#pragma once

#include "framework/DLFile.hpp"

namespace AF {

// A framework without such a cycle is coherent: its preferred extensions
// are its stable ones. A cycle lies within one strongly connected part of
// the attacks, and such a part has an odd cycle exactly when its arguments
// cannot be coloured in two colours with every attack between the colours;
// a self-attack is a cycle of length one. Linear in the arguments and
// attacks.
bool hasOddCycle(const DLFile& af);

}  // namespace AF
