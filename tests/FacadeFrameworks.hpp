// Small frameworks written to files for the embedding engine's tests, with
// the names a0, a1, ... and, for the graded readings, attack weights.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RandomFrameworks.hpp"
#include "TempFile.hpp"

namespace testaf {

struct FrameworkFile {
  Framework af;
  std::unique_ptr<TempFile> file;
};

// Some of the shapes (none, a self-attack, chains, even and odd cycles, a
// self-attacker beside a mutual attack, cycles attacked from outside) and two
// random frameworks; weights in (0, 1] from a seeded generator when
// `weighted`. Each command-line run costs a process, so the list is short.
inline std::vector<FrameworkFile> facadeFrameworks(bool weighted) {
  std::vector<Framework> all;
  const std::vector<Framework> shapes = shapeFrameworks();
  for (int i : {0, 2, 4, 6, 7, 8, 12, 15, 16, 18, 19}) all.push_back(shapes[i]);
  Rng rng(0xfacade01ULL);
  for (int i = 0; i < 2; i++) all.push_back(randomFramework(rng, 5));
  std::vector<FrameworkFile> files;
  for (const Framework& af : all) {
    std::string text;
    for (int i = 0; i < af.numArgs; i++) text += "arg(" + argName(i) + ").\n";
    for (const auto& a : af.attacks) {
      text += "att(" + argName(a.first) + "," + argName(a.second) + ")";
      if (weighted) text += " :- 0." + std::to_string(1 + rng.below(9));
      text += ".\n";
    }
    files.push_back({af, std::make_unique<TempFile>(text)});
  }
  return files;
}

}  // namespace testaf
