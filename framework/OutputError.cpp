#include "framework/OutputError.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace AF {

void checkOutput() {
  if (std::cout.good() && !std::ferror(stdout)) return;
  // The failed write of the flush just made has left its reason here.
  const int error = errno;
  std::string reason = "Error writing to standard output";
  if (error != 0) reason += std::string(": ") + std::strerror(error);
  throw OutputError(reason);
}

}  // namespace AF
