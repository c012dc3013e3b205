// Loads a framework file and prints the answers of a few questions.
#include <embedding/AFEngine.hpp>

#include <iostream>
#include <string>
#include <vector>

// Exits with 2 on a wrong argument count, 1 when the file does not load and 0 after the last
// answer.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora2_host FILE" << std::endl;
    return 2;
  }
  AF::AFEngine engine;
  if (!engine.load(argv[1], AF::SEMIRING_DUNG)) return 1;

  AF::ExtensionSet* preferred = engine.allPreferredExtensions();
  std::cout << "preferred: ";
  engine.printResults(preferred);
  std::cout << "count: " << engine.resultCount(preferred) << std::endl;
  // Each returned set is handed back once, after its last use; the count above has to be taken
  // before this call.
  engine.freeResults(preferred);

  AF::ExtensionSet* grounded = engine.oneGroundedExtension();
  std::cout << "grounded: ";
  engine.printResults(grounded);
  engine.freeResults(grounded);

  const std::string first = engine.argName(0);
  std::cout << "credulous stable " << first << ": " << engine.credulousStable(first) << std::endl;
  std::cout << "sceptical complete " << first << ": " << engine.scepticalComplete(first) << std::endl;

  // The admissibility question takes its names through a pointer to a vector, here holding one
  // name.
  std::vector<std::string> set{first};
  std::cout << "{" << first << "} admissible: " << (engine.isAdmissibleExtension(&set) ? "yes" : "no") << std::endl;
  return 0;
}
