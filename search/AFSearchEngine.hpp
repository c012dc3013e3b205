// The search driver: runs one question of the settings on one framework.
#pragma once

#include <gecode/search.hh>

#include <set>
#include <string>
#include <vector>

#include "framework/DLFile.hpp"
#include "framework/ExtensionRecord.hpp"
#include "framework/Settings.hpp"
#include "search/Routes.hpp"

namespace AF {

class Extension;
class Grounded;
class Preferred;

enum SearchStatus { SEARCH_OK = 0, SEARCH_NO_SETTINGS = 1, SEARCH_UNKNOWN_ARGUMENT = 2, SEARCH_INVALID_CODE = 3 };

class AFSearchEngine {
 public:
  AFSearchEngine(DLFile* framework, Settings* settings);
  explicit AFSearchEngine(DLFile* framework);
  virtual ~AFSearchEngine();

  void solve();
  long getStatus() const { return status; }
  // The answer of the last acceptance question, and the result set of the
  // last run that collected one (owned by whoever takes it).
  const std::string& getAnswer() const { return answer; }
  ExtensionSet* getResults() const { return results; }

  // Host entry points (HostEntryPoints.cpp): one question per call, run on a
  // copy of the given settings (the defaults when null) that carries the
  // code, task and semiring of the call. A returned set belongs to the caller.
  // The crisp forms run under DUNG.
  ExtensionSet* allExtensions(int code, Settings* s);
  ExtensionSet* oneExtension(int code, Settings* s);
  ExtensionSet* nonEmpty(int code, Settings* s);
  ExtensionSet* allExtensions(int semiring, int code, Settings* s, double alpha, double gamma);
  ExtensionSet* oneExtension(int semiring, int code, Settings* s, double alpha, double gamma);
  ExtensionSet* nonEmpty(int semiring, int code, Settings* s, double alpha, double gamma);
  ExtensionSet* nonEmptyExtension(int code, Settings* s);
  ExtensionSet* nonEmptyExtension(int semiring, int code, Settings* s, double alpha, double gamma);
  std::string acceptance(int code, int task, const std::string& argument, Settings* s);
  std::string acceptance(int semiring, int code, int task, const std::string& argument, Settings* s, double alpha,
                         double gamma);
  bool isExtensionByEnumeration(const std::vector<std::string>* names, int code, Settings* s);
  bool isExtensionByEnumeration(const std::vector<std::string>* names, int semiring, int code, Settings* s,
                                double alpha, double gamma);
  bool isExtensionByCheck(std::vector<std::string>* names, int code, Settings* s);
  bool isExtensionByCheck(std::vector<std::string>* names, int semiring, int code, Settings* s, double alpha,
                          double gamma);
  bool containsExtension(std::vector<std::string>* names, int code, Settings* s);
  bool containsExtension(std::vector<std::string>* names, int semiring, int code, Settings* s, double alpha,
                         double gamma);
  // Whether some record of the set holds exactly the named arguments; a name
  // the framework lacks matches no record.
  bool matchesAnExtension(const std::vector<std::string>* names, const ExtensionSet* set) const;

  void setThreads(Settings* s);
  // The search options for one thread.
  Gecode::Search::Options sequentialOptions() const;
  ExtensionSet* collect(Extension* model);
  void deleteRecords(ExtensionSet* set);
  void deleteResults(ExtensionSet* set);
  void deleteSpace(Extension* model);

  void announce(int task, const std::string& name);
  // Prints the header of the question (unless quiet), then refuses the
  // settings that no search of it could take.
  void announce(int task, const std::string& name, std::string& argument);
  void printCount(long count);
  void argumentNotFound(const std::string& argument);
  // Prints the answer to a question in the model's layout and keeps it.
  void decide(Extension* model, const std::string& decision);
  // Prints the answer to a question answered without a model, and keeps it.
  void decide(const std::string& decision);

  template <template <class> class Engine, class Model>
  void enumerate(Model* model);
  template <class Engine>
  void printStatistics(Engine& engine);
  void printSearchStatistics(const Gecode::Search::Statistics& stat);
  template <class Model>
  void acceptanceByConstraint(Model* model);
  template <class Model>
  void acceptanceByConstraint(Model* model, const std::string& name);
  template <class Model>
  void acceptanceByEnumeration(Model* model);
  // A question on one argument answered by the clause searches.
  void acceptanceByClauses(const QuestionRoute& route);
  void preferredByStable(Preferred* model);
  void grounded(Grounded* model);
  template <class Outer, class Second>
  void idealLike(Outer* outer, Second* second);

 private:
  template <class Model>
  Model* create(Settings* s);
  void printHeader(int task, const std::string& name, std::string& argument);

  // The frame of the host entry points: the copy of the settings for one
  // question, and its run with the driver's settings pointed at it.
  Settings querySettings(const Settings* given, int code, int task, int semiring) const;
  Settings querySettings(const Settings* given, int code, int task, int semiring, double alpha, double gamma) const;
  void runQuery(Settings& query);
  ExtensionSet* resultsOf(Settings query);
  bool verify(Settings query, std::vector<std::string>* names, bool exactCount);

  // The semantics searched depth-first: acceptance by constraint, or enumeration.
  template <class Model>
  void depthFirst(Model* model, bool acceptance);
  // The semantics searched by branch and bound: acceptance by enumeration,
  // or enumeration.
  template <class Model>
  void branchAndBound(Model* model, bool acceptance);
  template <class Second, class Outer>
  void idealLikeWith(Outer* outer, int secondCode);
  // Where the framework has few preferred extensions: the arguments every
  // semi-stable extension holds, from those, into common; false where the
  // preferred extensions are too many to list first.
  bool semiStableCommonByPreferred(std::set<int>& common);

  int numArgs;
  Extension* space;
  DLFile* framework;
  Gecode::Search::Options* options;
  std::string answer;
  ExtensionSet* results;
  long status;
  Settings* settings;
};

}  // namespace AF
