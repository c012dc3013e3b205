// The settings of a search a test runs in-process: nothing printed, and every
// extension kept for the test to read.
#pragma once

#include <string>

#include "framework/Settings.hpp"

namespace testaf {

inline AF::Settings recordingSettings(int code, int task, int semiring, const std::string& argument = "") {
  AF::Settings s;
  s.setExtensionCode(code);
  s.setTask(task);
  s.setSemiring(semiring);
  s.setArgument(argument);
  s.setQuiet(true);
  s.setPrint(false);
  s.setPrintCount(false);
  s.setRecordExtensions(true);
  return s;
}

}  // namespace testaf
