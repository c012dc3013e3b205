// The argumentation framework as read from an Aspartix file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace AF {

// A read-only row of argument indices, ascending, held by the framework.
class IndexRow {
 public:
  IndexRow(const int* first, const int* last) : first(first), last(last) {}
  const int* begin() const { return first; }
  const int* end() const { return last; }
  int size() const { return static_cast<int>(last - first); }
  bool empty() const { return first == last; }
  bool contains(int x) const { return std::binary_search(first, last, x); }

 private:
  const int* first;
  const int* last;
};

class DLFile {
 public:
  DLFile() : DLFile(0) {}
  explicit DLFile(int semiring);
  explicit DLFile(const std::string& fileName) : DLFile(fileName, 0) {}
  DLFile(const std::string& fileName, int semiring);
  virtual ~DLFile() = default;

  bool isLoaded() const { return loaded; }
  const std::string& getFileName() const { return fileName; }
  int getNumArgs() const { return numArgs; }
  int getNumAttacks() const { return numAttacks; }
  int getSemiring() const { return semiring; }
  // The driver's host entry points run each question under its own semiring.
  void setSemiring(int code) { semiring = code; }
  double getMaxWeight() const { return maxWeight; }

  // The name of argument i; empty for an index outside the framework.
  const std::string& getArgName(int i) const;
  int getArgIndex(const std::string& name) const;
  bool hasArg(const std::string& name) const { return nameToIndex.count(name) != 0; }
  std::set<int> getAttackers(int i) const;
  std::set<int> getAttacked(int i) const;
  // The same attackers as a read-only row, ascending, for the models' posting
  // loops.
  IndexRow attackersOf(int i) const;
  bool isAttackedBy(int i, int j) const;
  // The arguments i attacks, ascending, with the number of each pair's last
  // attack line: a range of attackedRows.
  std::pair<const std::pair<int, int>*, const std::pair<int, int>*> attackedRange(int i) const;
  bool inConflict(int i, int j) const { return isAttackedBy(i, j) || isAttackedBy(j, i); }
  std::set<int> getNeighbours(int i) const;
  bool isNeighbour(int i, int j) const;
  std::pair<std::string, std::string> getAttack(int k) const;
  std::pair<int, int> getAttackPair(int k) const;
  double getAttackWeight(int64_t k) const { return weights.empty() ? 1.0 : weights[k]; }
  int getAttackIndex(int from, int to) const;
  double getWeight(int from, int to) const { return getAttackWeight(getAttackIndex(from, to)); }
  std::set<int> getAttackersWithWeightAtLeast(int i, double t) const;
  const std::vector<int>& getUnattacked() const { return unattacked; }

  // The attack relation as a MiniZinc data file (number of arguments and
  // adjacency matrix); defined in MiniZincExport.cpp.
  void writeMiniZincData(const std::string& fileName) const;

 private:
  // What one pass over the lines keeps until the attacks are resolved.
  struct Reading;

  bool parse(const std::string& fileName);
  // Reads one line, blanks trimmed; false when the line is refused.
  bool parseLine(std::string_view line, Reading& reading);
  void addWeight(double weight);
  int nameId(std::string_view name, Reading& reading);
  bool registerAttacks(const Reading& reading);
  void fillAdjacency();

  bool loaded = false;
  bool syntaxError = false;
  std::map<std::string, int> nameToIndex;
  // Every distinct name the lines use, in order of first use.
  std::vector<std::string> names;
  std::vector<int> nameOfArg;
  // The ends of each attack: positions in names until every end is known to
  // be declared, argument indices from then on.
  std::vector<std::pair<int, int>> attackPairs;
  bool endsResolved = false;
  // Empty while every weight is 1.
  std::vector<double> weights;
  // Row i, from attackerStart[i] to attackerStart[i + 1]: the attackers of i.
  std::vector<int> attackerStart;
  std::vector<int> attackerRows;
  // Row i, from attackedStart[i] to attackedStart[i + 1].
  std::vector<int> attackedStart;
  std::vector<std::pair<int, int>> attackedRows;
  std::vector<int> unattacked;
  int numArgs = 0;
  int numAttacks = 0;
  double weightSum = 0.0;
  double maxWeight = 0.0;
  double minWeight;
  bool weighted = false;
  int semiring;
  std::string fileName;
};

}  // namespace AF
