#include "framework/DLFile.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <unordered_map>

namespace AF {

namespace {

constexpr std::string_view::size_type npos = std::string_view::npos;

bool startsWith(std::string_view s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Removes leading and trailing blanks (the space character only), as
// Globals::trim does.
std::string_view trimmed(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  if (last == npos) return std::string_view();
  s.remove_suffix(s.size() - last - 1);
  s.remove_prefix(s.find_first_not_of(' '));
  return s;
}

const char* const factKeywords[] = {"arg", "att", "countermeasure", "asset", "threat"};

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// What follows the first ")" of a fact is ignored (its "." or a note), but a
// further fact there would be lost without a word, so it is looked for: a
// word that begins with a fact keyword, as the lines do (argument(x) is an
// argument line too), and is followed by "(", before any "%" note.
bool holdsSecondFact(std::string_view line) {
  const auto close = line.find(')');
  if (close == npos) return false;
  std::string_view rest = line.substr(close + 1);
  rest = rest.substr(0, rest.find('%'));
  for (std::string_view::size_type i = 0; i < rest.size(); i++) {
    if (i > 0 && isNameCharacter(rest[i - 1])) continue;
    for (const std::string_view keyword : factKeywords) {
      if (rest.compare(i, keyword.size(), keyword) != 0) continue;
      auto j = i + keyword.size();
      while (j < rest.size() && isNameCharacter(rest[j])) j++;
      while (j < rest.size() && rest[j] == ' ') j++;
      if (j < rest.size() && rest[j] == '(') return true;
    }
  }
  return false;
}

// The text between the first "(" and the first ")", which must hold at
// least one character and follow a keyword; false when malformed.
bool innerText(std::string_view line, std::string_view& inner) {
  const auto p = line.find('(');
  const auto q = line.find(')');
  if (p == npos || p == 0 || q == npos || p + 1 >= q) return false;
  inner = line.substr(p + 1, q - p - 1);
  return true;
}

// The whole file in one read: scanning a buffer costs far less than a
// string per line. False when the file cannot be opened or read (a
// directory, an I/O error), which must not pass for a shorter or an empty
// file.
bool readWholeFile(const std::string& name, std::string& text) {
  std::ifstream in(name, std::ios::binary);
  if (!in.is_open()) return false;
  // The size of a regular file lets one read take it all; anything else
  // (a pipe, a directory) is read in growing pieces.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::is_regular_file(name, error) ? std::filesystem::file_size(name, error) : 0;
  std::size_t piece = error || size == 0 ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1;
  for (;;) {
    const std::size_t old = text.size();
    text.resize(old + piece);
    in.read(&text[old], static_cast<std::streamsize>(piece));
    text.resize(old + static_cast<std::size_t>(in.gcount()));
    if (!in) return !in.bad();
    piece = std::max(piece, text.size());
  }
}

const std::set<int> noArguments;

}  // namespace

struct DLFile::Reading {
  // Views into the file's text, which outlives the reading.
  std::unordered_map<std::string_view, int> ids;
  std::vector<int> argumentOfName;  // -1 while undeclared
  std::vector<int> attackLines;
  int lineNumber = 0;
  bool secondFactReported = false;
};

DLFile::DLFile(int semiring) : minWeight(DBL_MAX), semiring(semiring) {}

DLFile::DLFile(const std::string& name, int semiring) : DLFile(semiring) { loaded = parse(name); }

bool DLFile::parse(const std::string& name) {
  bool result = true;
  syntaxError = false;
  fileName = name;
  weightSum = 0.0;
  maxWeight = 0.0;
  minWeight = DBL_MAX;
  try {
    std::string text;
    if (!readWholeFile(name, text)) {
      std::cerr << "Error opening " << name << std::endl;
      return false;
    }
    // Nearly every line of a large file is an attack.
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    Reading reading;
    reading.attackLines.reserve(lines);
    attackNames.reserve(lines);
    weights.reserve(lines);
    const std::string_view all(text);
    for (std::size_t begin = 0;;) {
      const std::size_t end = all.find('\n', begin);
      const std::string_view line = trimmed(all.substr(begin, end == npos ? npos : end - begin));
      reading.lineNumber++;
      if (!line.empty() && line[0] != '%' && !parseLine(line, reading)) result = false;
      if (end == npos) break;
      begin = end + 1;
    }
    numArgs = static_cast<int>(nameOfArg.size());
    numAttacks = static_cast<int>(attackNames.size());
    // A file already refused keeps its silence: only a loadable file is checked.
    if (result && !registerAttacks(reading)) result = false;
    attackers.resize(numArgs);
    for (int i = 0; i < numArgs; i++)
      if (attackers[i].empty()) unattacked.push_back(i);
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    result = false;
  }
  return result;
}

bool DLFile::parseLine(std::string_view line, Reading& reading) {
  const bool declaration = startsWith(line, "arg") || startsWith(line, "countermeasure") ||
                           startsWith(line, "asset") || startsWith(line, "threat");
  if (!declaration && !startsWith(line, "att")) return false;
  // Refuses a well-formed line that holds a further fact; the first such
  // line is named.
  const auto secondFact = [&]() {
    if (!holdsSecondFact(line)) return false;
    if (!reading.secondFactReported)
      std::cerr << "Line " << reading.lineNumber << ": a second fact follows on the same line" << std::endl;
    reading.secondFactReported = true;
    return true;
  };
  // A malformed line refuses every later line too: none of them is kept.
  std::string_view inner;
  if (!innerText(line, inner)) syntaxError = true;
  if (declaration) {
    if (syntaxError || secondFact()) return false;
    const int id = nameId(trimmed(inner), reading);
    if (reading.argumentOfName[id] < 0) {
      reading.argumentOfName[id] = static_cast<int>(nameOfArg.size());
      nameToIndex.emplace(names[id], static_cast<int>(nameOfArg.size()));
      nameOfArg.push_back(id);
    }
    return true;
  }
  if (inner.empty()) return false;
  const auto c = inner.find(',');
  if (c == npos || c == 0) {
    syntaxError = true;
    return false;
  }
  double weight = 1.0;
  const auto r = line.find(":-");
  if (r != npos) {
    weighted = true;
    std::string w(trimmed(line.substr(r + 2)));
    if (!w.empty() && w.back() == '.') w.back() = ' ';
    weight = std::atof(w.c_str());
  }
  if (syntaxError || secondFact()) return false;
  const int from = nameId(trimmed(inner.substr(0, c)), reading);
  const int to = nameId(trimmed(inner.substr(c + 1)), reading);
  weights.push_back(weight);
  weightSum += weight;
  if (weight > maxWeight) maxWeight = weight;
  if (weight < minWeight) minWeight = weight;
  attackNames.emplace_back(from, to);
  reading.attackLines.push_back(reading.lineNumber);
  return true;
}

int DLFile::nameId(std::string_view name, Reading& reading) {
  const auto found = reading.ids.emplace(name, static_cast<int>(names.size()));
  if (found.second) {
    names.emplace_back(name);
    reading.argumentOfName.push_back(-1);
  }
  return found.first->second;
}

bool DLFile::registerAttacks(const Reading& reading) {
  attackPairs.reserve(attackNames.size());
  for (int k = 0; k < numAttacks; k++) {
    int ends[2];
    for (int side = 0; side < 2; side++) {
      const int id = side == 0 ? attackNames[k].first : attackNames[k].second;
      ends[side] = reading.argumentOfName[id];
      if (ends[side] < 0) {
        std::cerr << "Line " << reading.attackLines[k] << ": attack names the undeclared argument \"" << names[id]
                  << "\"" << std::endl;
        return false;
      }
    }
    attackPairs.emplace_back(ends[0], ends[1]);
  }
  fillAdjacency();
  return true;
}

// The attacks in order of attacker, then of attacked, from two stable
// counting sorts (minor end, then major end), which keep file order among
// repeated pairs.
std::vector<int> DLFile::attacksSortedByAttacker() const {
  std::vector<int> order(attackPairs.size());
  for (size_t k = 0; k < order.size(); k++) order[k] = static_cast<int>(k);
  order = countingSort(order, [this](int k) { return attackPairs[k].second; });
  return countingSort(order, [this](int k) { return attackPairs[k].first; });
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

void DLFile::fillAdjacency() {
  const std::vector<int> order = attacksSortedByAttacker();
  attackedStart.assign(static_cast<size_t>(numArgs) + 1, 0);
  attackedArgs.reserve(order.size());
  attackedAttack.reserve(order.size());
  std::pair<int, int> previous(-1, -1);
  for (int k : order) {
    const std::pair<int, int>& p = attackPairs[k];
    if (p == previous) {
      // Repeated pairs come in file order, so the last line's number stays.
      attackedAttack.back() = k;
      continue;
    }
    previous = p;
    attackedArgs.push_back(p.second);
    attackedAttack.push_back(k);
    attackedStart[p.first + 1]++;
  }
  for (int i = 0; i < numArgs; i++) attackedStart[i + 1] += attackedStart[i];
  // The attackers of each argument, ascending: the rows visited in order of
  // attacker and dealt out by attacked. Each set is then built from a sorted
  // range, which appends in constant time and lays its nodes out together.
  std::vector<int> start(static_cast<size_t>(numArgs) + 1, 0);
  for (int b : attackedArgs) start[b + 1]++;
  for (int i = 0; i < numArgs; i++) start[i + 1] += start[i];
  std::vector<int> from(attackedArgs.size());
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int a = 0; a < numArgs; a++)
    for (int j = attackedStart[a]; j < attackedStart[a + 1]; j++) from[fill[attackedArgs[j]]++] = a;
  attackers.clear();
  attackers.reserve(numArgs);
  for (int i = 0; i < numArgs; i++) attackers.emplace_back(from.begin() + start[i], from.begin() + start[i + 1]);
}

std::pair<const int*, const int*> DLFile::attackedRange(int i) const {
  if (i < 0 || static_cast<size_t>(i) + 1 >= attackedStart.size()) return {nullptr, nullptr};
  return {attackedArgs.data() + attackedStart[i], attackedArgs.data() + attackedStart[i + 1]};
}

std::string DLFile::getArgName(int i) const {
  return i < 0 || i >= static_cast<int>(nameOfArg.size()) ? std::string() : names[nameOfArg[i]];
}

int DLFile::getArgIndex(const std::string& name) const {
  auto it = nameToIndex.find(name);
  return it == nameToIndex.end() ? 0 : it->second;
}

const std::set<int>& DLFile::attackersOf(int i) const {
  return i < 0 || i >= static_cast<int>(attackers.size()) ? noArguments : attackers[i];
}

std::set<int> DLFile::getAttacked(int i) const {
  const auto row = attackedRange(i);
  return std::set<int>(row.first, row.second);
}

bool DLFile::isAttackedBy(int i, int j) const {
  const auto row = attackedRange(j);
  return std::binary_search(row.first, row.second, i);
}

std::set<int> DLFile::getNeighbours(int i) const {
  std::set<int> all = attackersOf(i);
  const auto row = attackedRange(i);
  all.insert(row.first, row.second);
  return all;
}

bool DLFile::isNeighbour(int i, int j) const { return inConflict(i, j); }

std::pair<int, int> DLFile::getAttackPair(int k) const { return attackPairs[k]; }

int DLFile::getAttackIndex(int from, int to) const {
  const auto row = attackedRange(from);
  const int* at = std::lower_bound(row.first, row.second, to);
  return at == row.second || *at != to ? 0 : attackedAttack[at - attackedArgs.data()];
}

std::set<int> DLFile::getAttackersWithWeightAtLeast(int i, double t) const {
  std::set<int> result;
  for (int k : attackersOf(i))
    if (getWeight(k, i) >= t) result.insert(k);
  return result;
}

}  // namespace AF
