// The clause route of a question on one argument.
#include "framework/Settings.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/ClauseQuestions.hpp"
#include "search/ClauseStatistics.hpp"
#include "search/IdealQuestions.hpp"
#include "search/SearchRace.hpp"
#include "search/SemiStableQuestions.hpp"
#include "search/StageWitness.hpp"

namespace AF {

namespace {

// Whether the argument at index is in some (credulous) or every (sceptical)
// extension of the semantics of code.
bool accepted(const DLFile& af, int code, int task, int index, Gecode::Search::Statistics& stat) {
  const bool credulous = task == TASK_CREDULOUS;
  ClauseSolver::Counts counts;
  bool answer = false;
  switch (code) {
    case EXT_STAGE:
      // Some stage extension with it, or none without it.
      return stageExtensionExists(af, index, credulous ? 1 : 0, stat) == credulous;
    case EXT_SEMISTABLE:
      answer = credulous ? semiStableCredulous(af, index, counts) : semiStableSceptical(af, index, counts);
      break;
    case EXT_IDEAL:
      // One extension: both questions ask whether it holds the argument.
      answer = idealContains(af, index, counts);
      break;
    case EXT_EAGER:
      answer = eagerContains(af, index, counts);
      break;
    default:
      answer = clauseAccepted(af, code, task, index, counts);
      break;
  }
  stat = statisticsOf(counts);
  return answer;
}

}  // namespace

void AFSearchEngine::acceptanceByClauses(const QuestionRoute& route) {
  setThreads(settings);
  const int task = settings->getTask();
  std::string argument = settings->getArgument();
  const bool known = framework->hasArg(argument);
  if (route.headerFirst || known) announce(task, route.name, argument);
  if (!known) {
    argumentNotFound(argument);
    status = SEARCH_UNKNOWN_ARGUMENT;
    return;
  }
  Gecode::Search::Statistics stat;
  const int code = settings->getExtensionCode();
  const int index = framework->getArgIndex(argument);
  const bool yes = firstAnswer(
      settings->getThreads(), [&](Gecode::Search::Statistics& s) { return accepted(*framework, code, task, index, s); },
      stat);
  decide(yes ? "YES" : "NO");
  if (settings->getStat()) printSearchStatistics(stat);
}

}  // namespace AF
