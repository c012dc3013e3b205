// A generated framework read back through an .apx file, as the command line
// reads its input.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/DLFile.hpp"

namespace testaf {

// The framework af (any kind with a writeApx) under semiring; null where the
// file cannot be written, or read back with every argument. tag names the
// file in the test's temporary directory.
template <class AnyFramework>
std::unique_ptr<AF::DLFile> loadThroughFile(const AnyFramework& af, const std::string& tag, int semiring = 0) {
  const std::string path = ::testing::TempDir() + "velmora2_" + tag + "_" + std::to_string(getpid()) + ".apx";
  if (!writeApx(af, path)) return nullptr;
  auto f = std::make_unique<AF::DLFile>(path, semiring);
  std::remove(path.c_str());
  if (!f->isLoaded() || f->getNumArgs() != af.numArgs) return nullptr;
  return f;
}

// Calls check(framework, its file, reported) for each of the frameworks, read
// back through a file, until maxReported faults are reported.
template <class AnyFramework, class Check>
void forEachLoaded(const std::vector<AnyFramework>& all, const std::string& tag, int maxReported, Check check) {
  int reported = 0;
  for (const AnyFramework& af : all) {
    if (reported >= maxReported) break;
    const std::unique_ptr<AF::DLFile> f = loadThroughFile(af, tag);
    ASSERT_NE(f, nullptr) << "cannot load framework " << describe(af);
    check(af, *f, reported);
  }
}

}  // namespace testaf
