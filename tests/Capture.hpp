// What an action writes on standard output or standard error.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testaf {

inline std::string stdoutOf(const std::function<void()>& action) {
  ::testing::internal::CaptureStdout();
  action();
  return ::testing::internal::GetCapturedStdout();
}

inline std::string stderrOf(const std::function<void()>& action) {
  ::testing::internal::CaptureStderr();
  action();
  return ::testing::internal::GetCapturedStderr();
}

}  // namespace testaf
