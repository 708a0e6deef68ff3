// kinreach_tight_count FOLDER RIN: the tight count of bench/tight_count.h
// once, in a process of its own, on the database in FOLDER (its list files
// made there and removed), as the real program counts once: prints the
// CPU milliseconds from the pedigree read to the last list file written,
// then the user and the system milliseconds of them. The removal of the
// list files comes after, outside the time, as the program removes its own
// after the user's last key.
// bench/count_in_program.sh holds the program's count against it.
#include <sys/resource.h>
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

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) * 1e-3;
}

// The user and the system CPU milliseconds of the process so far.
struct CpuParts {
  double user;
  double system;
};

CpuParts CpuPartsNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {Milliseconds(usage.ru_utime), Milliseconds(usage.ru_stime)};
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
  const CpuParts partsBegun = CpuPartsNow();
  const double begun = CpuMilliseconds();
  const int listCount = bench::TightCount(pedigree, start, folder);
  const double ended = CpuMilliseconds();
  const CpuParts partsEnded = CpuPartsNow();
  for (int listNumber = 1; listNumber <= listCount; ++listNumber) {
    unlink(bench::TightListPath(folder, listNumber).c_str());
  }
  if (listCount < 0) {
    std::cerr << "kinreach_tight_count: a list file failed\n";
    return 1;
  }
  std::printf("%.3f %.3f %.3f\n", ended - begun, partsEnded.user - partsBegun.user,
              partsEnded.system - partsBegun.system);
  return 0;
}
