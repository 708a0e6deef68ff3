// kinreach_tight_count FOLDER RIN: the tight count of bench/tight_count.h
// once, in a process of its own, on the database in FOLDER (its list files
// made there and removed), as the real program counts once: prints the
// CPU milliseconds (user and system) from the pedigree read to the last
// list file removed.
// bench/count_in_program.sh holds the program's count against it.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "ancestry/record_pedigree.h"
#include "bench/tight_count.h"
#include "driver/database_failure.h"
#include "paf/individual_file.h"
#include "platform/dos_names.h"

namespace {

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kinreach;
  if (argc != 3) {
    std::cerr << "usage: kinreach_tight_count FOLDER RIN\n";
    return 2;
  }
  const std::string folder = argv[1];
  const paf::Rin start = std::stoi(argv[2]);
  platform::SetStartFolder(folder);
  paf::Database database("A:", driver::StopOnDatabaseFailure);
  const paf::Rin highestRin = paf::ReadHighestRin(database);
  ancestry::RecordPedigree pedigree(database, highestRin, start);  // read before the key, as the program does
  const double begun = CpuMilliseconds();
  const int listCount = bench::TightCount(pedigree, start, folder);
  for (int listNumber = 1; listNumber <= listCount; ++listNumber) {
    unlink(bench::TightListPath(folder, listNumber).c_str());
  }
  const double ended = CpuMilliseconds();
  if (listCount < 0) {
    std::cerr << "kinreach_tight_count: a list file failed\n";
    return 1;
  }
  std::printf("%.3f\n", ended - begun);
  return 0;
}
