// The pieces of names that the file services share: the two kinds of name,
// splitting a name into its folder and its last part, DOS wildcard patterns,
// and looking up folder entries without regard to letter case.
//
// A name the program holds is one of two kinds. A Linux path is its bytes as
// on disk (UTF-8 as a rule): one that begins with "/" or "~/", or one with
// neither a drive letter nor a backslash. Any other name is a DOS name, in
// code page 437, as the screen and the keyboard have it; its letters become
// UTF-8 on disk. "\" and "/" both separate folders in either kind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kinreach::platform {

// The folder that drive letters and relative names start from; the current
// directory unless set (tests set it).
void SetStartFolder(std::string linuxFolder);
const std::string& StartFolder();

// True when the name begins as a Linux path does: "/", "~/", or "~" alone.
bool BeginsAsLinuxPath(std::string_view name);

// True when the name is a Linux path, held as its bytes on disk; false for a
// DOS name (a drive letter at its start, or a backslash), held in code page
// 437.
bool IsLinuxPath(std::string_view name);

// The name's bytes as the file system takes them: a Linux path as it is, a
// DOS name's letters in UTF-8.
std::string BytesOnDisk(std::string_view name);

// A directory to which file names are appended, from the name of a folder.
// A Linux path has its backslashes turned into "/" and ends in "/" (an empty
// one stays empty: the start folder); a DOS name ends in a backslash.
std::string LinuxDirectory(std::string_view linuxFolder);
std::string DosDirectory(std::string_view dosFolder);

// A name given on a command line (UTF-8, as given) as the program holds
// it: a Linux path as its bytes, a DOS name in code page 437. False, with
// `error` saying why, for a DOS name with a letter the code page lacks.
bool NameFromArgument(std::string_view utf8Name, std::string& name, std::string& error);
// The same for a folder, as a directory of its kind.
bool DirectoryFromArgument(std::string_view utf8Folder, std::string& directory, std::string& error);

// A name typed at a prompt, given as the screen shows it (code page 437) and
// as typed (UTF-8), as the program holds it: a DOS name in code page 437; a
// Linux path in UTF-8, its backslashes turned into "/".
std::string TypedName(std::string_view cp437Typed, std::string_view utf8Typed);

// The name as the screen (code page 437) shows it: a DOS name as it is, a
// Linux path as Utf8ToCp437Shown gives it.
std::string NameOnScreen(std::string_view name);

// The Linux path a name stands for. Existing folders and files are found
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
