#include "framework/DLFile.hpp"

#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string_view>
#include <unordered_map>

#include "framework/Globals.hpp"

namespace AF {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0; }

const char* const factKeywords[] = {"arg", "att", "countermeasure", "asset", "threat"};

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// What follows the first ")" of a fact is ignored (its "." or a note), but a
// further fact there would be lost without a word, so it is looked for: a
// word that begins with a fact keyword, as the lines do (argument(x) is an
// argument line too), and is followed by "(", before any "%" note.
bool holdsSecondFact(const std::string& line) {
  const std::string::size_type close = line.find(')');
  if (close == std::string::npos) return false;
  const std::string rest = line.substr(close + 1, line.find('%', close) - close - 1);
  for (std::string::size_type i = 0; i < rest.size(); i++) {
    if (i > 0 && isNameCharacter(rest[i - 1])) continue;
    for (const char* keyword : factKeywords) {
      if (rest.compare(i, std::char_traits<char>::length(keyword), keyword) != 0) continue;
      std::string::size_type j = i + std::char_traits<char>::length(keyword);
      while (j < rest.size() && isNameCharacter(rest[j])) j++;
      while (j < rest.size() && rest[j] == ' ') j++;
      if (j < rest.size() && rest[j] == '(') return true;
    }
  }
  return false;
}

const std::set<int> noArguments;

}  // namespace

DLFile::DLFile(int semiring) : minWeight(DBL_MAX), semiring(semiring) {}

DLFile::DLFile(const std::string& name, int semiring) : DLFile(semiring) { loaded = parse(name); }

bool DLFile::parse(const std::string& name) {
  bool result = true;
  syntaxError = false;
  int next = 0;
  fileName = name;
  weightSum = 0.0;
  maxWeight = 0.0;
  minWeight = DBL_MAX;
  // Attacks are registered by index once every declaration has been read, so
  // an argument may be declared after the attacks that name it.
  std::vector<int> attackLines;
  try {
    std::ifstream in(name.c_str());
    if (!in.is_open()) {
      std::cerr << "Error opening " << name << std::endl;
      return false;
    }
    std::string line;
    int lineNumber = 0;
    bool secondFactReported = false;
    // Refuses a well-formed line that holds a further fact; the first such
    // line is named.
    const auto secondFact = [&]() {
      if (!holdsSecondFact(line)) return false;
      if (!secondFactReported)
        std::cerr << "Line " << lineNumber << ": a second fact follows on the same line" << std::endl;
      secondFactReported = true;
      result = false;
      return true;
    };
    while (in.good()) {
      std::getline(in, line);
      lineNumber++;
      Globals::trim(line);
      if (line.empty() || line[0] == '%') continue;
      if (startsWith(line, "arg") || startsWith(line, "countermeasure") || startsWith(line, "asset") ||
          startsWith(line, "threat")) {
        std::string argName = parseArgument(line);
        Globals::trim(argName);
        if (syntaxError) {
          result = false;
        } else if (!secondFact() && nameToIndex.find(argName) == nameToIndex.end()) {
          nameToIndex[argName] = next;
          indexToName[next] = argName;
          // Indices grow, so each new entry goes at the end of its tree.
          adjacency[0].emplace_hint(adjacency[0].end(), next, std::set<int>());
          adjacency[1].emplace_hint(adjacency[1].end(), next, std::set<int>());
          next++;
        }
      } else if (startsWith(line, "att")) {
        ParsedAttack a = parseAttack(line);
        if (syntaxError) {
          result = false;
        } else if (!secondFact()) {
          weights.push_back(a.weight);
          weightSum += a.weight;
          if (a.weight > maxWeight) maxWeight = a.weight;
          if (a.weight < minWeight) minWeight = a.weight;
          attacks.emplace_back(a.from, a.to);
          attackLines.push_back(lineNumber);
        }
      } else {
        result = false;
      }
    }
    // A file that opens but cannot be read (a directory, an I/O error) must
    // not pass for a shorter or an empty one.
    if (in.bad()) {
      std::cerr << "Error opening " << name << std::endl;
      return false;
    }
    numArgs = static_cast<int>(nameToIndex.size());
    numAttacks = static_cast<int>(attacks.size());
    // A file already refused keeps its silence: only a loadable file is checked.
    if (result && !registerAttacks(attackLines)) result = false;
    for (const auto& entry : adjacency[0])
      if (entry.second.empty()) unattacked.push_back(entry.first);
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    result = false;
  }
  return result;
}

bool DLFile::registerAttacks(const std::vector<int>& lineNumbers) {
  // A name tree lookup per attack end compares names along a path that
  // leaves the cache in large files; a hash index over the same names
  // (viewing the tree's own keys, which never move) answers in one probe.
  std::unordered_map<std::string_view, int> indexOf;
  indexOf.reserve(nameToIndex.size());
  for (const auto& entry : nameToIndex) indexOf.emplace(entry.first, entry.second);
  attackPairs.reserve(attacks.size());
  for (int k = 0; k < numAttacks; k++) {
    int ends[2];
    for (int side = 0; side < 2; side++) {
      const std::string& name = side == 0 ? attacks[k].first : attacks[k].second;
      auto it = indexOf.find(name);
      if (it == indexOf.end()) {
        std::cerr << "Line " << lineNumbers[k] << ": attack names the undeclared argument \"" << name << "\""
                  << std::endl;
        return false;
      }
      ends[side] = it->second;
    }
    attackPairs.emplace_back(ends[0], ends[1]);
  }
  fillAdjacency(0);
  fillAdjacency(1);
  return true;
}

// Inserting in random order into node-based trees misses the cache on nearly
// every step once a large framework no longer fits in it. So the attacks are
// visited in key order and every insertion goes at the end of its tree, with
// the end as hint: constant time each, and the nodes are laid out in order.
// The order comes from two stable counting sorts (minor end, then major end),
// which keep file order among repeated pairs.
std::vector<int> DLFile::attacksSortedBy(bool byAttacked) const {
  std::vector<int> order(attackPairs.size());
  for (size_t k = 0; k < order.size(); k++) order[k] = static_cast<int>(k);
  const auto attacker = [this](int k) { return attackPairs[k].first; };
  const auto attacked = [this](int k) { return attackPairs[k].second; };
  if (byAttacked) {
    order = countingSort(order, attacker);
    order = countingSort(order, attacked);
  } else {
    order = countingSort(order, attacked);
    order = countingSort(order, attacker);
  }
  return order;
}

template <typename Key>
std::vector<int> DLFile::countingSort(const std::vector<int>& order, Key key) const {
  std::vector<int> start(static_cast<size_t>(numArgs) + 1, 0);
  for (int k : order) start[key(k) + 1]++;
  for (int i = 0; i < numArgs; i++) start[i + 1] += start[i];
  std::vector<int> sorted(order.size());
  for (int k : order) sorted[start[key(k)]++] = k;
  return sorted;
}

// Side 0 lists the attackers of each argument, side 1 what it attacks; the
// attack numbers are filled along side 1, whose order is that of their keys.
void DLFile::fillAdjacency(int side) {
  auto node = adjacency[side].begin();
  for (int k : attacksSortedBy(side == 0)) {
    const std::pair<int, int>& p = attackPairs[k];
    const int owner = side == 0 ? p.second : p.first;
    while (node->first < owner) ++node;
    node->second.emplace_hint(node->second.end(), side == 0 ? p.first : p.second);
    if (side == 1) {
      // Repeated pairs come in file order, so the last line's number stays.
      auto last = attackIndex.emplace_hint(attackIndex.end(), p, k);
      last->second = k;
    }
  }
}

bool DLFile::innerText(const std::string& line, std::string& inner) {
  const int p = static_cast<int>(line.find('('));
  const int q = static_cast<int>(line.find(')'));
  if (p <= 0 || p + 1 >= q) {
    syntaxError = true;
    return false;
  }
  inner = line.substr(p + 1, q - p - 1);
  return true;
}

std::string DLFile::parseArgument(std::string line) {
  std::string name;
  if (!innerText(line, name)) return std::string();
  Globals::trim(name);
  return name;
}

ParsedAttack DLFile::parseAttack(std::string line) {
  ParsedAttack a;
  std::string inner;
  if (!innerText(line, inner)) return a;
  const int c = static_cast<int>(inner.find(','));
  if (c <= 0) {
    syntaxError = true;
    return a;
  }
  a.from = inner.substr(0, c);
  a.to = inner.substr(c + 1);
  Globals::trim(a.from);
  Globals::trim(a.to);
  a.weight = 1.0;
  const int r = static_cast<int>(line.find(":-"));
  if (r > 0) {
    weighted = true;
    std::string w = line.substr(r + 2);
    Globals::trim(w);
    if (!w.empty() && w.back() == '.') w.back() = ' ';
    a.weight = std::atof(w.c_str());
  }
  return a;
}

void DLFile::addAttack(int from, int to) {
  adjacency[0][to].insert(from);
  adjacency[1][from].insert(to);
}

void DLFile::addAttack(const std::pair<std::string, std::string>& names) {
  addAttack(getArgIndex(names.first), getArgIndex(names.second));
}

std::string DLFile::getArgName(int i) const {
  auto it = indexToName.find(i);
  return it == indexToName.end() ? std::string() : it->second;
}

int DLFile::getArgIndex(const std::string& name) const {
  auto it = nameToIndex.find(name);
  return it == nameToIndex.end() ? 0 : it->second;
}

const std::set<int>& DLFile::neighbourRef(int side, int i) const {
  auto it = adjacency[side].find(i);
  return it == adjacency[side].end() ? noArguments : it->second;
}

std::set<int> DLFile::neighbourSet(int side, int i) const { return neighbourRef(side, i); }

bool DLFile::isAttackedBy(int i, int j) const { return Globals::contains(neighbourRef(0, i), j); }

std::set<int> DLFile::getNeighbours(int i) const {
  std::set<int> all = neighbourRef(0, i);
  const std::set<int>& out = neighbourRef(1, i);
  all.insert(out.begin(), out.end());
  return all;
}

bool DLFile::isNeighbour(int i, int j) const { return Globals::contains(getNeighbours(i), j); }

std::pair<int, int> DLFile::getAttackPair(int k) const { return attackPairs[k]; }

int DLFile::getAttackIndex(int from, int to) const {
  auto it = attackIndex.find(std::make_pair(from, to));
  return it == attackIndex.end() ? 0 : it->second;
}

std::set<int> DLFile::getAttackersWithWeightAtLeast(int i, double t) const {
  std::set<int> result;
  for (int k : neighbourRef(0, i))
    if (getWeight(k, i) >= t) result.insert(k);
  return result;
}

}  // namespace AF
