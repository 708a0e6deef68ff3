#include "tools/tool_program.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace kinreach::tools {

int Fail(std::string_view program, std::string_view message) {
  std::cerr << program << ": " << message << '\n';
  return kExitFailure;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  bytes = contents.str();
  return !file.bad();
}

}  // namespace kinreach::tools
