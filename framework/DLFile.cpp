#include "framework/DLFile.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <system_error>

#include "framework/Globals.hpp"
#include "framework/NameHash.hpp"

namespace AF {

namespace {

constexpr std::string_view::size_type npos = std::string_view::npos;

// Names and keywords are a few bytes long: a loop the compiler inlines
// reads a file of short lines in two thirds of the time that calls to the
// library's memcmp took.
bool sameText(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; i++)
    if (a[i] != b[i]) return false;
  return true;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameText(s.data(), prefix.data(), prefix.size());
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sameText(a.data(), b.data(), a.size());
}

// Removes leading and trailing blanks (the space character only), as
// Globals::trim does.
std::string_view trimmed(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  if (last == npos) return std::string_view();
  s.remove_suffix(s.size() - last - 1);
  s.remove_prefix(s.find_first_not_of(' '));
  return s;
}

constexpr std::string_view factKeywords[] = {"arg", "att", "countermeasure", "asset", "threat"};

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
  if (rest.find('(') == npos) return false;
  for (std::string_view::size_type i = 0; i < rest.size(); i++) {
    if (i > 0 && isNameCharacter(rest[i - 1])) continue;
    for (const std::string_view keyword : factKeywords) {
      if (!startsWith(rest.substr(i), keyword)) continue;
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

// The most attacks the reader reserves room for before it reads (8 MiB).
const std::uintmax_t RESERVED_ATTACKS = std::uintmax_t{1} << 20;

// Reads in pieces of this size (a line longer than a piece grows it), so
// that a large file never sits in memory whole.
const std::size_t PIECE = std::size_t{1} << 16;

}  // namespace

struct DLFile::Reading {
  // Open addressing over name positions (-1 free); a power of two long.
  std::vector<int> slots = std::vector<int>(64, -1);
  NameHash hashOf;
  std::vector<int> argumentOfName;  // -1 while undeclared
  // The first attack that names each name (-1: none yet) and its line.
  std::vector<int> firstAttack;
  std::vector<int> firstAttackLine;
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
    std::ifstream in(name.c_str(), std::ios::binary);
    if (!in.is_open()) {
      std::cerr << "Error opening " << name << std::endl;
      return false;
    }
    // An attack line takes at least 8 bytes: reserving for that many spares
    // the copies of a growing vector. Up to a bound: a large file of few
    // facts (comments, say) must not take address space that a limited run
    // needs, and beyond it the vector grows as it must.
    std::error_code error;
    const std::uintmax_t size =
        std::filesystem::is_regular_file(name, error) ? std::filesystem::file_size(name, error) : 0;
    if (!error) attackPairs.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size / 8 + 1, RESERVED_ATTACKS)));
    Reading reading;
    const auto readLine = [&](std::string_view line) {
      reading.lineNumber++;
      line = trimmed(line);
      if (!line.empty() && line[0] != '%' && !parseLine(line, reading)) result = false;
    };
    std::string buffer(PIECE, '\0');
    std::size_t kept = 0;  // the length of the line the last piece cut, moved to the front
    for (;;) {
      in.read(&buffer[kept], static_cast<std::streamsize>(buffer.size() - kept));
      const std::string_view piece(buffer.data(), kept + static_cast<std::size_t>(in.gcount()));
      std::size_t begin = 0;
      for (std::size_t end; (end = piece.find('\n', begin)) != npos; begin = end + 1)
        readLine(piece.substr(begin, end - begin));
      if (!in) {
        // A file that opens but cannot be read (a directory, an I/O error)
        // must not pass for a shorter or an empty one.
        if (in.bad()) {
          std::cerr << "Error opening " << name << std::endl;
          return false;
        }
        readLine(piece.substr(begin));
        break;
      }
      kept = piece.size() - begin;
      std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(begin),
                buffer.begin() + static_cast<std::ptrdiff_t>(piece.size()), buffer.begin());
      if (kept == buffer.size()) buffer.resize(2 * buffer.size());
    }
    numArgs = static_cast<int>(nameOfArg.size());
    numAttacks = static_cast<int>(attackPairs.size());
    // A file already refused keeps its silence: only a loadable file is checked.
    if (result && !registerAttacks(reading)) result = false;
    for (int i = 0; i < numArgs; i++)
      if (attackersOf(i).empty()) unattacked.push_back(i);
  } catch (const std::bad_alloc& e) {
    std::cerr << "Exception: " << Globals::exceptionText(e) << std::endl;
    result = false;
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    result = false;
  }
  return result;
}

bool DLFile::parseLine(std::string_view line, Reading& reading) {
  const bool declaration = startsWith(line, "arg") || startsWith(line, "countermeasure") || startsWith(line, "asset") ||
                           startsWith(line, "threat");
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
  if (inner.empty()) return false;  // no brackets around the ends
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
  const int ends[2] = {nameId(trimmed(inner.substr(0, c)), reading), nameId(trimmed(inner.substr(c + 1)), reading)};
  for (const int id : ends)
    if (reading.firstAttack[id] < 0) {
      reading.firstAttack[id] = static_cast<int>(attackPairs.size());
      reading.firstAttackLine[id] = reading.lineNumber;
    }
  addWeight(weight);
  attackPairs.emplace_back(ends[0], ends[1]);
  return true;
}

void DLFile::addWeight(double weight) {
  weightSum += weight;
  if (weight > maxWeight) maxWeight = weight;
  if (weight < minWeight) minWeight = weight;
  // The list starts with the first weight other than 1.
  if (weights.empty() && weight == 1.0) return;
  if (weights.empty()) {
    weights.reserve(attackPairs.capacity());
    weights.assign(attackPairs.size(), 1.0);
  }
  weights.push_back(weight);
}

int DLFile::nameId(std::string_view name, Reading& reading) {
  std::size_t mask = reading.slots.size() - 1;
  std::size_t at = reading.hashOf(name) & mask;
  for (; reading.slots[at] >= 0; at = (at + 1) & mask)
    if (sameName(names[reading.slots[at]], name)) return reading.slots[at];
  const int id = static_cast<int>(names.size());
  names.emplace_back(name);
  reading.argumentOfName.push_back(-1);
  reading.firstAttack.push_back(-1);
  reading.firstAttackLine.push_back(0);
  reading.slots[at] = id;
  // At most half full, so that probes stay short.
  if (2 * names.size() > reading.slots.size()) {
    reading.slots.assign(2 * reading.slots.size(), -1);
    mask = reading.slots.size() - 1;
    for (int k = 0; k <= id; k++) {
      std::size_t free = reading.hashOf(names[k]) & mask;
      while (reading.slots[free] >= 0) free = (free + 1) & mask;
      reading.slots[free] = k;
    }
  }
  return id;
}

bool DLFile::registerAttacks(const Reading& reading) {
  // The first attack, in file order, that names an undeclared argument; its
  // attacker is named when both ends are.
  int first = -1;
  for (std::size_t id = 0; id < names.size(); id++)
    if (reading.argumentOfName[id] < 0 && (first < 0 || reading.firstAttack[id] < first))
      first = reading.firstAttack[id];
  if (first >= 0) {
    const std::pair<int, int>& p = attackPairs[first];
    const int id = reading.argumentOfName[p.first] < 0 ? p.first : p.second;
    std::cerr << "Line " << reading.firstAttackLine[id] << ": attack names the undeclared argument \"" << names[id]
              << "\"" << std::endl;
    return false;
  }
  for (std::pair<int, int>& p : attackPairs) p = {reading.argumentOfName[p.first], reading.argumentOfName[p.second]};
  endsResolved = true;
  fillAdjacency();
  return true;
}

void DLFile::fillAdjacency() {
  // The attacks dealt out by attacker, in file order within a row.
  attackedStart.assign(static_cast<std::size_t>(numArgs) + 1, 0);
  for (const std::pair<int, int>& p : attackPairs) attackedStart[p.first + 1]++;
  for (int i = 0; i < numArgs; i++) attackedStart[i + 1] += attackedStart[i];
  attackedRows.resize(attackPairs.size());
  {
    std::vector<int> fill(attackedStart.begin(), attackedStart.end() - 1);
    for (int k = 0; k < numAttacks; k++) attackedRows[fill[attackPairs[k].first]++] = {attackPairs[k].second, k};
  }
  // Each row sorted by attacked, then by attack number: of a repeated pair
  // the last line's number stays. Files list attacks mostly in order, so a
  // row rarely needs sorting.
  std::size_t kept = 0;
  for (int a = 0; a < numArgs; a++) {
    const auto first = attackedRows.begin() + attackedStart[a];
    const auto last = attackedRows.begin() + attackedStart[a + 1];
    if (!std::is_sorted(first, last)) std::sort(first, last);
    attackedStart[a] = static_cast<int>(kept);
    for (auto it = first; it != last; ++it) {
      if (it + 1 != last && (it + 1)->first == it->first) continue;
      attackedRows[kept++] = *it;
    }
  }
  attackedStart[numArgs] = static_cast<int>(kept);
  attackedRows.resize(kept);
  // The same pairs dealt out by attacked argument: the rows are read in order
  // of attacker, so every row of attackers comes out ascending.
  attackerStart.assign(static_cast<std::size_t>(numArgs) + 1, 0);
  for (const std::pair<int, int>& row : attackedRows) attackerStart[row.first + 1]++;
  for (int i = 0; i < numArgs; i++) attackerStart[i + 1] += attackerStart[i];
  attackerRows.resize(attackedRows.size());
  std::vector<int> fill(attackerStart.begin(), attackerStart.end() - 1);
  for (int a = 0; a < numArgs; a++)
    for (int j = attackedStart[a]; j < attackedStart[a + 1]; j++) attackerRows[fill[attackedRows[j].first]++] = a;
}

std::pair<const std::pair<int, int>*, const std::pair<int, int>*> DLFile::attackedRange(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= attackedStart.size()) return {nullptr, nullptr};
  return {attackedRows.data() + attackedStart[i], attackedRows.data() + attackedStart[i + 1]};
}

namespace {

bool attackedBefore(const std::pair<int, int>& row, int b) { return row.first < b; }

}  // namespace

std::pair<std::string, std::string> DLFile::getAttack(int k) const {
  const std::pair<int, int>& p = attackPairs[k];
  if (endsResolved) return {getArgName(p.first), getArgName(p.second)};
  return {names[p.first], names[p.second]};
}

const std::string& DLFile::getArgName(int i) const {
  static const std::string none;
  return i < 0 || i >= static_cast<int>(nameOfArg.size()) ? none : names[nameOfArg[i]];
}

int DLFile::getArgIndex(const std::string& name) const {
  auto it = nameToIndex.find(name);
  return it == nameToIndex.end() ? 0 : it->second;
}

IndexRow DLFile::attackersOf(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= attackerStart.size()) return {nullptr, nullptr};
  return {attackerRows.data() + attackerStart[i], attackerRows.data() + attackerStart[i + 1]};
}

std::set<int> DLFile::getAttackers(int i) const {
  const IndexRow row = attackersOf(i);
  return std::set<int>(row.begin(), row.end());
}

std::set<int> DLFile::getAttacked(int i) const {
  std::set<int> out;
  const auto row = attackedRange(i);
  for (auto it = row.first; it != row.second; ++it) out.emplace_hint(out.end(), it->first);
  return out;
}

bool DLFile::isAttackedBy(int i, int j) const {
  const auto row = attackedRange(j);
  const auto at = std::lower_bound(row.first, row.second, i, attackedBefore);
  return at != row.second && at->first == i;
}

std::set<int> DLFile::getNeighbours(int i) const {
  std::set<int> all = getAttackers(i);
  const auto row = attackedRange(i);
  for (auto it = row.first; it != row.second; ++it) all.insert(it->first);
  return all;
}

bool DLFile::isNeighbour(int i, int j) const { return inConflict(i, j); }

std::pair<int, int> DLFile::getAttackPair(int k) const { return attackPairs[k]; }

int DLFile::getAttackIndex(int from, int to) const {
  const auto row = attackedRange(from);
  const auto at = std::lower_bound(row.first, row.second, to, attackedBefore);
  return at == row.second || at->first != to ? 0 : at->second;
}

std::set<int> DLFile::getAttackersWithWeightAtLeast(int i, double t) const {
  std::set<int> result;
  for (int k : attackersOf(i))
    if (getWeight(k, i) >= t) result.insert(k);
  return result;
}

}  // namespace AF
