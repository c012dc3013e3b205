// The framework reader: which lines load, and what a loaded file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TempFile.hpp"
#include "framework/DLFile.hpp"
#include "framework/ExtensionRecord.hpp"
#include "framework/Globals.hpp"
#include "framework/NameHash.hpp"

namespace {

// One file text and the outcome the reader must give for it. The two counts are compared when
// loads is true; refused cases carry 0, 0 as filler.
struct LineCase {
  const char* text;
  bool loads;
  int numArgs;
  int numAttacks;
};

// The text of a case with its line ends and tabs shown.
std::string shown(const char* text) {
  // Without these escapes a failing case would print across several lines, and a carriage return
  // or tab would be invisible in the report although the outcome may hinge on it.
  std::string out;
  for (const char* c = text; *c != '\0'; c++) {
    if (*c == '\n')
      out += "\\n";
    else if (*c == '\r')
      out += "\\r";
    else if (*c == '\t')
      out += "\\t";
    else
      out += *c;
  }
  return out;
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LineCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << '"' << shown(c.text) << "\" " << (c.loads ? "loads" : "is refused");
}

// "loads_arg_a_2": the outcome, the letters and digits of the text, and the
// case's number.
std::string lineCaseName(const ::testing::TestParamInfo<LineCase>& info) {
  // GoogleTest accepts letters, digits and underscores in a parameter's name and wants each name
  // once per suite. The text alone can repeat after the folding below, so the index at the end
  // keeps names apart. Case 2, three blanks and then arg(a)., becomes "loads_", drops the blanks
  // because an underscore is already last, adds "arg_a_" and ends as loads_arg_a_2. The empty text
  // gives loads_0.
  std::string name = info.param.loads ? "loads_" : "refused_";
  for (const char* c = info.param.text; *c != '\0' && name.size() < 40; c++) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    const bool word = std::isalnum(static_cast<unsigned char>(*c)) != 0;
    if (word)
      name += *c;
    else if (name.back() != '_')
      name += '_';
  }
  if (name.back() != '_') name += '_';
  return name + std::to_string(info.index);
}

class ReaderLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReaderLines, LoadsExactlyTheAcceptedFiles) {
  const LineCase& c = GetParam();
  TempFile file(c.text);
  AF::DLFile af(file.path(), 0);
  EXPECT_EQ(af.isLoaded(), c.loads) << c.text;
  // The counts of a refused file are not part of what is tested here: reading may have registered
  // some facts before the refusal.
  if (c.loads) {
    EXPECT_EQ(af.getNumArgs(), c.numArgs) << c.text;
    EXPECT_EQ(af.getNumAttacks(), c.numAttacks) << c.text;
  }
}

// Near pairs mark the borders of the format. Leading blanks are accepted but a leading tab is not;
// a line of blanks loads but one holding just a carriage return does not. "arg( )." declares an
// argument, which "att(a,)." can then name, while "arg()." is refused. A repeated argument counts
// once, a repeated attack twice. "att(a,b,c)." must be split at its first comma, into a and "b,c",
// since splitting at the last would name the undeclared "a,b" and "c".
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderLines,
    ::testing::Values(LineCase{"", true, 0, 0}, LineCase{"% comment\n\n   \n", true, 0, 0},
                      LineCase{"   arg(a).\n", true, 1, 0}, LineCase{"arg( a ).\n", true, 1, 0},
                      LineCase{"arg(a)\n", true, 1, 0}, LineCase{"arg(a) junk\n", true, 1, 0},
                      LineCase{"arg(a). % note\n", true, 1, 0}, LineCase{"arg(a).\r\n", true, 1, 0},
                      LineCase{"arg( ).\n", true, 1, 0}, LineCase{"argument(x).\nthreat(t).\n", true, 2, 0},
                      LineCase{"asset(x).\ncountermeasure(y).\n", true, 2, 0},
                      LineCase{"arg(a).\narg(a).\n", true, 1, 0}, LineCase{"arg().\n", false, 0, 0},
                      LineCase{"arg(a\n", false, 0, 0}, LineCase{"arg)a(\n", false, 0, 0},
                      LineCase{"\targ(a).\n", false, 0, 0}, LineCase{"\r\n", false, 0, 0},
                      LineCase{"a.\n", false, 0, 0}, LineCase{"arg(a).\nattack\n", false, 0, 0},
                      LineCase{"arg(a).\narg(b).\natt(a,b).\n", true, 2, 1},
                      LineCase{"arg(a).\narg(b).\natt(a,b).\natt(a,b).\n", true, 2, 2},
                      LineCase{"arg(a).\narg(b,c).\natt(a,b,c).\n", true, 2, 1},
                      LineCase{"arg(a).\narg(b).\natt(,b).\n", false, 0, 0},
                      LineCase{"arg(a).\narg( ).\natt(a,).\n", true, 2, 1},
                      // Declarations may follow the attacks that name them.
                      LineCase{"att(a,b).\narg(a).\narg(b).\n", true, 2, 1},
                      LineCase{"arg(a).\natt(a,b).\n", false, 0, 0},
                      // A further fact after the ")" would be lost: refused. A
                      // note, junk or a name that only ends in a keyword is not one.
                      LineCase{"arg(a). arg(b).\n", false, 0, 0}, LineCase{"arg(a).arg(b).\n", false, 0, 0},
                      LineCase{"arg(a). argument (b).\n", false, 0, 0},
                      LineCase{"arg(a).\narg(c).\natt(a,c). att(c,a).\n", false, 0, 0},
                      LineCase{"arg(a).\narg(b).\natt(a,b) :- 0.5. att(b,a).\n", false, 0, 0},
                      LineCase{"arg(a). threat(t).\n", false, 0, 0},
                      LineCase{"arg(a). % then arg(b).\n", true, 1, 0}, LineCase{"arg(a). xarg(b)\n", true, 1, 0},
                      LineCase{"arg(a). arg b\n", true, 1, 0},
                      LineCase{"arg(a).\narg(b).\natt(a,b) :- 0.5. % att(b,a).\n", true, 2, 1}),
    lineCaseName);

// A file that cannot be opened, or that opens but cannot be read (a
// directory), is refused with its name.
TEST(Reader, UnopenableAndUnreadableFilesAreReportedOnStandardError) {
  for (const std::string& name : {std::string("/nonexistent/velmora2.apx"), std::string(), ::testing::TempDir()}) {
    // The message is written while the constructor runs, so the capture has to begin before af is
    // declared.
    testing::internal::CaptureStderr();
    AF::DLFile af(name, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error opening " + name + "\n");
    EXPECT_FALSE(af.isLoaded()) << name;
  }
}

TEST(Reader, RefusedLinesThatWouldLoseAFactNameTheirLine) {
  struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"arg(a).\n% c\natt(a,ghost).\n", "Line 3: attack names the undeclared argument \"ghost\"\n"},
      // Only the first line holding a second fact is named.
      {"arg(a).\narg(b). arg(c).\natt(a,b). att(b,a).\n", "Line 2: a second fact follows on the same line\n"},
  };
  for (const auto& c : cases) {
    TempFile file(c.text);
    testing::internal::CaptureStderr();
    AF::DLFile af(file.path(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_FALSE(af.isLoaded()) << c.text;
  }
}

// The two refusals differ. An empty "arg()." stops the reading, so b stays unknown, whereas the
// unrecognised "xyz" marks the file as refused and the reading goes on to register b.
TEST(Reader, LaterLinesAfterAMalformedLineAreNotRegistered) {
  TempFile broken("arg(a).\narg().\narg(b).\n");
  AF::DLFile af(broken.path(), 0);
  EXPECT_FALSE(af.isLoaded());
  EXPECT_FALSE(af.hasArg("b"));
  TempFile unknown("arg(a).\nxyz\narg(b).\n");
  AF::DLFile other(unknown.path(), 0);
  EXPECT_FALSE(other.isLoaded());
  EXPECT_TRUE(other.hasArg("b"));
}

TEST(Reader, GraphIndicesAndWeights) {
  // Indices follow the declarations, not the first mention: c is named by the first line yet gets
  // 2, after a and b. The five attacks, numbered from 0, are c to a, a to b, b to c, a to b again,
  // and b to itself.
  TempFile file(
      "att(c,a) :- 0.7.\narg(a).\narg(b).\narg(c).\natt(a,b).\natt(b,c):-2\natt(a,b) :- .\natt(b,b) :- x.\n");
  AF::DLFile af(file.path(), 0);
  ASSERT_TRUE(af.isLoaded());
  EXPECT_EQ(af.getArgIndex("a"), 0);
  EXPECT_EQ(af.getArgIndex("c"), 2);
  // An unknown name yields 0, which is also the index of a, so a caller has to ask hasArg to tell
  // them apart. An index out of range yields an empty name.
  EXPECT_EQ(af.getArgIndex("nobody"), 0);
  EXPECT_EQ(af.getArgName(1), "b");
  EXPECT_EQ(af.getArgName(7), "");
  EXPECT_EQ(af.getNumAttacks(), 5);
  // Attack numbers follow the file; a repeated pair maps to its last line.
  EXPECT_EQ(af.getAttackPair(0), std::make_pair(2, 0));
  EXPECT_EQ(af.getAttackIndex(0, 1), 3);
  // b does not attack a, and the 0 returned for such a pair is also the number of the attack from
  // c to a.
  EXPECT_EQ(af.getAttackIndex(1, 0), 0);
  // A missing weight counts as 1, and "2" is read without blanks around ":-" or a closing dot. A
  // weight with no number in it, "." or "x.", becomes 0 and does not refuse the file.
  EXPECT_DOUBLE_EQ(af.getAttackWeight(0), 0.7);
  EXPECT_DOUBLE_EQ(af.getAttackWeight(1), 1.0);
  EXPECT_DOUBLE_EQ(af.getAttackWeight(2), 2.0);
  EXPECT_DOUBLE_EQ(af.getAttackWeight(3), 0.0);
  EXPECT_DOUBLE_EQ(af.getAttackWeight(4), 0.0);
  EXPECT_DOUBLE_EQ(af.getMaxWeight(), 2.0);
  EXPECT_EQ(af.getAttackers(1), (std::set<int>{0, 1}));
  EXPECT_EQ(af.getAttacked(0), (std::set<int>{1}));
  // The attacked argument comes first here: a, index 0, is attacked by c, index 2.
  EXPECT_TRUE(af.isAttackedBy(0, 2));
  EXPECT_TRUE(af.inConflict(2, 0));
  // Neighbours join attackers and attacked; b is among its own because it attacks itself.
  EXPECT_EQ(af.getNeighbours(1), (std::set<int>{0, 1, 2}));
  // a attacks b twice, with weight 1 and later 0. The empty result shows that the last line's
  // weight holds for the pair, as its number does.
  EXPECT_EQ(af.getAttackersWithWeightAtLeast(1, 0.5), (std::set<int>{}));
  EXPECT_TRUE(af.getUnattacked().empty());
}

TEST(Reader, UnattackedArgumentsAscending) {
  TempFile file("arg(a).\narg(b).\narg(c).\natt(a,b).\natt(b,c).\n");
  AF::DLFile af(file.path(), 0);
  ASSERT_TRUE(af.isLoaded());
  EXPECT_EQ(af.getUnattacked(), std::vector<int>{0});
  EXPECT_DOUBLE_EQ(af.getMaxWeight(), 1.0);
}

// A larger file in scrambled order, with repeated pairs and self-attacks, and
// half of the arguments declared only after the attacks that name them: the
// attacker and attacked sets and the attack numbers match a plain record of
// the lines.
TEST(Reader, LargeScrambledFileMatchesItsLines) {
  // The arguments are declared in ascending order, if in two halves, so xi gets index i and the
  // numbers recorded in lines compare directly with the reader's indices.
  const int n = 300, m = 4000;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, n - 1);
  std::vector<std::pair<int, int>> lines;
  std::string text;
  for (int i = 0; i < n / 2; i++) text += "arg(x" + std::to_string(i) + ").\n";
  for (int k = 0; k < m; k++) {
    // Every tenth pick is a self-attack. uniform_int_distribution may give other values in another
    // standard library, so the checks compare with the record and not with fixed results.
    const int from = pick(random), to = k % 10 == 0 ? from : pick(random);
    lines.emplace_back(from, to);
    text += "att(x" + std::to_string(from) + ",x" + std::to_string(to) + ").\n";
    if (k % 7 == 0) {  // repeat the pair on the next line
      lines.emplace_back(from, to);
      text += "att(x" + std::to_string(from) + ",x" + std::to_string(to) + ").\n";
    }
  }
  for (int i = n / 2; i < n; i++) text += "arg(x" + std::to_string(i) + ").\n";
  TempFile file(text);
  AF::DLFile af(file.path(), 0);
  ASSERT_TRUE(af.isLoaded());
  ASSERT_EQ(af.getNumArgs(), n);
  ASSERT_EQ(af.getNumAttacks(), static_cast<int>(lines.size()));

  std::vector<std::set<int>> attackers(n), attacked(n);
  std::map<std::pair<int, int>, int> lastLine;
  for (size_t k = 0; k < lines.size(); k++) {
    attackers[lines[k].second].insert(lines[k].first);
    attacked[lines[k].first].insert(lines[k].second);
    // Later lines overwrite earlier ones, which leaves the last attack number of each pair, the
    // one getAttackIndex must return.
    lastLine[lines[k]] = static_cast<int>(k);
    ASSERT_EQ(af.getAttackPair(static_cast<int>(k)), lines[k]);
  }
  std::vector<int> unattacked;
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(af.getAttackers(i), attackers[i]) << i;
    EXPECT_EQ(af.getAttacked(i), attacked[i]) << i;
    if (attackers[i].empty()) unattacked.push_back(i);
  }
  for (const auto& entry : lastLine)
    EXPECT_EQ(af.getAttackIndex(entry.first.first, entry.first.second), entry.second);
  EXPECT_EQ(af.getUnattacked(), unattacked);
}

// Names chosen so that their plain FNV-1a hashes share their low 12 bits,
// the ones a table of 4,096 slots uses: the reader's hash, whatever its
// seed, spreads them over the table, and a file of them reads as any other.
TEST(Reader, NamesThatShareTheLowBitsOfAPlainHashSpreadOverTheTable) {
  const auto fnv1a = [](const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  };
  std::mt19937 random(11);
  std::vector<std::string> names;
  // About one candidate in 4,096 passes, so this draws some four million names to keep 1000.
  while (names.size() < 1000) {
    std::string name = "n";
    for (int k = 0; k < 8; k++) name += static_cast<char>('a' + random() % 26);
    if ((fnv1a(name) & 0xfff) == 0x5a5) names.push_back(name);
  }
  const AF::NameHash hashes[] = {AF::NameHash(0), AF::NameHash(1), AF::NameHash(0xcbf29ce484222325ULL),
                                 AF::NameHash()};
  for (const AF::NameHash& hash : hashes) {
    std::map<std::uint64_t, int> slots;
    int crowded = 0;
    // Under the plain hash each name would land in slot 0x5a5, giving one slot with 1000 names. An
    // even spread of 1000 names over 4,096 slots fills about 887, so the bounds of 800 slots and 8
    // names leave room for chance.
    for (const std::string& name : names) crowded = std::max(crowded, ++slots[hash(name) & 0xfff]);
    EXPECT_GE(slots.size(), 800u);
    EXPECT_LE(crowded, 8);
  }
  std::string text;
  for (const std::string& name : names) text += "arg(" + name + ").\n";
  for (std::size_t k = 1; k < names.size(); k++) text += "att(" + names[k - 1] + "," + names[k] + ").\n";
  TempFile file(text);
  AF::DLFile af(file.path(), 0);
  ASSERT_TRUE(af.isLoaded());
  // This also guards the name list: a name drawn twice would be declared once and lower the count.
  ASSERT_EQ(af.getNumArgs(), 1000);
  for (int i = 0; i < 1000; i++) EXPECT_EQ(af.getArgIndex(names[i]), i);
  EXPECT_EQ(af.getAttackers(999), std::set<int>{998});
}

// The file is read in pieces: lines cut between two pieces, a name longer
// than a piece and a weight that comes only after many unweighted attacks
// read as any other, and line numbers run on across the pieces.
TEST(Reader, LinesAcrossPiecesOfTheFile) {
  // The long name is declared first and takes index 0, which shifts xi to index i + 1: x7 is 8 and
  // x8 is 9 in the checks below.
  const std::string longName(200000, 'n');
  std::string text = "arg(" + longName + ").\n";
  const int n = 5000;
  for (int i = 0; i < n; i++) text += "arg(  x" + std::to_string(i) + " ).\n";
  for (int i = 0; i + 1 < n; i++) text += "att(x" + std::to_string(i) + ",x" + std::to_string(i + 1) + ").\n";
  // The text ends without a line end, so this attack also checks that an unterminated last line is
  // read. It follows the n - 1 attacks of the chain and therefore has number n - 1.
  text += "att(x7," + longName + ") :- 0.25.";
  {
    TempFile file(text);
    AF::DLFile af(file.path(), 0);
    ASSERT_TRUE(af.isLoaded());
    EXPECT_EQ(af.getNumArgs(), n + 1);
    EXPECT_EQ(af.getNumAttacks(), n);
    EXPECT_EQ(af.getArgName(0), longName);
    EXPECT_EQ(af.getAttack(n - 1), std::make_pair(std::string("x7"), longName));
    EXPECT_EQ(af.getAttackers(0), (std::set<int>{8}));
    EXPECT_EQ(af.getAttacked(8), (std::set<int>{0, 9}));
    EXPECT_DOUBLE_EQ(af.getAttackWeight(n - 2), 1.0);
    EXPECT_DOUBLE_EQ(af.getWeight(8, 0), 0.25);
  }
  TempFile refused(text + "\natt(x1,ghost).\n");
  testing::internal::CaptureStderr();
  AF::DLFile af(refused.path(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Line " + std::to_string(2 * n + 2) + ": attack names the undeclared argument \"ghost\"\n");
  EXPECT_FALSE(af.isLoaded());
  // An attack on an undeclared argument makes the file refused but stays recorded under its
  // number, with the names as written.
  EXPECT_EQ(af.getAttack(n), std::make_pair(std::string("x1"), std::string("ghost")));
}

TEST(Utilities, TrimRemovesBlanksOnly) {
  // Blanks here are spaces: a leading tab shields the space behind it, and a trailing carriage
  // return stays.
  struct {
    std::string in, out;
  } cases[] = {{"  a b  ", "a b"}, {"    ", ""}, {"", ""}, {"\t x ", "\t x"}, {"x\r", "x\r"}};
  for (auto& c : cases) {
    // trim changes its argument in place, so it works on a copy and c.in remains for the failure
    // message.
    std::string s = c.in;
    AF::Globals::trim(s);
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
  std::string semiring = "fuzzy";
  AF::Globals::toUpper(semiring);
  EXPECT_EQ(semiring, "FUZZY");
}

TEST(Utilities, RecordsCountResetAndAssign) {
  // A new record has no members and the cost -1. The records of size 0 check that assignment
  // carries the cost over even when there are no members to copy.
  AF::ExtensionRecord r(3), s(3), empty(0), other(0);
  EXPECT_EQ(r.count(), 0);
  EXPECT_EQ(r.cost, -1.0);
  r.members[0] = r.members[2] = true;
  r.cost = 0.25;
  s = r;
  EXPECT_EQ(s.count(), 2);
  EXPECT_EQ(s.cost, 0.25);
  // reset clears the members and sets the cost in one step, so a record can be reused at its size.
  s.reset(0.5);
  EXPECT_EQ(s.count(), 0);
  EXPECT_EQ(s.cost, 0.5);
  other.cost = 3.0;
  empty = other;
  EXPECT_EQ(empty.count(), 0);
  EXPECT_EQ(empty.cost, 3.0);
}

}  // namespace
