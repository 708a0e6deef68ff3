#include "driver/gedcom_database.h"

#include <utility>

#include "gedcom/gedcom_import.h"
#include "gedcom/gedcom_numbers.h"
#include "programs/common/database_argument.h"
#include "programs/common/gedcom_file.h"

namespace kinreach::driver {
namespace {

std::string Counted(std::size_t count, std::string_view one, std::string_view more) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

std::vector<std::string> Summary(const gedcom::GedcomImport& imported) {
  std::vector<std::string> lines{std::string(gedcom::RinRuleLine(imported.rinRule))};
  for (std::string& loss : imported.losses.Lines()) lines.push_back(std::move(loss));
  lines.push_back("read " + Counted(imported.database.individuals.size(), "individual", "individuals") + " and " +
                  Counted(imported.database.marriages.size(), "marriage", "marriages") + " into memory");
  return lines;
}

}  // namespace

bool IsGedcomLocation(std::string_view location) { return programs::IsGedcomPath(std::string(location)); }

bool OpenGedcomDatabase(const std::string& linuxPath, std::string dosDirectory, GedcomDatabase& opened,
                        std::string& error) {
  gedcom::GedcomImport imported;
  paf::DatabaseBytes files;
  if (!programs::ReadGedcomFile(linuxPath, imported, files, error)) return false;
  opened.summary = Summary(imported);
  opened.database.emplace(std::move(dosDirectory), std::move(files));
  return true;
}

}  // namespace kinreach::driver
