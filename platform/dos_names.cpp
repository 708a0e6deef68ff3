// Names to Linux paths: the two kinds of name, the start folder, the home
// folder, the drive prefix, and the folder-by-folder lookup that ignores
// letter case.
#include "platform/dos_names.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"
#include "platform/letter_case.h"
#include "platform/utf8_sequence.h"
#include "platform/utf8_to_cp437.h"

namespace kinreach::platform {
namespace {

constexpr char kDosSeparator = '\\';
constexpr char kLinuxSeparator = '/';

bool IsSeparator(char c) { return c == kDosSeparator || c == kLinuxSeparator; }

bool StartsWithDrive(std::string_view name) { return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':'; }

std::string WithLinuxSeparators(std::string name) {
  for (char& c : name) {
    if (c == kDosSeparator) c = kLinuxSeparator;
  }
  return name;
}

std::string& StartFolderSetting() {
  static std::string folder;
  return folder;
}

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') return entry->pw_dir;
  return "/";
}

bool EntryExists(const std::string& linuxPath) {
  struct stat status {};
  return lstat(linuxPath.c_str(), &status) == 0;
}

// Where a (UTF-8) name starts from, and the rest of it after that start.
struct NameStart {
  std::string folder;
  std::string_view rest;
};

NameStart FindStart(std::string_view name) {
  if (!name.empty() && name[0] == '/') return {"/", name.substr(1)};
  if (name == "~" || (name.size() >= 2 && name[0] == '~' && IsSeparator(name[1]))) {
    return {HomeFolder(), name.substr(1)};
  }
  if (StartsWithDrive(name)) return {StartFolder(), name.substr(2)};
  return {StartFolder(), name};  // relative, or "\" for the root of the drive
}

std::vector<std::string_view> SplitParts(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (begin <= rest.size()) {
    std::size_t end = begin;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    if (end > begin) parts.push_back(rest.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

// The spelling on disk of `part` in `folder`: the exact spelling when it
// exists, else the first (in byte order) that differs only in letter case,
// else the spelling given.
std::string FindEntry(const std::string& folder, std::string_view part) {
  if (part == "." || part == ".." || EntryExists(JoinPath(folder, part))) return std::string(part);
  std::string found;
  ForEachEntry(folder, [&](const std::string& entry) {
    if (SameNameIgnoringCase(entry, part) && (found.empty() || entry < found)) found = entry;
  });
  return found.empty() ? std::string(part) : found;
}

bool MatchesPart(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (n >= name.size()) return false;
    if (p == '?') {
      // One character, by its lead byte's high bits: a name not in UTF-8
      // is stepped through all the same.
      n += static_cast<std::size_t>(Utf8LengthByHighBits(static_cast<std::uint8_t>(name[n])));
      continue;
    }
    if (AsciiCapital(p) != AsciiCapital(name[n])) return false;
    ++n;
  }
  return n >= name.size();
}

struct BaseAndExtension {
  std::string_view base;
  std::string_view extension;
};

BaseAndExtension SplitAtLastDot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// The spellings found for names that were not on disk as given, so that a
// file opened once per record is not looked up folder by folder each time.
// A remembered spelling is used only while it still exists and no part of
// it has come to exist in the spelling given.
class FoundSpellings {
 public:
  // The remembered path for the parts below `start`, or "" when there is
  // none that still holds.
  std::string Find(const std::string& asGiven, const std::string& start,
                   const std::vector<std::string_view>& parts) const {
    const auto found = spellings_.find(asGiven);
    if (found == spellings_.end() || found->second.size() != parts.size()) return "";
    std::string path = start;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string& onDisk = found->second[i];
      if (onDisk != parts[i] && EntryExists(JoinPath(path, parts[i]))) return "";
      path = JoinPath(path, onDisk);
    }
    return EntryExists(path) ? path : "";
  }
  void Remember(const std::string& asGiven, std::vector<std::string> onDisk) {
    if (spellings_.size() >= kMostRemembered) spellings_.clear();
    spellings_[asGiven] = std::move(onDisk);
  }

 private:
  static constexpr std::size_t kMostRemembered = 64;
  std::unordered_map<std::string, std::vector<std::string>> spellings_;
};

FoundSpellings& Spellings() {
  static FoundSpellings spellings;
  return spellings;
}

}  // namespace

bool BeginsAsLinuxPath(std::string_view name) {
  return name.starts_with(kLinuxSeparator) || name == "~" || (name.size() >= 2 && name[0] == '~' && name[1] == '/');
}

bool IsLinuxPath(std::string_view name) {
  return BeginsAsLinuxPath(name) || (!StartsWithDrive(name) && name.find(kDosSeparator) == std::string_view::npos);
}

std::string BytesOnDisk(std::string_view name) { return IsLinuxPath(name) ? std::string(name) : Cp437ToUtf8(name); }

std::string LinuxDirectory(std::string_view linuxFolder) {
  std::string directory = WithLinuxSeparators(std::string(linuxFolder));
  if (!directory.empty() && directory.back() != kLinuxSeparator) directory.push_back(kLinuxSeparator);
  return directory;
}

std::string DosDirectory(std::string_view dosFolder) {
  std::string directory(dosFolder);
  if (directory.empty() || directory.back() != kDosSeparator) directory.push_back(kDosSeparator);
  return directory;
}

bool NameFromArgument(std::string_view utf8Name, std::string& name, std::string& error) {
  if (!IsLinuxPath(utf8Name)) return Utf8ToCp437(utf8Name, name, error);
  name = utf8Name;
  return true;
}

bool DirectoryFromArgument(std::string_view utf8Folder, std::string& directory, std::string& error) {
  std::string folder;
  if (!NameFromArgument(utf8Folder, folder, error)) return false;
  directory = IsLinuxPath(folder) ? LinuxDirectory(folder) : DosDirectory(folder);
  return true;
}

std::string TypedName(std::string_view cp437Typed, std::string_view utf8Typed) {
  if (!IsLinuxPath(cp437Typed)) return std::string(cp437Typed);
  return WithLinuxSeparators(std::string(utf8Typed));
}

std::string NameOnScreen(std::string_view name) {
  return IsLinuxPath(name) ? Utf8ToCp437Shown(name) : std::string(name);
}

void SetStartFolder(std::string linuxFolder) { StartFolderSetting() = std::move(linuxFolder); }

const std::string& StartFolder() {
  std::string& folder = StartFolderSetting();
  if (folder.empty()) folder = CurrentFolder();
  return folder;
}

std::string LinuxPath(std::string_view dosName) {
  const std::string name = BytesOnDisk(dosName);
  const NameStart start = FindStart(name);
  const std::vector<std::string_view> parts = SplitParts(start.rest);

  std::string asGiven = start.folder;
  for (std::string_view part : parts) asGiven = JoinPath(asGiven, part);
  if (parts.empty() || EntryExists(asGiven)) return asGiven;
  if (std::string known = Spellings().Find(asGiven, start.folder, parts); !known.empty()) return known;

  std::string path = start.folder;
  std::vector<std::string> onDisk;
  bool missing = false;  // below a missing part nothing can be found
  for (std::string_view part : parts) {
    onDisk.push_back(missing ? std::string(part) : FindEntry(path, part));
    path = JoinPath(path, onDisk.back());
    missing = missing || !EntryExists(path);
  }
  if (!missing) Spellings().Remember(asGiven, std::move(onDisk));
  return path;
}

DosFolderAndName SplitLastPart(std::string_view dosName) {
  std::size_t cut = 0;
  if (StartsWithDrive(dosName)) cut = 2;
  for (std::size_t i = cut; i < dosName.size(); ++i) {
    if (IsSeparator(dosName[i])) cut = i + 1;
  }
  return {dosName.substr(0, cut), dosName.substr(cut)};
}

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

bool MatchesDosPattern(std::string_view fileName, std::string_view pattern) {
  const BaseAndExtension name = SplitAtLastDot(fileName);
  const BaseAndExtension wanted = SplitAtLastDot(pattern);
  return MatchesPart(name.base, wanted.base) && MatchesPart(name.extension, wanted.extension);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiCapital(a[i]) != AsciiCapital(b[i])) return false;
  }
  return true;
}

bool ForEachEntry(const std::string& linuxFolder, const std::function<void(const std::string&)>& visit) {
  DIR* folder = opendir(linuxFolder.c_str());
  if (folder == nullptr) return false;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
  closedir(folder);
  return true;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace kinreach::platform
