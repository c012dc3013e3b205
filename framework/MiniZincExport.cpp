// Writes the attack relation of a framework as a MiniZinc data file.
#include <fstream>
#include <iostream>
#include <vector>

#include "framework/DLFile.hpp"

namespace AF {

namespace {

// Matrix lines are cut once they pass this length, so that the file stays
// readable in an editor on frameworks with many arguments.
const std::string::size_type MAX_LINE = 119;

}  // namespace

void DLFile::writeMiniZincData(const std::string& outName) const {
  std::ofstream out(outName, std::ios::out | std::ios::trunc);
  if (!out) {
    std::cerr << "Error opening" << outName << std::endl;
    return;
  }
  const int n = getNumArgs();
  std::vector<std::vector<char>> matrix(n, std::vector<char>(n, 0));
  out << "int: nnode;\n"
      << "nnode = " << n << ";\n";
  for (int k = 0; k < getNumAttacks(); k++) {
    const std::pair<std::string, std::string> attack = getAttack(k);
    // A framework the reader refused may hold attacks on undeclared names.
    if (!hasArg(attack.first) || !hasArg(attack.second)) continue;
    matrix[getArgIndex(attack.first)][getArgIndex(attack.second)] = 1;
  }
  // Without arguments no row carries the opening, yet MiniZinc needs the
  // empty matrix "[| |]" to read the file.
  if (n == 0) out << "adjMatrix = [|\n";
  std::string pending;
  std::string opening = "adjMatrix = [| ";
  for (int i = 0; i < n; i++) {
    const char* separator = "";
    pending += opening;
    opening = "| ";
    for (int j = 0; j < n; j++) {
      pending += separator;
      pending += matrix[i][j] ? '1' : '0';
      separator = ", ";
      if (pending.size() > MAX_LINE) {
        out << pending << '\n';
        pending.clear();
      }
    }
    if (!pending.empty()) {
      out << pending << '\n';
      pending.clear();
    }
  }
  out << " |];\n";
}

}  // namespace AF
