// kinreach_count_databases FOLDER: writes the databases the count benchmark
// counts into FOLDER/royal and FOLDER/doubling23, so that the real program
// can be timed and measured on them (bench/count_in_program.sh), and
// prints the royal pedigree's worst start.
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/royal_pedigree.h"
#include "dbwriter/database_writer.h"
#include "driver/database_failure.h"
#include "paf/database.h"
#include "paf/individual_file.h"
#include "platform/dos_names.h"
#include "tests/support/pedigrees.h"

namespace {

using namespace kinreach;

bool Write(const dbwriter::DatabaseSpec& db, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::string error;
  if (dbwriter::WriteDatabase(db, folder, error)) return true;
  std::cerr << "kinreach_count_databases: " << folder << ": " << error << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kinreach_count_databases FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const dbwriter::DatabaseSpec royal = bench::RoyalCountPedigree();
  if (!Write(royal, folder + "/royal") || !Write(test_support::DoublingPedigree(24), folder + "/doubling23")) return 1;
  platform::SetStartFolder(folder + "/royal");
  paf::Database database("A:", driver::StopOnDatabaseFailure);
  std::cout << "royal worst start: RIN " << bench::WorstStart(royal, database, paf::ReadHighestRin(database)) << "\n";
  return 0;
}
