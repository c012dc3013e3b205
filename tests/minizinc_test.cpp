// The MiniZinc data export: the exact layout, the cutting of long matrix
// lines, and the matrix read back against the attacks of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempFile.hpp"
#include "framework/DLFile.hpp"

namespace {

std::string exported(const std::string& apx) {
  TempFile in(apx);
  AF::DLFile f(in.path());
  EXPECT_TRUE(f.isLoaded());
  TempFile out("stale contents that the export replaces\n");
  f.writeMiniZincData(out.path());
  std::ifstream read(out.path());
  std::stringstream text;
  text << read.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The matrix read back from the data file: rows split at "|", values at ",".
std::vector<std::vector<int>> matrixOf(const std::string& text) {
  const std::string::size_type open = text.find("[|"), close = text.find("|]");
  std::string body = text.substr(open + 2, close - open - 2);
  std::vector<std::vector<int>> rows;
  std::istringstream rowsIn(body);
  for (std::string row; std::getline(rowsIn, row, '|');) {
    std::vector<int> values;
    std::istringstream valuesIn(row);
    for (std::string v; std::getline(valuesIn, v, ',');) values.push_back(std::stoi(v));
    rows.push_back(values);
  }
  return rows;
}

TEST(MiniZincExport, SmallFrameworksHaveTheExactLayout) {
  const struct {
    const char* apx;
    const char* data;
  } cases[] = {
      {"arg(a).\narg(b).\natt(a,b).\n", "int: nnode;\nnnode = 2;\nadjMatrix = [| 0, 1\n| 0, 0\n |];\n"},
      {"arg(a).\n", "int: nnode;\nnnode = 1;\nadjMatrix = [| 0\n |];\n"},
      // A repeated attack sets its entry once; a self-attack is on the diagonal.
      {"arg(a).\narg(b).\narg(c).\natt(b,a).\natt(b,a).\natt(c,c).\n",
       "int: nnode;\nnnode = 3;\nadjMatrix = [| 0, 0, 0\n| 1, 0, 0\n| 0, 0, 1\n |];\n"},
      // Without arguments the empty matrix, which MiniZinc reads as [| |].
      {"% nothing\n", "int: nnode;\nnnode = 0;\nadjMatrix = [|\n |];\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(exported(c.apx), c.data) << c.apx;
}

TEST(MiniZincExport, LongRowsAreCutAfterTheLineGrowsPast119Characters) {
  std::string apx;
  for (int i = 0; i < 40; i++) apx += "arg(x" + std::to_string(i) + ").\n";
  apx += "att(x0,x39).\n";
  const std::vector<std::string> lines = linesOf(exported(apx));
  ASSERT_EQ(lines.size(), 2u + 2u + 39u + 1u);
  // The first row: its opening and 36 values (121 characters), then 4 values.
  EXPECT_EQ(lines[2].size(), 121u);
  EXPECT_EQ(lines[2].rfind("adjMatrix = [| 0, 0", 0), 0u);
  EXPECT_EQ(lines[3], ", 0, 0, 0, 1");
  // Every later row fills exactly one line.
  for (std::size_t i = 4; i < lines.size() - 1; i++) {
    EXPECT_EQ(lines[i].size(), 120u) << i;
    EXPECT_EQ(lines[i].rfind("| 0, ", 0), 0u) << i;
  }
  EXPECT_EQ(lines.back(), " |];");
}

// Long names and many attacks: every matrix line obeys the cutting rule and
// the matrix holds exactly the attacks of the file.
TEST(MiniZincExport, MatrixHoldsTheAttacksOfALargeFramework) {
  const std::string path = std::string(VELMORA2_FIXTURES) + "/minizinc_long.apx";
  std::ifstream in(path);
  std::stringstream apx;
  apx << in.rdbuf();
  std::vector<std::string> names;
  std::set<std::pair<std::string, std::string>> attacks;
  const std::regex arg(R"(arg\((\w+)\)\.)"), att(R"(att\((\w+),(\w+)\)\.)");
  for (const std::string& line : linesOf(apx.str())) {
    std::smatch m;
    if (std::regex_match(line, m, arg)) names.push_back(m[1]);
    if (std::regex_match(line, m, att)) attacks.insert({m[1], m[2]});
  }
  ASSERT_EQ(names.size(), 45u);
  ASSERT_GT(attacks.size(), 500u);

  const std::string data = exported(apx.str());
  const std::vector<std::string> lines = linesOf(data);
  EXPECT_EQ(lines[0], "int: nnode;");
  EXPECT_EQ(lines[1], "nnode = 45;");
  EXPECT_EQ(lines.back(), " |];");
  for (std::size_t i = 2; i + 1 < lines.size(); i++) {
    const std::string& l = lines[i];
    EXPECT_LE(l.size(), 121u) << i;
    const bool continued = l.rfind(", ", 0) == 0;
    const bool rowStart = l.rfind("| ", 0) == 0 || (i == 2 && l.rfind("adjMatrix = [| ", 0) == 0);
    EXPECT_TRUE(continued != rowStart) << l;
    // A line shorter than 120 ends a row: the next one starts a new row.
    if (l.size() < 120 && i + 2 < lines.size()) {
      EXPECT_EQ(lines[i + 1].rfind("| ", 0), 0u) << i;
    }
  }
  const std::vector<std::vector<int>> m = matrixOf(data);
  ASSERT_EQ(m.size(), 45u);
  for (std::size_t i = 0; i < 45; i++) {
    ASSERT_EQ(m[i].size(), 45u);
    for (std::size_t j = 0; j < 45; j++)
      EXPECT_EQ(m[i][j], attacks.count({names[i], names[j]}) ? 1 : 0) << names[i] << " -> " << names[j];
  }
}

TEST(MiniZincExport, AFileThatCannotBeOpenedGivesOneMessage) {
  TempFile in("arg(a).\n");
  AF::DLFile f(in.path());
  const std::string target = "/nonexistent-dir/velmora2.dzn";
  ::testing::internal::CaptureStderr();
  f.writeMiniZincData(target);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error opening" + target + "\n");
}

// Where MiniZinc is installed, it reads every exported file. The file
// declares nnode, which MiniZinc accepts in a model file, not in a .dzn.
TEST(MiniZincExport, MiniZincReadsTheData) {
  if (std::system("minizinc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "minizinc is not installed";
  TempFile model(
      "array[1..nnode, 1..nnode] of int: adjMatrix;\n"
      "output [\"\\n\", show(nnode), \" \", show(sum(adjMatrix)), \"\\n\"];\n");
  const std::string mzn = model.path() + ".mzn";
  ASSERT_EQ(std::rename(model.path().c_str(), mzn.c_str()), 0);
  for (const std::string& apx : {std::string("% nothing\n"), std::string("arg(a).\narg(b).\natt(a,b).\n")}) {
    TempFile in(apx);
    AF::DLFile f(in.path());
    const std::string dzn = in.path() + ".mzn";
    f.writeMiniZincData(dzn);
    const std::string out = in.path() + ".out";
    const int status = std::system(("minizinc " + mzn + " " + dzn + " >" + out + " 2>&1").c_str());
    std::ifstream result(out);
    std::stringstream text;
    text << result.rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    EXPECT_NE(text.str().find(apx[0] == '%' ? "\n0 0\n" : "\n2 1\n"), std::string::npos) << text.str();
    std::remove(dzn.c_str());
    std::remove(out.c_str());
  }
  std::remove(mzn.c_str());
}

}  // namespace
