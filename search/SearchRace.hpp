// One question asked of several clause searches at once, each with a seed
// (and beyond the first, settings) of its own: the searches of a hard
// framework take times that differ by five times and more from seed to seed,
// and the first answer ends the others.
#pragma once

#include <functional>
#include <gecode/search.hh>

namespace AF {

// What question answers, asked on up to threads threads (no more than the
// machine has), the calling one among them, each under a ClauseSolver::Lane
// of its own; stat is that of the search that answered. The first lane has
// seed 0, as a question asked on one thread. Throws what every lane threw,
// the first of it, where none answered.
bool firstAnswer(int threads, const std::function<bool(Gecode::Search::Statistics&)>& question,
                 Gecode::Search::Statistics& stat);

}  // namespace AF
