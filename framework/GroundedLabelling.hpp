// The grounded labelling of a framework, computed on the attack relation.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/DLFile.hpp"

namespace AF {

enum class Label : int8_t { OUT, IN, UNDECIDED };

// The least fixpoint of the characteristic function: IN for the members of
// the grounded extension, OUT for the arguments they attack, UNDECIDED for
// the rest. Linear in the arguments and attacks.
std::vector<Label> groundedLabelling(const DLFile& af);

}  // namespace AF
