// The pieces of DOS names that the file services share: splitting a name
// into its folder and its last part, DOS wildcard patterns, and looking up
// folder entries without regard to letter case. Names here are UTF-8, as on
// disk, unless they are called DOS names (code page 437).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kinreach::platform {

// The folder that drive letters and relative names start from; the current
// directory unless set (tests set it).
void SetStartFolder(std::string linuxFolder);
const std::string& StartFolder();

// The Linux path a DOS name stands for. Existing folders and files are found
// whatever their letter case; a part that does not exist keeps the spelling
// given.
std::string LinuxPath(std::string_view dosName);

// A DOS name cut before its last part: "C:\PAF\KR0*.LST" gives the folder
// "C:\PAF\" and the name "KR0*.LST"; "A:KR01.LST" gives "A:" and "KR01.LST".
struct DosFolderAndName {
  std::string_view folder;
  std::string_view name;
};
DosFolderAndName SplitLastPart(std::string_view dosName);

// True when the name holds "*" or "?".
bool HasWildcards(std::string_view pattern);

// DOS wildcard matching on a file name: both are cut at their last dot into
// name and extension, and each part is matched on its own; "*" matches the
// rest of its part, "?" one character. Letter case does not count.
bool MatchesDosPattern(std::string_view fileName, std::string_view pattern);

// True when the two names are equal once ASCII letters are folded.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Calls `visit` with the name of every entry of a Linux folder, "." and ".."
// left out. False when the folder cannot be read.
bool ForEachEntry(const std::string& linuxFolder, const std::function<void(const std::string&)>& visit);

// A Linux folder and a name in it, joined with one "/".
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace kinreach::platform
