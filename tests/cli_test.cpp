// End-to-end runs of the velmora2 program: arguments in, exact standard output,
// standard error and exit status out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "RunProcess.hpp"

namespace {

// Runs the built program as a child process and compares what it writes and its exit status with
// text put together from small builders for banner, headers, notes and counts. Most tests pass a
// table of cases to checkCases, which sends both the expected and the printed standard output
// through normalize, so the order in which a search finds its extensions and the numbers of the
// statistics do not matter. Tests that accept several outputs, check only part of one, or need an
// unusual standard output call runVelmora themselves. The constants build on each other and are
// initialised from top to bottom, so a constant must stay below the ones it reads.
const std::string kVersion =
    "1.2 (Nov 8th, 2018 - Build 10) - Built with Gecode 6.2.0 (https://www.gecode.org)";
// Reads kVersion during initialisation, so it cannot move above it. Command lines that parse but
// are then refused print this line even under -q; once the options are accepted, -q drops it.
const std::string kBanner = "velmora2 " + kVersion + "\n";

// fixture("chain") gives the fixture directory followed by "/cli_chain.apx". The name is not
// checked against the disk, and the missing-file case depends on that.
std::string fixture(const std::string& name) { return std::string(VELMORA2_FIXTURES) + "/cli_" + name + ".apx"; }

// {a, c} is the one complete set here, so the grounded, preferred, stable, ideal and eager cases
// all expect it. Admissible sets are {}, {a} and {a, c}.
const std::string chain = fixture("chain");    // a -> b -> c
// The smallest framework with two stable sets, {a} and {b}. Their intersection is empty, which
// gives the cases where grounded, ideal and eager print an extension without members.
const std::string mutual = fixture("mutual");  // a <-> b
// An odd cycle has no stable extension and only the empty preferred one. It separates "no
// extension" (a count of 0) from "one empty extension" (a count of 1).
const std::string cycle3 = fixture("cycle3");  // a -> b -> c -> a
// The extra c is unattacked, so the preferred sets are {a, c} and {b, c} and their intersection is
// {c}. An intersection built from only one of them would wrongly keep a or b, which the tests of
// -n 0 can then see.
const std::string mutualc = fixture("mutualc");  // a <-> b, and c

// Takes the name the program prints, not the one typed: the cases that type "conflict-free" or
// "semi_stable" expect "conflictfree" and "semistable" here.
std::string getting(const std::string& semantics) { return "Getting " + semantics + " extensions..........\n"; }
// The name is a parameter of its own because the credulous question prints "Preferred" with a
// capital, while the sceptical one prints "preferred". The argument appears without the blanks
// typed around it.
std::string credulous(const std::string& name, const std::string& arg) {
  return "Checking credulous (" + name + ") acceptance for argument " + arg + " ..........\n";
}
// The program writes "skeptical" although the tests say sceptical. The text is compared byte for
// byte, so the spelling has to stay.
std::string sceptical(const std::string& name, const std::string& arg) {
  return "Checking skeptical (" + name + ") acceptance for argument " + arg + " ..........\n";
}
// The leading line end makes a blank line after a finished extension line. After a single
// extension in the probo layout, which ends no line itself, it closes that line instead: "[a,c]" +
// count(1) reads "[a,c]", then "1 solution(s) found" on the next line.
std::string count(int n) { return "\n" + std::to_string(n) + " solution(s) found\n"; }
// Expected on standard error, with the name in the case it was typed: asking for "A" on a
// framework that declares "a" gives this message.
std::string unknownArg(const std::string& arg) { return "Arg \"" + arg + "\" is not part of the AF definition\n"; }

// The statistics numbers vary from run to run; normalize() turns them into N.
const std::string kStatistics =
    "\nStatistics:\n"
    "stat->depth: N\n"
    "stat->fail: N\n"
    "stat->nogood: N\n"
    "stat->node: N\n"
    "stat->propagate: N\n"
    "stat->restart: N\n"
    "Tested on Gecode 6.2.0\n";

// Goes to standard output, ahead of the banner, and neither -q nor choosing preferred itself
// suppresses it. Expected outputs of runs with -b therefore start with it.
const std::string kPrefByStbNote = "Preferred by Stable is available only for DUNG, enumeration and Preferred semantic....\n";

// Recognises both layouts: a plain line opens with a quote, a line within a probo list with two
// blanks and a bracket. The list's own "[" and "]" lines do not match, so sorting cannot move
// them, and neither does a lone "[a,c]". The test for an empty line comes first because the blank
// line before a count reaches this function too.
bool isExtensionLine(const std::string& line) {
  return (!line.empty() && line[0] == '"') || line.rfind("  [", 0) == 0;
}

// Sorts every run of consecutive extension lines (their order follows the
// search) and masks the numbers of the statistics lines. Everything else,
// line ends included, stays as it is.
std::string normalize(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // Splits at line ends and keeps the last piece even when it is empty: "x\n" becomes "x" and "".
  // Joining the pieces later restores the text exactly, so a missing or extra final line end still
  // fails a comparison.
  for (;;) {
    const std::string::size_type end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Masks a value only when it is made of digits alone. Anything else, such as a negative number
  // or a missing value, stays and then differs from the expected N. Expected text passes through
  // here too and keeps the N it already has.
  for (std::string& line : lines) {
    if (line.rfind("stat->", 0) != 0) continue;
    const std::string::size_type colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const std::string number = line.substr(colon + 2);
    // all_of is true for an empty range, so emptiness is tested separately. The parameter is an
    // unsigned char because isdigit is undefined for negative values other than EOF.
    if (!number.empty() && std::all_of(number.begin(), number.end(), [](unsigned char ch) { return std::isdigit(ch); }))
      line = line.substr(0, colon + 2) + "N";
  }
  // The step is left out of the loop header because an ordinary line advances by one and a run of
  // extensions is jumped over as a whole.
  for (auto it = lines.begin(); it != lines.end();) {
    if (!isExtensionLine(*it)) {
      ++it;
      continue;
    }
    // The line at it is known to match, so the run has at least one line and the loop moves
    // forward.
    auto runEnd = std::find_if_not(it, lines.end(), isExtensionLine);
    // Sorts by bytes, where a blank comes before a quote: "a c" lands ahead of "a". Both sides of
    // a comparison are sorted alike, so a table may list extensions in a readable order.
    // Duplicates stay, so an extension printed twice is still caught, and a cost moves with its
    // line.
    std::sort(it, runEnd);
    it = runEnd;
  }
  std::string joined;
  // Line ends go between the pieces only, which undoes the split above without adding one at the
  // end.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return joined;
}

// An aggregate, filled by position in the tables: name, arguments, standard output, standard
// error, status. Swapping the two output fields would still compile, as both are strings.
struct CliCase {
  std::string name;
  // The arguments after the program's name, so an empty list stands for a run without any. The
  // file name is one of them and may come anywhere.
  std::vector<std::string> args;
  // Compared after normalize, so adjacent extension lines may be given in any order.
  std::string out;
  // Compared as it stands. Warnings must therefore appear in their exact order, and an empty
  // string means that nothing at all may be written there.
  std::string err;
  // In the tables, 0 for a run that went through, warnings included, and 255 for one that was
  // refused or failed.
  int status;
};

// The cases with blanks around a name, or with an empty name, count on each element reaching the
// program as one argument of its own. Options matter only to the tests that redirect or close
// standard output.
ProcessResult runVelmora(const std::vector<std::string>& args, const RunOptions& options = RunOptions()) {
  return runProcess(VELMORA2_BINARY, args, options);
}

// Uses EXPECT rather than ASSERT, so one wrong case does not hide the results of those after it.
void checkCases(const std::vector<CliCase>& cases) {
  for (const CliCase& c : cases) {
    // Adds the case's name to each failure below; the trace ends with the loop's pass.
    SCOPED_TRACE(c.name);
    const ProcessResult r = runVelmora(c.args);
    EXPECT_EQ(normalize(r.out), normalize(c.out));
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

// Many cases carry two faults at once, and the message shows which check comes first: a bad
// semiring beats a semantics that needs DUNG, and a bad variable heuristic beats a bad value
// heuristic. Changing the order of the checks breaks these cases even if each message stays right.
TEST(CommandLine, RefusalsComeInTheirOrderAndStillPrintTheBanner) {
  // The last of the refusals, so the cases put warnings about thresholds and decay factors in
  // front of it. That shows those warnings are already out when the run is refused.
  const std::string both = "You can't select both credulous and skeptical arguments (--help for more info)\n";
  // The semantics name is trimmed but the refusal of a value heuristic repeats the alias: "
  // semi-stable " is reported as "semi-stable", not "semistable". Under -q the threshold warnings
  // disappear, but the one about the decay factor stays.
  checkCases({
      {"no arguments at all", {}, kBanner, "No input file name provided (--help for more info)\n", 255},
      {"quiet refusal keeps the banner", {"-q", "-e", "stable"}, kBanner,
       "No input file name provided (--help for more info)\n", 255},
      {"no semantics", {chain}, kBanner, "No semantic name provided (--help for more info)\n", 255},
      {"invalid semiring before the semantics is converted", {"-w", "foo", "-e", "ideal", chain}, kBanner,
       "Invalid semiring (--help for more info)\n", 255},
      {"semantics names are case-sensitive", {"-e", "Stable", chain}, kBanner, "Invalid semantic\n", 255},
      {"unknown semantics", {"-e", "nonsense", chain}, kBanner, "Invalid semantic\n", 255},
      {"ideal needs DUNG (semiring in any case)", {"-w", "Fuzzy", "-e", "ideal", chain}, kBanner,
       "Ideal semantic is available only for DUNG\n", 255},
      {"semi-stable needs DUNG", {"-w", "weighted", "-e", "semi-stable", chain}, kBanner,
       "Semistable semantic is available only for DUNG\n", 255},
      {"stage needs DUNG", {"-w", "fuzzy", "-e", "stage", chain}, kBanner,
       "Stage semantic is available only for DUNG\n", 255},
      {"eager needs DUNG", {"-w", "WEIGHTED", "-e", "eager", chain}, kBanner,
       "Eager semantic is available only for DUNG\n", 255},
      {"invalid variable heuristic before the value heuristic",
       {"-e", "preferred", "-V", "afc", "-v", "random", chain}, kBanner,
       "Invalid variable branching heuristic (--help for more info)\n", 255},
      {"value heuristic names are not trimmed", {"-e", "stable", "-v", " val_max", chain}, kBanner,
       "Invalid value branching heuristic (--help for more info)\n", 255},
      {"value heuristic not available for preferred", {"-e", "preferred", "-v", "random", chain}, kBanner,
       "random heuristic is not available for preferred semantic (--help for more info)\n", 255},
      {"value heuristic refusal names the alias as typed", {"-e", " semi-stable ", "-v", "val_min", chain}, kBanner,
       "val_min heuristic is not available for semi-stable semantic (--help for more info)\n", 255},
      {"value heuristic not available for ideal", {"-e", "ideal", "-v", "val_min", chain}, kBanner,
       "val_min heuristic is not available for ideal semantic (--help for more info)\n", 255},
      {"both questions, after the alpha warning", {"-e", "stable", "-a", "1", "-c", "a", "-s", "b", chain}, kBanner,
       "Ignoring Alpha argument (a crisp semantic has been selected....)\n" + both, 255},
      {"both questions, after the default-threshold warnings",
       {"-w", "weighted", "-e", "stable", "-c", "a", "-s", "b", chain}, kBanner,
       "Assuming default value for alpha (--help for more info)\n"
       "Assuming default value for gamma (--help for more info)\n" +
           both,
       255},
      {"graded with alpha given warns about gamma only",
       {"-w", "fuzzy", "-e", "admissible", "-a", "0.5", "-c", "a", "-s", "b", chain}, kBanner,
       "Assuming default value for gamma (--help for more info)\n" + both, 255},
      {"quiet silences the threshold warnings", {"-q", "-w", "weighted", "-e", "stable", "-c", "a", "-s", "b", chain},
       kBanner, both, 255},
      {"decay warning survives quiet and precedes the refusal",
       {"-q", "-e", "stable", "-V", "degree_max", "-f", "0.5", "-c", "a", "-s", "b", chain}, kBanner,
       "Heuristic parameter specification is available for AFC and Action heuristics only (--help for more info)\n"
       "Ignoring 0.5 ...\n" +
           both,
       255},
  });
}

// Each run here ends with status 0 whatever it warns about. With -q the warnings on thresholds,
// -n, statistics and --probo are dropped, while the decay factor warning and the
// preferred-by-stable note remain.
TEST(CommandLine, WarningsAndNotesLeaveTheRunGoing) {
  // Leaves out the banner, so that a case can put the banner, or the note and then the banner, in
  // front of it.
  const std::string stableChain = getting("stable") + "\"a c\"\n" + count(1);
  const std::string statWarning =
      "Statistics are available for DUNG only and for the following semantics: conflictfree, admissible, complete, "
      "grounded, preferred, stable, semistable, stage semantics only, ignoring --stat argument .......\n";
  // The percentages come from the three admissible sets {}, {a} and {a, c}: a is in two of three
  // (66.67%), c in one of three (33.33%) and b in none. An empty name after -c counts as no
  // question, so that run lists extensions.
  checkCases({
      {"alpha and gamma ignored on a crisp semantics", {"-e", "stable", "-a", "0.5", "-g", "0.5", chain},
       kBanner + stableChain,
       "Ignoring Alpha argument (a crisp semantic has been selected....)\n"
       "Ignoring Gamma argument (a crisp semantic has been selected....)\n",
       0},
      {"quiet silences the crisp threshold warnings", {"-q", "-e", "stable", "-g", "0.5", chain},
       "\"a c\"\n" + count(1), "", 0},
      {"decay factor with a degree heuristic, quiet", {"-q", "-e", "stable", "-V", "degree_max", "-f", "0.5", chain},
       "\"a c\"\n" + count(1),
       "Heuristic parameter specification is available for AFC and Action heuristics only (--help for more info)\n"
       "Ignoring 0.5 ...\n",
       0},
      {"decay factor with an action heuristic is fine", {"-e", "stable", "-V", "action_max", "-f", "0.5", chain},
       kBanner + stableChain, "", 0},
      {"-n with a question", {"-e", "stable", "-c", "a", "-n", "3", chain}, kBanner + credulous("stable", "a") + "YES\n",
       "Ignoring -n argument .......\n", 0},
      {"-n with a question, quiet", {"-q", "-e", "stable", "-s", "a", "-n", "3", chain}, "YES\n", "", 0},
      {"statistics not available for ideal", {"-e", "ideal", "-S", chain},
       kBanner + getting("ideal") + "\"a c\"\n" + count(1), statWarning, 0},
      {"statistics not available for eager, quiet", {"-q", "-e", "eager", "-S", chain}, "\"a c\"\n" + count(1), "", 0},
      {"percent wins over probo", {"-e", "admissible", "-p", "-P", chain},
       kBanner + getting("admissible") + "a = 66.67%\nb = 0.00%\nc = 33.33%\n" + count(3),
       "Percentage of args occurrences requested, ignoring --probo argument .......\n", 0},
      {"percent wins over probo, quiet", {"-q", "-e", "admissible", "-p", "-P", chain},
       "a = 66.67%\nb = 0.00%\nc = 33.33%\n" + count(3), "", 0},
      {"prefbystb note on standard output with another semantics", {"-e", "stable", "-b", chain},
       kPrefByStbNote + kBanner + stableChain, "", 0},
      {"prefbystb note also with quiet", {"-q", "-e", "stable", "--prefbystb", chain},
       kPrefByStbNote + "\"a c\"\n" + count(1), "", 0},
      {"thread count below one becomes one", {"-e", "stable", "-t", "0", chain}, kBanner + stableChain, "", 0},
      {"blanks around the semantics name", {"-e", " stable ", chain}, kBanner + stableChain, "", 0},
      {"empty credulous name lists extensions", {"-e", "stable", "-c", "", chain}, kBanner + stableChain, "", 0},
  });
}

// The help text is tested by fragments only, so its layout may change as long as these option
// names and phrases remain.
TEST(CommandLine, HelpAndVersionEndTheProcessWithoutABanner) {
  const ProcessResult help = runVelmora({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"Velmora2 by Gecode", "--semantic", "--RequestedSolutions", "--prefbystb",
                           "Input File (Aspartix format)", "Get Preferred extensions by before getting stable"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  EXPECT_EQ(help.out.find(kBanner), std::string::npos);

  // A complete and valid command line follows -h, yet no "Getting" header may appear: help ends
  // the process before a search starts.
  const ProcessResult shortHelp = runVelmora({"-h", "-e", "stable", chain});
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_NE(shortHelp.out.find("--semantic"), std::string::npos);
  EXPECT_EQ(shortHelp.out.find("Getting"), std::string::npos);

  const ProcessResult version = runVelmora({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_NE(version.out.find(kVersion), std::string::npos) << version.out;
  // kBanner is the version with the program's name before it and a line end after it. Together
  // with the check above, this lets the version text contain kVersion but not as the banner line.
  EXPECT_EQ(version.out.find(kBanner), std::string::npos);
}

// Status 1 sets these apart from the refusals, which end with 255 after the banner. Here parsing
// itself fails, so standard output must stay empty.
TEST(CommandLine, UnparsableCommandLineExitsOneWithoutABanner) {
  // Each line has one mistake and is otherwise a usable command, so the failure can only come from
  // the mistake named beside it.
  const std::vector<std::vector<std::string>> commandLines = {
      {"--bogus", "-e", "stable", chain},         // unknown option
      {chain, "-e"},                              // option without its value
      {"-e", "stable", "-n", "many", chain},      // value of the wrong type
      {"-e", "stable", "-t", "1.5", chain},       // value of the wrong type
      {"-e", "stable", "-e", "stable", chain},    // option given twice
      {"-e", "stable", chain, chain},             // second positional value
  };
  for (const auto& args : commandLines) {
    // These rows have no name, so the printed argument list identifies the one that failed.
    SCOPED_TRACE(testing::PrintToString(args));
    const ProcessResult r = runVelmora(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Only asks for some message, because its wording is left open.
    EXPECT_NE(r.err, "");
  }
}

// These failures come after the options are accepted, so -q now removes the banner, unlike in the
// refusals. The decay factor is refused later still: the header of the search is already out when
// the exception is reported. One case succeeds, to show that attacks may precede the declarations
// of their arguments.
TEST(Program, FrameworkFileFailuresAndLibraryExceptions) {
  // Kept in a variable because the expected message repeats the path given on the command line.
  const std::string missing = fixture("does_not_exist");
  checkCases({
      {"missing file", {"-e", "stable", missing}, kBanner, "Error opening " + missing + "\n", 255},
      {"missing file, quiet", {"-q", "-e", "stable", missing}, "", "Error opening " + missing + "\n", 255},
      {"file with a refused line", {"-e", "stable", fixture("badline")}, kBanner, "", 255},
      {"attack on an undeclared argument", {"-e", "stable", fixture("undeclared")}, kBanner,
       "Line 4: attack names the undeclared argument \"x\"\n", 255},
      {"two facts on one line", {"-e", "complete", fixture("twofacts")}, kBanner,
       "Line 3: a second fact follows on the same line\n", 255},
      {"a directory opens but cannot be read", {"-q", "-e", "complete", VELMORA2_FIXTURES},
       "", "Error opening " + std::string(VELMORA2_FIXTURES) + "\n", 255},
      {"attack before the declarations of its arguments", {"-e", "grounded", fixture("later")},
       kBanner + getting("grounded") + "\"a\"\n" + count(1), "", 0},
      {"decay factor refused by the library", {"-e", "stable", "-f", "2", chain}, kBanner + getting("stable"),
       "Exception: AFC: Illegal decay factor\n", 255},
      {"decay factor refused by the library, acceptance", {"-q", "-e", "complete", "-V", "afc_min", "-f", "1.5",
                                                           "-c", "a", chain},
       "", "Exception: AFC: Illegal decay factor\n", 255},
  });
}

// Whatever writes first to a standard output that fails (the banner, the note,
// a header, an extension, an answer, a percentage, a count) ends the run.
TEST(Program, FullStandardOutputFailsTheRun) {
  // The end of the line is the system's text for a full device. The check for equality also means
  // that it appears once, even when four threads are searching.
  const std::string full = "Error writing to standard output: No space left on device\n";
  // The first write decides what a row tests. Without -q the banner would be first each time, so
  // the other rows use -q to reach the note, an extension, a percentage, a count or an answer.
  const std::vector<std::vector<std::string>> commandLines = {
      {"-e", "complete", chain},                      // banner
      {"-q", "-e", "preferred", "-b", mutual},        // preferred-by-stable note
      {"-q", "-e", "complete", chain},                // extension line
      {"-q", "-e", "conflictfree", "-t", "4", fixture("unattacked25")},
      {"-q", "-e", "stable", "-p", "-n", "1", chain},  // probo line without its line end
      {"-q", "-e", "stable", "-p", "-n", "1", cycle3},  // "NO" of an empty probo output
      {"-q", "-e", "stable", cycle3},                 // count line alone
      {"-q", "-e", "admissible", "-P", chain},        // percentages
      {"-q", "-e", "stable", "-c", "a", chain},       // answer
      {"-q", "-e", "grounded", chain},
      {"-q", "-e", "ideal", chain},
      {"-q", "-e", "ideal", mutual},                  // the empty extension
      {"-q", "-e", "semistable", "-s", "a", "-t", "4", chain},
  };
  RunOptions toFull;
  // On Linux a write to this device fails with "No space left on device", so the test needs no
  // disk that is really full.
  toFull.stdoutFile = "/dev/full";
  for (const auto& args : commandLines) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ProcessResult r = runVelmora(args, toFull);
    EXPECT_EQ(r.err, full);
    EXPECT_EQ(r.status, 255);
  }
}

// With SIGPIPE ignored a reader that goes away leaves only failed writes: the
// search must stop at the first one, not run through its 2^25 extensions.
TEST(Program, ClosedPipeStopsTheSearch) {
  const std::string broken = "Error writing to standard output: Broken pipe\n";
  RunOptions oneLine;
  // By default SIGPIPE would kill the program at its first write to the closed pipe. Ignored, the
  // write fails with an error instead, which the program can report before it ends with 255.
  oneLine.ignoreSigpipe = true;
  oneLine.closeOutputAfterLines = 1;
  // One thread and several are both tried, as the failed write has to stop the whole search in
  // either case.
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const ProcessResult quiet = runVelmora({"-q", "-e", "conflictfree", "-t", threads, fixture("unattacked25")}, oneLine);
    // The extension found first is up to the search, so only its shape is tested: a quote at the
    // start, a quote and a line end at the close. The shortest such text, an empty extension, has
    // three characters; testing the length first also keeps front and substr off an output that is
    // too short.
    EXPECT_TRUE(quiet.out.size() >= 3 && quiet.out.front() == '"' && quiet.out.substr(quiet.out.size() - 2) == "\"\n")
        << quiet.out;
    EXPECT_EQ(quiet.err, broken);
    EXPECT_EQ(quiet.status, 255);
    // Without -q the banner is the one line that is read, and the failure has to come from what is
    // written after it.
    const ProcessResult banner = runVelmora({"-e", "conflictfree", "-t", threads, fixture("unattacked25")}, oneLine);
    EXPECT_EQ(banner.out, kBanner);
    EXPECT_EQ(banner.err, broken);
    EXPECT_EQ(banner.status, 255);
  }
}

// The conflict-free sets of the chain are the subsets without a and b together or b and c
// together: {}, {a}, {b}, {c} and {a, c}, hence five. In the cycle any two arguments conflict, and
// each single one covers itself and the one it attacks, so all three are stage extensions.
TEST(Enumeration, EverySemanticsInPlainLayout) {
  checkCases({
      {"stable, one extension", {"-e", "stable", chain}, kBanner + getting("stable") + "\"a c\"\n" + count(1), "", 0},
      {"stable, two extensions", {"-e", "stable", mutual}, kBanner + getting("stable") + "\"a\"\n\"b\"\n" + count(2), "",
       0},
      {"stable, no extension", {"-e", "stable", cycle3}, kBanner + getting("stable") + count(0), "", 0},
      {"conflict-free alias", {"-e", "conflict-free", chain},
       kBanner + getting("conflictfree") + "\"\"\n\"a\"\n\"b\"\n\"c\"\n\"a c\"\n" + count(5), "", 0},
      {"admissible", {"-e", "admissible", chain}, kBanner + getting("admissible") + "\"\"\n\"a\"\n\"a c\"\n" + count(3),
       "", 0},
      {"complete", {"-e", "complete", mutual}, kBanner + getting("complete") + "\"\"\n\"a\"\n\"b\"\n" + count(3), "", 0},
      {"preferred", {"-e", "preferred", mutual}, kBanner + getting("preferred") + "\"a\"\n\"b\"\n" + count(2), "", 0},
      {"preferred, only the empty extension", {"-e", "preferred", cycle3},
       kBanner + getting("preferred") + "\"\"\n" + count(1), "", 0},
      {"grounded", {"-e", "grounded", chain}, kBanner + getting("grounded") + "\"a c\"\n" + count(1), "", 0},
      {"grounded, empty", {"-e", "grounded", mutual}, kBanner + getting("grounded") + "\"\"\n" + count(1), "", 0},
      {"ideal", {"-e", "ideal", chain}, kBanner + getting("ideal") + "\"a c\"\n" + count(1), "", 0},
      {"ideal, empty intersection", {"-e", "ideal", mutual}, kBanner + getting("ideal") + "\"\"\n" + count(1), "", 0},
      {"eager", {"-e", "eager", chain}, kBanner + getting("eager") + "\"a c\"\n" + count(1), "", 0},
      {"eager, empty intersection", {"-e", "eager", mutual}, kBanner + getting("eager") + "\"\"\n" + count(1), "", 0},
      {"semi-stable alias", {"-e", "semi_stable", mutual}, kBanner + getting("semistable") + "\"a\"\n\"b\"\n" + count(2),
       "", 0},
      {"semistable", {"-e", "semistable", cycle3}, kBanner + getting("semistable") + "\"\"\n" + count(1), "", 0},
      {"stage", {"-e", "stage", cycle3}, kBanner + getting("stage") + "\"a\"\n\"b\"\n\"c\"\n" + count(3), "", 0},
      {"stage, one extension", {"-e", "stage", chain}, kBanner + getting("stage") + "\"a c\"\n" + count(1), "", 0},
      {"quiet drops banner and header", {"-q", "-e", "stable", mutual}, "\"a\"\n\"b\"\n" + count(2), "", 0},
      {"one requested", {"-e", "stable", "-n", "1", chain}, kBanner + getting("stable") + "\"a c\"\n" + count(1), "",
       0},
  });
}

// Which extension a stopped search reports first is up to the search; how many
// it reports and how they are laid out is not.
TEST(Enumeration, RequestedCountStopsTheSearch) {
  // Separate from CliCase because one command may have several right outputs. Standard error must
  // be empty and the status 0 for each row.
  struct StopCase {
    std::vector<std::string> args;
    // Whole outputs, compared with the normalized text but not normalized themselves. An entry
    // with several extension lines must therefore already list them in byte order, as in "[]",
    // "[a]", "[b]".
    std::vector<std::string> accepted;
  };
  // A request of 0 or -3 still prints one extension, just like 1. The last row asks for two of the
  // three complete sets {}, {a} and {b}, so each of the three possible pairs is accepted.
  const std::vector<StopCase> cases = {
      {{"-q", "-e", "stable", "-n", "1", mutual}, {"\"a\"\n" + count(1), "\"b\"\n" + count(1)}},
      {{"-q", "-e", "stable", "-n", "0", mutual}, {"\"a\"\n" + count(1), "\"b\"\n" + count(1)}},
      {{"-q", "-e", "stable", "-n", "-3", mutual}, {"\"a\"\n" + count(1), "\"b\"\n" + count(1)}},
      {{"-q", "-e", "preferred", "-n", "1", mutual}, {"\"a\"\n" + count(1), "\"b\"\n" + count(1)}},
      {{"-q", "-e", "stable", "-n", "1", "-p", mutual}, {"[a]" + count(1), "[b]" + count(1)}},
      // A count of 0 or less limits what is printed, not which sets the
      // intersection of the one-extension semantics is made of.
      {{"-q", "-e", "ideal", "-n", "0", mutualc}, {"\"c\"\n" + count(1)}},
      {{"-q", "-e", "ideal", "-n", "-2", "-t", "4", mutualc}, {"\"c\"\n" + count(1)}},
      {{"-q", "-e", "eager", "-n", "0", mutualc}, {"\"c\"\n" + count(1)}},
      {{"-q", "-e", "eager", "-n", "-1", "-t", "4", mutualc}, {"\"c\"\n" + count(1)}},
      {{"-q", "-e", "ideal", "-n", "0", "-p", mutualc}, {"[c]" + count(1)}},
      {{"-q", "-e", "ideal", "-n", "0", mutual}, {"\"\"\n" + count(1)}},
      {{"-q", "-e", "ideal", "-n", "0", "-c", "a", mutualc}, {"NO\n"}},
      {{"-q", "-e", "eager", "-n", "0", "-s", "c", mutualc}, {"YES\n"}},
      {{"-q", "-e", "complete", "-n", "2", "-p", mutual},
       {"[\n  []\n  [a]\n]\n" + count(2), "[\n  []\n  [b]\n]\n" + count(2), "[\n  [a]\n  [b]\n]\n" + count(2)}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProcessResult r = runVelmora(c.args);
    // Passes if the output equals one of the accepted texts; a failure prints the raw output,
    // before sorting.
    EXPECT_NE(std::find(c.accepted.begin(), c.accepted.end(), normalize(r.out)), c.accepted.end()) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

// With -n 1 the list's frame goes away and the extension ends without a line end. No result is
// then "NO", while a full listing prints "[]". An empty extension asked for singly also prints
// "[]", so only the count of 1 and the missing line end tell it from an empty listing. Percentages
// of no extension print no lines, as there is nothing to divide by.
TEST(Enumeration, ProboLayoutAndPercentages) {
  checkCases({
      {"probo, all, one extension", {"-e", "stable", "-p", chain},
       kBanner + getting("stable") + "[\n  [a,c]\n]\n" + count(1), "", 0},
      {"probo, one requested", {"-e", "stable", "-p", "-n", "1", chain}, kBanner + getting("stable") + "[a,c]" + count(1),
       "", 0},
      {"probo, all, two extensions", {"-e", "stable", "-p", mutual},
       kBanner + getting("stable") + "[\n  [a]\n  [b]\n]\n" + count(2), "", 0},
      {"probo, all, with the empty extension", {"-q", "-e", "admissible", "--probo", chain},
       "[\n  []\n  [a]\n  [a,c]\n]\n" + count(3), "", 0},
      {"probo, all, no extension", {"-e", "stable", "-p", cycle3}, kBanner + getting("stable") + "[]\n" + count(0), "",
       0},
      {"probo, one requested, no extension", {"-e", "stable", "-p", "-n", "1", cycle3},
       kBanner + getting("stable") + "NO\n" + count(0), "", 0},
      {"probo, grounded empty extension, one requested", {"-q", "-e", "grounded", "-p", "-n", "1", mutual},
       "[]" + count(1), "", 0},
      {"probo, ideal", {"-q", "-e", "ideal", "-p", chain}, "[\n  [a,c]\n]\n" + count(1), "", 0},
      {"percentages", {"-e", "admissible", "-P", chain},
       kBanner + getting("admissible") + "a = 66.67%\nb = 0.00%\nc = 33.33%\n" + count(3), "", 0},
      {"percentages over preferred", {"-q", "-e", "preferred", "--percent", mutual},
       "a = 50.00%\nb = 50.00%\n" + count(2), "", 0},
      {"percentages of no extension print nothing", {"-e", "stable", "-P", cycle3},
       kBanner + getting("stable") + count(0), "", 0},
  });
}

// An answer replaces both the extensions and the count. Without a stable extension the credulous
// answer is NO and the sceptical one YES, since a statement about all members of an empty family
// holds. Grounded, ideal and eager have a single extension, so for them both questions come down
// to membership in it.
TEST(Acceptance, CredulousAndScepticalAnswers) {
  checkCases({
      {"stable credulous yes", {"-e", "stable", "-c", "a", chain}, kBanner + credulous("stable", "a") + "YES\n", "", 0},
      {"stable sceptical no", {"-e", "stable", "-s", "b", chain}, kBanner + sceptical("stable", "b") + "NO\n", "", 0},
      {"stable credulous, no extension", {"-e", "stable", "-c", "a", cycle3},
       kBanner + credulous("stable", "a") + "NO\n", "", 0},
      {"stable sceptical, no extension", {"-e", "stable", "-s", "a", cycle3},
       kBanner + sceptical("stable", "a") + "YES\n", "", 0},
      {"admissible credulous", {"-e", "admissible", "-c", "c", chain},
       kBanner + credulous("admissible", "c") + "YES\n", "", 0},
      {"admissible sceptical", {"-e", "admissible", "-s", "a", chain},
       kBanner + sceptical("admissible", "a") + "NO\n", "", 0},
      {"conflict-free sceptical", {"-e", "conflictfree", "-s", "a", chain},
       kBanner + sceptical("conflictfree", "a") + "NO\n", "", 0},
      {"complete credulous", {"-e", "complete", "-c", "b", mutual}, kBanner + credulous("complete", "b") + "YES\n", "",
       0},
      {"complete credulous no", {"-e", "complete", "-c", "b", chain}, kBanner + credulous("complete", "b") + "NO\n", "",
       0},
      {"preferred credulous names Preferred", {"-e", "preferred", "-c", "b", mutual},
       kBanner + credulous("Preferred", "b") + "YES\n", "", 0},
      {"preferred sceptical no", {"-e", "preferred", "-s", "a", mutual},
       kBanner + sceptical("preferred", "a") + "NO\n", "", 0},
      {"preferred sceptical yes", {"-e", "preferred", "-s", "c", chain},
       kBanner + sceptical("preferred", "c") + "YES\n", "", 0},
      {"semistable credulous", {"-e", "semi-stable", "-c", "a", mutual},
       kBanner + credulous("semistable", "a") + "YES\n", "", 0},
      {"semistable sceptical", {"-e", "semistable", "-s", "b", chain},
       kBanner + sceptical("semistable", "b") + "NO\n", "", 0},
      {"stage sceptical no", {"-e", "stage", "-s", "a", cycle3}, kBanner + sceptical("stage", "a") + "NO\n", "", 0},
      {"stage sceptical yes", {"-e", "stage", "-s", "a", chain}, kBanner + sceptical("stage", "a") + "YES\n", "", 0},
      {"stage credulous", {"-e", "stage", "-c", "c", cycle3}, kBanner + credulous("stage", "c") + "YES\n", "", 0},
      {"grounded credulous yes", {"-e", "grounded", "-c", "a", chain}, kBanner + credulous("grounded", "a") + "YES\n",
       "", 0},
      {"grounded sceptical yes", {"-e", "grounded", "-s", "c", chain}, kBanner + sceptical("grounded", "c") + "YES\n",
       "", 0},
      {"grounded sceptical no", {"-e", "grounded", "-s", "b", chain}, kBanner + sceptical("grounded", "b") + "NO\n", "",
       0},
      {"grounded credulous, empty extension", {"-e", "grounded", "-c", "a", mutual},
       kBanner + credulous("grounded", "a") + "NO\n", "", 0},
      {"ideal sceptical", {"-e", "ideal", "-s", "c", chain}, kBanner + sceptical("ideal", "c") + "YES\n", "", 0},
      {"ideal credulous, empty intersection", {"-e", "ideal", "-c", "a", mutual},
       kBanner + credulous("ideal", "a") + "NO\n", "", 0},
      {"eager credulous", {"-e", "eager", "-c", "a", chain}, kBanner + credulous("eager", "a") + "YES\n", "", 0},
      {"eager sceptical no", {"-e", "eager", "-s", "b", chain}, kBanner + sceptical("eager", "b") + "NO\n", "", 0},
      {"blanks around the argument name", {"-e", "stable", "-c", " a ", chain},
       kBanner + credulous("stable", "a") + "YES\n", "", 0},
      {"quiet keeps the answer", {"-q", "-e", "stable", "-c", "a", chain}, "YES\n", "", 0},
      {"quiet keeps the answer, by enumeration", {"-q", "-e", "preferred", "-s", "c", chain}, "YES\n", "", 0},
      {"quiet keeps the answer, grounded", {"-q", "-e", "grounded", "-s", "b", chain}, "NO\n", "", 0},
  });
}

// Where the failure falls relative to the header depends on how the question is answered.
// Sceptical preferred, semistable and stage reject the name before printing a header; the others
// print it first. In no case may YES or NO follow.
TEST(Acceptance, UnknownArgumentFailsTheRun) {
  const std::string x = unknownArg("x");
  checkCases({
      {"by constraint: header first", {"-e", "stable", "-c", "x", chain}, kBanner + credulous("stable", "x"), x, 255},
      {"by constraint, sceptical", {"-e", "admissible", "-s", "x", chain}, kBanner + sceptical("admissible", "x"), x,
       255},
      {"preferred credulous: header first", {"-e", "preferred", "-c", "x", chain}, kBanner + credulous("Preferred", "x"),
       x, 255},
      {"by enumeration: no header", {"-e", "preferred", "-s", "x", chain}, kBanner, x, 255},
      {"semistable: no header", {"-e", "semistable", "-c", "x", chain}, kBanner, x, 255},
      {"stage: no header", {"-e", "stage", "-s", "x", chain}, kBanner, x, 255},
      {"grounded: header first", {"-e", "grounded", "-c", "x", chain}, kBanner + credulous("grounded", "x"), x, 255},
      {"ideal: header first", {"-e", "ideal", "-s", "x", chain}, kBanner + sceptical("ideal", "x"), x, 255},
      {"eager: header first", {"-e", "eager", "-c", "x", chain}, kBanner + credulous("eager", "x"), x, 255},
      {"quiet", {"-q", "-e", "stable", "-c", "x", chain}, "", x, 255},
      {"names are case-sensitive", {"-q", "-e", "complete", "-c", "A", chain}, "", unknownArg("A"), 255},
  });
}

// a -> b 0.5, b -> a 0.25, b -> c 2 (WEIGHTED); a -> b 0.4, b -> a 0.7,
// b -> c 0 (FUZZY).
const std::string weightedAf = fixture("weighted");
// Costs are combined by minimum here: {a, b} costs min(0.4, 0.7) = 0.4, and a set without conflict
// costs 1. The attack of weight 0 still counts, so a set with both b and c costs 0.
const std::string fuzzyAf = fixture("fuzzy");
// Expected when a graded run has no -a and is not quiet. It comes before the gamma line when both
// are missing.
const std::string kAssumeAlpha = "Assuming default value for alpha (--help for more info)\n";
const std::string kAssumeGamma = "Assuming default value for gamma (--help for more info)\n";

// Costs follow each extension in both layouts. The graded stable question is answered by listing
// the extension and a count instead of YES or NO, unlike the other graded questions in this table.
TEST(GradedRuns, ExtensionsWithCostsAnswersAndCounts) {
  // With these weights costs are sums: {a, b} costs 0.5 + 0.25 = 0.75 and stays within alpha 1,
  // while {b, c} costs 2 and does not.
  const std::vector<std::string> w1 = {"-w", "weighted", "-a", "1", "-g", "1"};
  // A larger fuzzy cost means less conflict, so alpha is a lower bound. {a, b} reaches it exactly
  // with 0.4, and {b, c} misses it with 0.
  const std::vector<std::string> f04 = {"-w", "fuzzy", "-a", "0.4", "-g", "0.5"};
  // Takes the base by value, so appending changes a copy and w1 and f04 can be reused by later
  // cases.
  const auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more) {
    base.insert(base.end(), more);
    return base;
  };
  // The fuzzy percentages come from {}, {a} and {a, b}: a is in two of three, b in one, c in none.
  // With alpha 0 no fuzzy cost falls below the bound, so all eight subsets of the three arguments
  // are conflict-free.
  checkCases({
      {"weighted admissible", with(w1, {"-e", "admissible", weightedAf}),
       kBanner + getting("admissible") + "\"\" cost:0\n\"a\" cost:0\n\"b\" cost:0\n\"a b\" cost:0.75\n" + count(4), "",
       0},
      {"weighted complete", with(w1, {"-e", "complete", weightedAf}),
       kBanner + getting("complete") + "\"\" cost:0\n\"a b\" cost:0.75\n" + count(2), "", 0},
      {"weighted grounded: the intersection is empty", with(w1, {"-e", "grounded", weightedAf}),
       kBanner + getting("grounded") + "\"\" cost:0\n" + count(1), "", 0},
      {"weighted preferred in the probo layout", with(w1, {"-e", "preferred", "-p", weightedAf}),
       kBanner + getting("preferred") + "[\n  [a,b] cost:0.75\n]\n" + count(1), "", 0},
      {"weighted admissible, one requested, probo", with(w1, {"-q", "-e", "admissible", "-n", "1", "-p", weightedAf}),
       "[] cost:0" + count(1), "", 0},
      {"weighted credulous admissible", with(w1, {"-e", "admissible", "-c", "c", weightedAf}),
       kBanner + credulous("admissible", "c") + "NO\n", "", 0},
      {"weighted sceptical preferred", with(w1, {"-e", "preferred", "-s", "c", weightedAf}),
       kBanner + sceptical("preferred", "c") + "NO\n", "", 0},
      {"graded stable answers a question by listing, on four threads",
       with(w1, {"-e", "stable", "-s", "a", "-t", "4", weightedAf}),
       kBanner + sceptical("stable", "a") + "Parallel search, threads count = 4\n\"a b\" cost:0.75\n" + count(1), "", 0},
      {"graded grounded question", with(w1, {"-q", "-e", "grounded", "-s", "a", weightedAf}), "NO\n", "", 0},
      {"fuzzy costs: 1 for no conflict, 0 for an attack of weight 0", {"-q", "-w", "fuzzy", "-e", "conflictfree",
       "-a", "0", fuzzyAf},
       "\"\" cost:1\n\"a\" cost:1\n\"b\" cost:1\n\"c\" cost:1\n\"a c\" cost:1\n\"b c\" cost:0\n\"a b\" cost:0.4\n"
       "\"a b c\" cost:0\n" + count(8),
       "", 0},
      {"fuzzy admissible", with(f04, {"-e", "admissible", fuzzyAf}),
       kBanner + getting("admissible") + "\"\" cost:1\n\"a\" cost:1\n\"a b\" cost:0.4\n" + count(3), "", 0},
      {"fuzzy stable on four threads", with(f04, {"-q", "-e", "stable", "-t", "4", fuzzyAf}),
       "\"a b\" cost:0.4\n" + count(1), "", 0},
      {"fuzzy grounded empty, one requested, probo", with(f04, {"-q", "-e", "grounded", "-p", "-n", "1", fuzzyAf}),
       "[] cost:1" + count(1), "", 0},
      {"fuzzy credulous preferred", with(f04, {"-q", "-e", "preferred", "-c", "b", fuzzyAf}), "YES\n", "", 0},
      {"fuzzy percentages", with(f04, {"-q", "-e", "admissible", "-P", fuzzyAf}),
       "a = 66.67%\nb = 33.33%\nc = 0.00%\n" + count(3), "", 0},
      {"default thresholds are announced", {"-w", "weighted", "-e", "complete", fixture("selfattack")},
       kBanner + getting("complete") + "\"\" cost:0\n" + count(1), kAssumeAlpha + kAssumeGamma, 0},
      {"statistics are not offered for graded runs", with(w1, {"-q", "-e", "complete", "-S", weightedAf}),
       "\"\" cost:0\n\"a b\" cost:0.75\n" + count(2), "", 0},
  });
}

// Most cases sit exactly where a rounded sum or the cost of the empty set decides. Under FUZZY the
// empty set costs 1, which lies below alpha 2, so the count is 0 and the question is answered NO.
// Cases without -q and without -g also expect the notice about gamma.
TEST(GradedRuns, MendedCornerCases) {
  checkCases({
      // A self-attacker outside the set counts its own attack when added:
      // the empty set is complete and grounded.
      {"self-attack of weight 1, complete", {"-q", "-w", "weighted", "-e", "complete", fixture("selfattack")},
       "\"\" cost:0\n" + count(1), "", 0},
      {"self-attack of weight 1, grounded", {"-q", "-w", "weighted", "-e", "grounded", fixture("selfattack")},
       "\"\" cost:0\n" + count(1), "", 0},
      // The bound of the costs is not the rounded 3 x 0.7, which lies below
      // 0.7 + 0.7 + 0.7: all eight sets are within alpha 3.
      {"three attacks of 0.7 in a cycle", {"-q", "-w", "weighted", "-e", "conflictfree", "-a", "3", fixture("cycle07")},
       "\"\" cost:0\n\"a\" cost:0\n\"b\" cost:0\n\"c\" cost:0\n\"a b\" cost:0.7\n\"a c\" cost:0.7\n\"b c\" cost:0.7\n"
       "\"a b c\" cost:2.1\n" + count(8),
       "", 0},
      {"three attacks of 0.7 in a cycle, complete",
       {"-q", "-w", "weighted", "-e", "complete", "-a", "3", "-g", "3", fixture("cycle07")},
       "\"\" cost:0\n\"a b c\" cost:2.1\n" + count(2), "", 0},
      // Under FUZZY nothing reaches alpha 2, not even the empty set: graded
      // grounded has no extension.
      {"fuzzy alpha 2: no graded grounded extension", {"-w", "fuzzy", "-e", "grounded", "-a", "2", fuzzyAf},
       kBanner + getting("grounded") + count(0), kAssumeGamma, 0},
      {"fuzzy alpha 2: no graded grounded extension, question",
       {"-q", "-w", "fuzzy", "-e", "grounded", "-a", "2", "-c", "a", fuzzyAf}, "NO\n", "", 0},
      // 0.2 + 0.5 against alpha 0.7 is a tie that rounding decides: the
      // interval of the sum holds 0.7, so {a, b} is graded conflict-free.
      {"a tie of a sum with alpha", {"-q", "-w", "weighted", "-e", "conflictfree", "-a", "0.7", fixture("tie")},
       "\"\" cost:0\n\"a\" cost:0\n\"b\" cost:0\n\"a b\" cost:0.7\n" + count(4), "", 0},
  });
}

// Thresholds are tested with the other options, so even a quiet run prints the banner before that
// refusal. Weights are known only once the file is read, so their refusal under -q leaves standard
// output empty. Crisp runs ignore both.
TEST(GradedRuns, BadThresholdsAndWeightsAreRefused) {
  // The semiring decides which attack is refused. FUZZY allows weights up to 1 and stops at the
  // 1.5 of (a, b); WEIGHTED accepts that one and stops at the -0.5 of (b, a).
  const std::string bad = fixture("badweights");  // a -> b 1.5, b -> a -0.5
  // The upper limit is the largest float printed with six digits, which 1e39 exceeds. The first
  // case gives no -g, yet expects no notice about gamma: a bad alpha is refused before that. A
  // fuzzy alpha of 1.5 is legal but out of reach, since no cost exceeds 1, and gives a count of 0.
  checkCases({
      {"negative alpha", {"-w", "fuzzy", "-e", "stable", "-a", "-0.5", weightedAf}, kBanner,
       "Invalid alpha value -0.5: a graded semantic needs a threshold from 0 to 3.40282e+38 (--help for more info)\n",
       255},
      {"negative gamma, quiet", {"-q", "-w", "weighted", "-e", "complete", "-g", "-1", weightedAf}, kBanner,
       "Invalid gamma value -1: a graded semantic needs a threshold from 0 to 3.40282e+38 (--help for more info)\n",
       255},
      {"alpha beyond the largest cost", {"-w", "weighted", "-e", "complete", "-a", "1e39", "-g", "0", weightedAf},
       kBanner,
       "Invalid alpha value 1e+39: a graded semantic needs a threshold from 0 to 3.40282e+38 (--help for more info)\n",
       255},
      {"a crisp run ignores a negative alpha", {"-q", "-e", "grounded", "-a", "-1", weightedAf}, "\"\"\n" + count(1),
       "", 0},
      {"fuzzy weight above 1", {"-q", "-w", "fuzzy", "-e", "admissible", "-a", "1.5", "-g", "0", bad}, "",
       "Invalid weight 1.5 of the attack (a, b): the fuzzy semiring needs weights from 0 to 1\n", 255},
      {"negative weight", {"-w", "weighted", "-e", "admissible", "-a", "1.5", "-g", "0", bad}, kBanner,
       "Invalid weight -0.5 of the attack (b, a): the weighted semiring needs weights from 0 to 3.40282e+38\n", 255},
      {"a crisp run ignores the weights", {"-q", "-e", "admissible", bad}, "\"\"\n\"a\"\n\"b\"\n" + count(3), "", 0},
      {"fuzzy alpha above 1 is legal", {"-q", "-w", "fuzzy", "-e", "admissible", "-a", "1.5", "-g", "0", fuzzyAf},
       count(0), "", 0},
  });
}

TEST(Routines, ThreadsStatisticsAndPreferredByStable) {
  // Follows the header and is dropped by -q. It repeats the number asked for, even 100000,
  // whatever the machine offers.
  const std::string parallel = "Parallel search, threads count = 4\n";
  // kStatistics starts with a line end, so it joins a count or an answer without a separator.
  // Preferred by stable with -S expects it twice: once for the grounded search, before the first
  // extension, and once after the count. In the cycle that route finds no stable extension and
  // must still report the empty preferred one.
  checkCases({
      {"parallel enumeration", {"-e", "stable", "-t", "4", chain},
       kBanner + getting("stable") + parallel + "\"a c\"\n" + count(1), "", 0},
      {"parallel branch and bound", {"-e", "preferred", "-t", "4", mutual},
       kBanner + getting("preferred") + parallel + "\"a\"\n\"b\"\n" + count(2), "", 0},
      {"parallel acceptance", {"-e", "stable", "-t", "4", "-c", "a", chain},
       kBanner + credulous("stable", "a") + parallel + "YES\n", "", 0},
      {"parallel ideal", {"-e", "ideal", "--threads", "4", mutual},
       kBanner + getting("ideal") + parallel + "\"\"\n" + count(1), "", 0},
      {"parallel grounded", {"-e", "grounded", "-t", "4", chain},
       kBanner + getting("grounded") + parallel + "\"a c\"\n" + count(1), "", 0},
      {"parallel, quiet", {"-q", "-e", "stable", "-t", "4", mutual}, "\"a\"\n\"b\"\n" + count(2), "", 0},
      {"more threads than the machine has", {"-e", "complete", "-t", "100000", chain},
       kBanner + getting("complete") + "Parallel search, threads count = 100000\n" + "\"a c\"\n" + count(1), "", 0},
      {"statistics after the count", {"-e", "stable", "-S", chain},
       kBanner + getting("stable") + "\"a c\"\n" + count(1) + kStatistics, "", 0},
      {"statistics after the answer", {"-e", "admissible", "--stat", "-c", "a", chain},
       kBanner + credulous("admissible", "a") + "YES\n" + kStatistics, "", 0},
      {"statistics after an answer by enumeration", {"-q", "-e", "semistable", "-S", "-s", "a", chain},
       "YES\n" + kStatistics, "", 0},
      {"statistics of grounded", {"-q", "-e", "grounded", "-S", chain}, "\"a c\"\n" + count(1) + kStatistics, "", 0},
      {"preferred by stable", {"-e", "preferred", "-b", mutual},
       kPrefByStbNote + kBanner + getting("preferred") + "\"a\"\n\"b\"\n" + count(2), "", 0},
      {"preferred by stable, no stable extension", {"-e", "preferred", "-b", cycle3},
       kPrefByStbNote + kBanner + getting("preferred") + "\"\"\n" + count(1), "", 0},
      {"preferred by stable, probo, one requested", {"-e", "preferred", "-b", "-p", "-n", "1", chain},
       kPrefByStbNote + kBanner + getting("preferred") + "[a,c]" + count(1), "", 0},
      {"preferred by stable, percentages", {"-q", "-e", "preferred", "-b", "-P", mutual},
       kPrefByStbNote + "a = 50.00%\nb = 50.00%\n" + count(2), "", 0},
      {"preferred by stable, statistics of grounded then of the last search", {"-e", "preferred", "-b", "-S", chain},
       kPrefByStbNote + kBanner + getting("preferred") + kStatistics + "\"a c\"\n" + count(1) + kStatistics, "", 0},
      {"preferred by stable ignored for a question", {"-e", "preferred", "-b", "-c", "a", chain},
       kPrefByStbNote + kBanner + credulous("Preferred", "a") + "YES\n", "", 0},
      {"preferred by stable, parallel", {"-q", "-e", "preferred", "-b", "-t", "4", mutual},
       kPrefByStbNote + "\"a\"\n\"b\"\n" + count(2), "", 0},
  });
}

}  // namespace
