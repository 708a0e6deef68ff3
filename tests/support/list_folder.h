// Test support: a database's own folder taken for the list files of a
// count, as the driver takes it when the count starts.
#pragma once

#include <string>

#include "driver/list_files.h"
#include "paf/database.h"

namespace kinreach::test_support {

// The folder is held until this goes; taking it fails only when another
// count holds it, which `Taken` tells.
class DatabaseListFolder : public driver::ListFolder {
 public:
  explicit DatabaseListFolder(const paf::Database& database) {
    std::string error;
    taken_ = Take(database.Directory(), false, error) == Taken::Yes;
  }
  bool Taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace kinreach::test_support
