// The search driver: runs one question of the settings on one framework.
#pragma once

#include <gecode/search.hh>

#include <string>

#include "framework/DLFile.hpp"
#include "framework/ExtensionRecord.hpp"
#include "framework/Settings.hpp"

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

  void setThreads(Settings* s);
  ExtensionSet* collect(Extension* model);
  void deleteRecords(ExtensionSet* set);
  void deleteResults(ExtensionSet* set);
  void deleteSpace(Extension* model);

  void announce(int task, const std::string& name);
  void announce(int task, const std::string& name, std::string& argument);
  void printCount(long count);
  void argumentNotFound(const std::string& argument);

  template <template <class> class Engine, class Model>
  void enumerate(Model* model);
  template <class Engine>
  void printStatistics(Engine& engine);
  template <class Model>
  void acceptanceByConstraint(Model* model);
  template <class Model>
  void acceptanceByConstraint(Model* model, const std::string& name);
  template <class Model>
  void acceptanceByEnumeration(Model* model);
  void preferredByStable(Preferred* model);
  void grounded(Grounded* model);
  template <class Outer, class Second>
  void idealLike(Outer* outer, Second* second);

 private:
  template <class Model>
  Model* create(Settings* s);

  // The semantics searched depth-first: acceptance by constraint, or enumeration.
  template <class Model>
  void depthFirst(Model* model, bool acceptance);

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
