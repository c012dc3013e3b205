// Entry point of the command-line program: options, banner, framework, one
// run of the search driver, exit status.
#include <gecode/support/config.hpp>
#include <tclap/CmdLine.h>
#include <unistd.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "cli/CommandLine.hpp"
#include "cli/HugePages.hpp"
#include "framework/DLFile.hpp"
#include "framework/FailureHandler.hpp"
#include "framework/GradedInput.hpp"
#include "framework/OutputError.hpp"
#include "models/Extension.hpp"
#include "search/AFSearchEngine.hpp"

// Runs one question from the command line to the exit status. The options are parsed and checked
// into a Settings object, the framework file is loaded, and one search driver works on both and
// prints as it goes. Refused input comes back as a false or -1 result after a line on standard
// error, while an exception ends the process through endFailedRun. The version text must be filled
// before the options are parsed, since both the parser and the banner read it.
std::string programName = "velmora2";
std::string versionText;

namespace {

// Returns false in every case, so that a check in parseArguments can print its reason and leave in
// a single statement.
bool refuse(const std::string& message) {
  std::cerr << message << std::endl;
  return false;
}

bool isOneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

// Works in stages: declare the options, parse, trim, convert names to codes, refuse bad
// combinations, print notices, and only then write the settings. A refusal therefore leaves the
// caller's settings untouched. The order of the checks also decides which message appears when
// several things are wrong, as only the first one is reported.
bool parseArguments(int argc, char** argv, AF::Settings& settings) {
  using namespace AF;
  // The last argument adds the --help and --version switches, which the parser answers itself,
  // ending the process from inside parse.
  TCLAP::CmdLine cmd("Velmora2 by Gecode", ' ', versionText, true);
  // Declared as optional although a run needs it: a missing name then reaches the check below and
  // gets this program's own message instead of the parser's.
  TCLAP::ValueArg<std::string> semanticArg(
      "e", "semantic",
      std::string("Extension to compute (conflictfree, admissible, complete, grounded, preferred, stable, ideal") +
          ", semi-stable, eager, stage). Stage, Semi-stable, Ideal and Eager semantics are available for DUNG "
          "semiring only",
      false, "", "string");
  // The parser keeps a pointer to each added argument, so these objects have to stay alive until
  // parse has run and their values are read.
  cmd.add(semanticArg);
  // The default is a marker and not a threshold, so that later code can tell an omitted option
  // from a typed value.
  TCLAP::ValueArg<double> alphaArg(
      "a", "alpha", "Alpha (for fuzzy and weighted semiring type only. Default: 1 for fuzzy semiring and 0 for weighted one)",
      false, THRESHOLD_NOT_GIVEN, "double");
  cmd.add(alphaArg);
  TCLAP::ValueArg<double> gammaArg(
      "g", "gamma", "Gamma (for fuzzy and weighted semiring type only. Default: 1 for fuzzy semiring and 0 for weighted one)",
      false, THRESHOLD_NOT_GIVEN, "double");
  cmd.add(gammaArg);
  TCLAP::ValueArg<std::string> credulousArg("c", "credulous", "test an argument for credulous acceptance", false, "",
                                            "string");
  cmd.add(credulousArg);
  TCLAP::ValueArg<std::string> scepticalArg("s", "sceptical", "test an argument for sceptical acceptance", false, "",
                                            "string");
  cmd.add(scepticalArg);
  TCLAP::ValueArg<long> requestedArg("n", "RequestedSolutions", "Request n solutions only (default all solutions)",
                                     false, ALL_SOLUTIONS, "long");
  cmd.add(requestedArg);
  TCLAP::UnlabeledValueArg<std::string> fileArg("dlfile", "Input File (Aspartix format)", false, "", "string");
  cmd.add(fileArg);
  TCLAP::SwitchArg statArg(
      "S", "stat", "Request statistics (Conflictfree, admissible, complete, grounded, and stable only. Default no)",
      false);
  cmd.add(statArg);
  TCLAP::SwitchArg proboArg("p", "probo", "Request probo output (default no)", false);
  cmd.add(proboArg);
  TCLAP::SwitchArg percentArg(
      "P", "percent",
      "Suppress normal output. Instead print percentage of occurrences of each arg in the requested extensions "
      "(default no)",
      false);
  cmd.add(percentArg);
  TCLAP::SwitchArg quietArg("q", "quiet", "Suppress some verbose output (default no)", false);
  cmd.add(quietArg);
  TCLAP::ValueArg<std::string> semiringArg("w", "semiring", "Semiring type (dung, fuzzy, weighted. Default dung)",
                                           false, "dung", "string");
  cmd.add(semiringArg);
  TCLAP::ValueArg<std::string> varHeurArg(
      "V", "varheur",
      "Variable branching Heuristic (afc_max,afc_min,action_max,action_min,chb_max,chb_min,degree_min,degree_max,"
      "random. Default afc_max)",
      false, "afc_max", "string");
  cmd.add(varHeurArg);
  // An empty default stands for not given, which is kept apart from an explicit val_max: both are
  // accepted for the semantics that demand val_max.
  TCLAP::ValueArg<std::string> valHeurArg(
      "v", "valheur",
      std::string("Value branching Heuristic (val_max, val_min, random). For the following semantics val_max is "
                  "mandatory: ") +
          "preferred, eager, ideal, semistable, stage for DUNG semiring; preferred, stable for Weighted and Fuzzy "
          "semirings",
      false, "", "string");
  cmd.add(valHeurArg);
  TCLAP::ValueArg<double> factorArg(
      "f", "factor",
      "Heuristic Parameter (e.g.: decay factor for AFC. For AFC and Action heuristics only. Default 0.99)", false,
      FACTOR_NOT_GIVEN, "double");
  cmd.add(factorArg);
  TCLAP::ValueArg<int> threadsArg("t", "threads", "Number of requested Threads. Default 1", false, 1, "int");
  cmd.add(threadsArg);
  TCLAP::SwitchArg prefByStbArg("b", "prefbystb", "Get Preferred extensions by before getting stable", false);
  cmd.add(prefByStbArg);

  cmd.parse(argc, argv);

  std::string semantic = semanticArg.getValue();
  std::string fileName = fileArg.getValue();
  const double alpha = alphaArg.getValue();
  const double gamma = gammaArg.getValue();
  std::string credulous = credulousArg.getValue();
  std::string sceptical = scepticalArg.getValue();
  const long requested = requestedArg.getValue();
  const bool stat = statArg.getValue();
  const bool probo = proboArg.getValue();
  const bool percent = percentArg.getValue();
  const bool quiet = quietArg.getValue();
  std::string semiringName = semiringArg.getValue();
  const std::string varHeurName = varHeurArg.getValue();
  const std::string valHeurName = valHeurArg.getValue();
  const double factor = factorArg.getValue();
  int threads = threadsArg.getValue();
  const bool prefByStb = prefByStbArg.getValue();

  // Trimming comes before the conversions and the emptiness tests, because names are matched
  // exactly and a name made of blanks has to count as absent.
  Globals::trim(semantic);
  Globals::trim(fileName);
  Globals::trim(credulous);
  Globals::trim(sceptical);
  Globals::trim(semiringName);

  const int semiring = semiringCode(semiringName);
  const int varHeuristic = varHeuristicCode(varHeurName);
  // The empty name is handled here, since valHeuristicCode would report it as unknown and the run
  // would be refused.
  const int valHeuristic = valHeurName.empty() ? VAL_NOT_GIVEN : valHeuristicCode(valHeurName);
  // Zero and negative requests fall back to one thread: -t 0 and -t -4 both run as -t 1.
  if (threads < 1) threads = 1;

  if (fileName.empty()) return refuse("No input file name provided (--help for more info)");
  if (semantic.empty()) return refuse("No semantic name provided (--help for more info)");
  // Has to precede semanticCode, which treats every semiring other than Dung as graded and would
  // give an invalid one a graded code.
  if (semiring == SEMIRING_INVALID) return refuse("Invalid semiring (--help for more info)");
  const int code = semanticCode(semantic, semiring);
  // No message is added, because semanticCode has already written the reason.
  if (code == EXT_NONE) return false;
  if (varHeuristic == VAR_UNKNOWN) return refuse("Invalid variable branching heuristic (--help for more info)");
  if (valHeuristic == VAL_UNKNOWN) return refuse("Invalid value branching heuristic (--help for more info)");
  // These semantics accept val_max or no choice at all. For example, -e preferred -v val_min is
  // refused, and so is -v random. Stable is restricted only in its graded form: under the Dung
  // semiring EXT_STABLE is not in the list, so val_min passes.
  if (valHeuristic != VAL_MAX && valHeuristic != VAL_NOT_GIVEN &&
      isOneOf(code, {EXT_ALPHA_PREFERRED, EXT_IDEAL, EXT_EAGER, EXT_PREFERRED, EXT_STAGE, EXT_SEMISTABLE,
                     EXT_ALPHA_STABLE}))
    return refuse(valHeurName + " heuristic is not available for " + semantic + " semantic (--help for more info)");
  // Crisp semantics skip this check, so a threshold typed for them is never refused, only reported
  // as ignored below. An empty text from thresholdRefusal means the value is acceptable.
  if (Extension::isAlpha(code)) {
    for (const auto& threshold : {std::make_pair("alpha", alpha), std::make_pair("gamma", gamma)}) {
      const std::string bad = thresholdRefusal(threshold.first, threshold.second);
      if (!bad.empty()) return refuse(bad);
    }
  }

  // From here on most messages are notices and the run continues. They go to standard error, which
  // keeps them out of the results on standard output.
  if (!quiet) {
    if (Extension::isAlpha(code)) {
      if (alpha == THRESHOLD_NOT_GIVEN) std::cerr << "Assuming default value for alpha (--help for more info)" << std::endl;
      if (gamma == THRESHOLD_NOT_GIVEN) std::cerr << "Assuming default value for gamma (--help for more info)" << std::endl;
    } else {
      if (alpha != THRESHOLD_NOT_GIVEN)
        std::cerr << "Ignoring Alpha argument (a crisp semantic has been selected....)" << std::endl;
      if (gamma != THRESHOLD_NOT_GIVEN)
        std::cerr << "Ignoring Gamma argument (a crisp semantic has been selected....)" << std::endl;
    }
  }
  // This notice does not depend on the quiet flag, unlike the threshold notices above.
  if (factor != FACTOR_NOT_GIVEN && !isOneOf(varHeuristic, {VAR_AFC_MAX, VAR_AFC_MIN, VAR_ACTION_MAX, VAR_ACTION_MIN})) {
    std::cerr << "Heuristic parameter specification is available for AFC and Action heuristics only (--help for more "
                 "info)"
              << std::endl;
    std::cerr << "Ignoring " << factor << " ..." << std::endl;
  }
  // The settings hold one argument and one task, so two queries cannot be carried in the same run.
  if (!credulous.empty() && !sceptical.empty())
    return refuse("You can't select both credulous and skeptical arguments (--help for more info)");
  if (!quiet && (!credulous.empty() || !sceptical.empty()) && requested != ALL_SOLUTIONS)
    std::cerr << "Ignoring -n argument ......." << std::endl;
  // Kept as a separate flag because an unsupported semantics drops the request instead of refusing
  // the run. Ideal, eager and all graded codes end with false here; under -q that happens without
  // a word.
  bool statistics = stat;
  if (stat && !isOneOf(code, {EXT_STABLE, EXT_ADMISSIBLE, EXT_COMPLETE, EXT_CONFLICTFREE, EXT_PREFERRED, EXT_STAGE,
                              EXT_SEMISTABLE, EXT_GROUNDED})) {
    statistics = false;
    if (!quiet)
      std::cerr << "Statistics are available for DUNG only and for the following semantics: conflictfree, "
                   "admissible, complete, grounded, preferred, stable, semistable, stage semantics only, ignoring "
                   "--stat argument ......."
                << std::endl;
  }
  if (!quiet && probo && percent)
    std::cerr << "Percentage of args occurrences requested, ignoring --probo argument ......." << std::endl;
  if (prefByStb) {
    std::cout << "Preferred by Stable is available only for DUNG, enumeration and Preferred semantic...." << std::endl
              << std::flush;
    checkOutput();
  }

  settings.setAlpha(alpha);
  settings.setGamma(gamma);
  settings.setExtensionCode(code);
  settings.setFileName(fileName);
  settings.setRequestedSolutions(requested);
  settings.setStat(statistics);
  settings.setProbo(probo);
  settings.setPercent(percent);
  settings.setQuiet(quiet);
  settings.setSemiring(semiring);
  settings.setVarHeuristic(varHeuristic);
  settings.setValHeuristic(valHeuristic);
  settings.setFactor(factor);
  settings.setThreads(threads);
  settings.setPrefByStb(prefByStb);
  // A named argument selects the task, and with neither option the run enumerates. The check above
  // guarantees that at most one of the two names is filled, so the order of the branches does not
  // matter.
  if (!credulous.empty()) {
    settings.setArgument(credulous);
    settings.setTask(TASK_CREDULOUS);
  } else if (!sceptical.empty()) {
    settings.setArgument(sceptical);
    settings.setTask(TASK_SCEPTICAL);
  } else {
    settings.setTask(TASK_ENUMERATE);
  }
  return true;
}

namespace {

void printBanner() {
  // The line is flushed before the check, so a write that failed has already marked the stream
  // when checkOutput runs.
  std::cout << programName << " " << versionText << std::endl;
  AF::checkOutput();
}

// One run of the process; the result is its exit status.
int run(int argc, char** argv) {
  AF::Settings settings;
  // After a refusal the banner is printed even if -q was typed, since the settings have not been
  // filled at that point. The -1 reaches the shell as status 255.
  if (!parseArguments(argc, argv, settings)) {
    printBanner();
    return -1;
  }
  if (!settings.getQuiet()) printBanner();
  const std::string fileName = settings.getFileName();
  // Owned by this function and lent to the driver, so each way out deletes the driver first and
  // the framework after it.
  AF::DLFile* framework = new AF::DLFile(fileName, settings.getSemiring());
  int result = 0;
  // Crisp runs ignore the weights.
  const std::string badWeight = framework->isLoaded() && AF::Extension::isAlpha(settings.getExtensionCode())
                                    ? AF::weightRefusal(*framework, settings.getSemiring())
                                    : "";
  if (!badWeight.empty()) {
    std::cerr << badWeight << std::endl;
    result = -1;
  } else if (framework->isLoaded()) {
    // The settings object is a local that outlives the driver, which gets its address; these
    // output choices must be made before the driver is built and run.
    settings.setRecordExtensions(false);
    settings.setPrint(true);
    settings.setPrintCount(true);
    AF::AFSearchEngine* driver = new AF::AFSearchEngine(framework, &settings);
    try {
      driver->solve();
    } catch (...) {
      // The result set is released through the driver, so this has to come before the driver's
      // deletion. The exception then travels on to main, which turns it into a message and an exit
      // status.
      driver->deleteResults(driver->getResults());
      delete driver;
      delete framework;
      throw;
    }
    // An unknown queried argument or an invalid code is a failed run.
    if (driver->getStatus() != AF::SEARCH_OK) result = -1;
    // The last run's result set belongs to whoever takes it: here, nobody.
    driver->deleteResults(driver->getResults());
    delete driver;
  } else {
    result = -1;
  }
  delete framework;
  return result;
}

// Ends a run that an exception cut short, once its message is written. It
// leaves without the destructors of static objects: memory that ran out
// inside the constraint library can leave one of the library's own locks
// held, and the library's static destructors abort on such a lock. Several
// threads can fail at once: the first one writes its message, in one piece,
// and ends the process; the others wait for that.
[[noreturn]] void endFailedRun(std::exception_ptr failure) {
  // The exchange returns the previous value: the first thread sees false and goes on, and later
  // ones see true. They wait in a loop because pause returns whenever a signal handler has run.
  static std::atomic<bool> ending{false};
  if (ending.exchange(true))
    while (true) pause();
  std::string message;
  try {
    // Throwing the stored exception again recovers its type. The first matching clause wins, so
    // the specific types stand before std::exception. An OutputError is shown with its bare text,
    // the others with a prefix.
    std::rethrow_exception(failure);
  } catch (const AF::OutputError& e) {
    message = e.what();
  } catch (Gecode::Exception& e) {
    message = std::string("Exception: ") + e.what();
  } catch (std::exception& e) {
    message = "Exception: " + AF::Globals::exceptionText(e);
  } catch (...) {
    message = "Exception: unknown";
  }
  message += '\n';
  std::cerr << message << std::flush;
  // Needed because _Exit flushes no streams: results still in the buffer would be lost without it.
  std::cout.flush();
  std::_Exit(255);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the options and the framework allocate anything, so that their memory already
  // comes from the prepared heap.
  AF::preferHugePages();
  // A failure the library cannot unwind from ends the run where it happens.
  AF::failureHandler = endFailedRun;
  versionText = "1.2 (Nov 8th, 2018 - Build 10) - Built with Gecode ";
  versionText += GECODE_VERSION;
  versionText += " (https://www.gecode.org)";
  // Catches what unwinds normally out of run, while failureHandler serves failures that cannot get
  // this far. Both paths end in the same function, so the message format and the status 255 are
  // the same.
  try {
    return run(argc, argv);
  } catch (...) {
    endFailedRun(std::current_exception());
  }
}
