/*
 * Reports a failure on standard error and gives the matching exit status.
 */
#include "programs/common/tool_program.h"

#include <iostream>

namespace kinreach::programs {

int Fail(std::string_view program, std::string_view message) {
  std::cerr << program << ": " << message << '\n';
  return kExitFailure;
}

}  // namespace kinreach::programs
