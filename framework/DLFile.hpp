// The argumentation framework as read from an Aspartix file.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace AF {

struct ParsedAttack {
  std::string from;
  std::string to;
  double weight = 1.0;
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

  std::string getArgName(int i) const;
  int getArgIndex(const std::string& name) const;
  bool hasArg(const std::string& name) const { return nameToIndex.count(name) != 0; }
  std::set<int> getAttackers(int i) const { return neighbourSet(0, i); }
  std::set<int> getAttacked(int i) const { return neighbourSet(1, i); }
  // Read-only views of the same sets, for the models' posting loops.
  const std::set<int>& attackersOf(int i) const { return neighbourRef(0, i); }
  bool isAttackedBy(int i, int j) const;
  bool inConflict(int i, int j) const { return isAttackedBy(i, j) || isAttackedBy(j, i); }
  std::set<int> getNeighbours(int i) const;
  bool isNeighbour(int i, int j) const;
  std::pair<std::string, std::string> getAttack(int k) const { return attacks[k]; }
  std::pair<int, int> getAttackPair(int k) const;
  double getAttackWeight(int64_t k) const { return weights[k]; }
  int getAttackIndex(int from, int to) const;
  double getWeight(int from, int to) const { return weights[getAttackIndex(from, to)]; }
  std::set<int> getAttackersWithWeightAtLeast(int i, double t) const;
  const std::vector<int>& getUnattacked() const { return unattacked; }

  // The attack relation as a MiniZinc data file (number of arguments and
  // adjacency matrix); defined in MiniZincExport.cpp.
  void writeMiniZincData(const std::string& fileName) const;

 private:
  bool parse(const std::string& fileName);
  std::string parseArgument(std::string line);
  ParsedAttack parseAttack(std::string line);
  // Finds the text between the first "(" and the first ")"; false when malformed.
  bool innerText(const std::string& line, std::string& inner);
  void addAttack(int from, int to);
  void addAttack(const std::pair<std::string, std::string>& names);
  bool registerAttacks(const std::vector<int>& lineNumbers);
  std::vector<int> attacksSortedBy(bool byAttacked) const;
  template <typename Key>
  std::vector<int> countingSort(const std::vector<int>& order, Key key) const;
  void fillAdjacency(int side);
  std::set<int> neighbourSet(int side, int i) const;
  const std::set<int>& neighbourRef(int side, int i) const;

  bool loaded = false;
  bool syntaxError = false;
  std::map<std::string, int> nameToIndex;
  std::map<int, std::string> indexToName;
  std::vector<std::pair<std::string, std::string>> attacks;
  std::vector<double> weights;
  std::vector<std::pair<int, int>> attackPairs;  // the indices of attacks, resolved once
  std::map<int, std::set<int>> adjacency[2];  // [0] attackers, [1] attacked
  std::vector<int> unattacked;
  std::map<std::pair<int, int>, int> attackIndex;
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
