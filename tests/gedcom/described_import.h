// A GEDCOM text imported, with the descriptions of its individuals and
// marriages kept beside the import, for the tests that look at them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dbwriter/database_spec.h"
#include "gedcom/gedcom_import.h"

namespace kinreach::gedcom {

struct DescribedImport : GedcomImport {
  dbwriter::DatabaseSpec described;
};

inline DescribedImport Imported(const std::string& gedcom) {
  DescribedImport imported;
  std::string error;
  EXPECT_TRUE(ImportGedcom(gedcom, imported, error, &imported.described)) << error;
  return imported;
}

}  // namespace kinreach::gedcom
