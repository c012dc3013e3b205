// One question through the embedding engine, for whole-process timings
// against the command line's run of the same question:
//
//   velmora2_facade_query FILE all SEMANTICS     (velmora2 -q -e SEMANTICS FILE)
//   velmora2_facade_query FILE one SEMANTICS     (velmora2 -q -n 1 -e SEMANTICS FILE)
//   velmora2_facade_query FILE credulous SEMANTICS ARG   (velmora2 -q -e SEMANTICS -c ARG FILE)
//
// Prints the number of extensions found, or the answer.
#include <embedding/AFEngine.hpp>

#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
  const std::map<std::string, int> codes = {
      {"conflictfree", AF::EXT_CONFLICTFREE}, {"admissible", AF::EXT_ADMISSIBLE}, {"complete", AF::EXT_COMPLETE},
      {"stable", AF::EXT_STABLE},             {"grounded", AF::EXT_GROUNDED},     {"preferred", AF::EXT_PREFERRED},
      {"semistable", AF::EXT_SEMISTABLE},     {"stage", AF::EXT_STAGE},           {"ideal", AF::EXT_IDEAL},
      {"eager", AF::EXT_EAGER}};
  if (argc < 4 || codes.count(argv[3]) == 0) {
    std::cerr << "usage: velmora2_facade_query FILE all|one|credulous SEMANTICS [ARG]" << std::endl;
    return 2;
  }
  const std::string kind = argv[2];
  const int code = codes.at(argv[3]);
  AF::AFEngine engine;
  if (!engine.load(argv[1], AF::SEMIRING_DUNG)) return 1;
  if (kind == "credulous" && argc == 5) {
    std::cout << engine.acceptance(code, AF::TASK_CREDULOUS, argv[4]) << std::endl;
    return 0;
  }
  AF::ExtensionSet* found = kind == "one" ? engine.oneExtension(code) : engine.allExtensions(code);
  std::cout << (found == nullptr ? 0 : found->size()) << std::endl;
  engine.freeResults(found);
  return 0;
}
