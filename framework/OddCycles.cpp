#include "framework/OddCycles.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace AF {

namespace {

// The strongly connected parts of the graph from each argument to its
// attackers (the attacks reversed, which has the same parts and cycles), by
// Tarjan's algorithm with an explicit stack: part[i] numbers i's part.
std::vector<int> stronglyConnectedParts(const DLFile& af) {
  const int n = af.getNumArgs();
  std::vector<int> index(n, -1), low(n, 0), part(n, -1), stack;
  std::vector<std::pair<int, const int*>> calls;
  int next = 0, parts = 0;
  for (int root = 0; root < n; root++) {
    if (index[root] >= 0) continue;
    calls.emplace_back(root, af.attackersOf(root).begin());
    index[root] = low[root] = next++;
    stack.push_back(root);
    while (!calls.empty()) {
      const int v = calls.back().first;
      const int*& edge = calls.back().second;
      if (edge != af.attackersOf(v).end()) {
        const int w = *edge++;
        if (index[w] < 0) {
          index[w] = low[w] = next++;
          stack.push_back(w);
          calls.emplace_back(w, af.attackersOf(w).begin());
        } else if (part[w] < 0) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[v]);
      if (low[v] != index[v]) continue;
      int w;
      do {
        w = stack.back();
        stack.pop_back();
        part[w] = parts;
      } while (w != v);
      parts++;
    }
  }
  return part;
}

}  // namespace

bool hasOddCycle(const DLFile& af) {
  const int n = af.getNumArgs();
  const std::vector<int> part = stronglyConnectedParts(af);
  // Each attack inside a part joins two arguments of different colours; the
  // attacks are taken both ways, from the attacked and from the attacker.
  std::vector<std::vector<int>> inside(n);
  for (int i = 0; i < n; i++)
    for (int a : af.attackersOf(i)) {
      if (a == i) return true;
      if (part[a] != part[i]) continue;
      inside[i].push_back(a);
      inside[a].push_back(i);
    }
  std::vector<int> colour(n, -1), todo;
  for (int start = 0; start < n; start++) {
    if (colour[start] >= 0) continue;
    colour[start] = 0;
    todo.push_back(start);
    while (!todo.empty()) {
      const int v = todo.back();
      todo.pop_back();
      for (int w : inside[v]) {
        if (colour[w] < 0) {
          colour[w] = 1 - colour[v];
          todo.push_back(w);
        } else if (colour[w] == colour[v]) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace AF
