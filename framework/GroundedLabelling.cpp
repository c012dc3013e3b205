#include "framework/GroundedLabelling.hpp"

namespace AF {

std::vector<Label> groundedLabelling(const DLFile& af) {
  const int n = af.getNumArgs();
  const int attacks = af.getNumAttacks();
  // The attacks grouped by attacker, and for each argument the number of its
  // attacks whose attacker is not yet out.
  std::vector<int> start(n + 1, 0);
  std::vector<int> live(n, 0);
  for (int k = 0; k < attacks; k++) {
    const std::pair<int, int> ab = af.getAttackPair(k);
    start[ab.first + 1]++;
    live[ab.second]++;
  }
  for (int i = 0; i < n; i++) start[i + 1] += start[i];
  std::vector<int> targets(attacks);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int k = 0; k < attacks; k++) {
    const std::pair<int, int> ab = af.getAttackPair(k);
    targets[fill[ab.first]++] = ab.second;
  }

  std::vector<Label> label(n, Label::UNDECIDED);
  std::vector<int> queue;
  queue.reserve(n);
  for (int i = 0; i < n; i++)
    if (live[i] == 0) {
      label[i] = Label::IN;
      queue.push_back(i);
    }
  // An argument comes in once every attacker is out; what it attacks goes out.
  for (std::size_t q = 0; q < queue.size(); q++) {
    const int a = queue[q];
    for (int k = start[a]; k < start[a + 1]; k++) {
      const int b = targets[k];
      if (label[b] == Label::OUT) continue;
      label[b] = Label::OUT;
      for (int j = start[b]; j < start[b + 1]; j++) {
        const int c = targets[j];
        if (--live[c] == 0 && label[c] == Label::UNDECIDED) {
          label[c] = Label::IN;
          queue.push_back(c);
        }
      }
    }
  }
  return label;
}

}  // namespace AF
