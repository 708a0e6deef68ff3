/*
 * Checks how DOS file names are mapped to Linux paths and how files are found, listed, deleted,
 * read and written through them, using real folders on disk. The start folder is state of the
 * whole process: a test sets it with SetStartFolder before it uses a DOS name, and it stays until
 * the next call. Writers and readers are opened through such a name or through an exact Linux
 * path, and report failure by returning false with the system's reason or a text of their own in
 * the error string.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "platform/print_form.h"
#include "tests/support/scratch_folder.h"

namespace kinreach::platform {
namespace {

using test_support::ReadBytes;
using test_support::ScratchFolder;

TEST(LinuxPathTest, MapsDosNamesBelowTheStartFolder) {
  // The start folder and HOME outlive this test, so a test that depends on either sets it again.
  SetStartFolder("/kinreach-start");  // does not exist: every part keeps its spelling
  setenv("HOME", "/kinreach-home", 1);
  struct Case {
    const char* dosName;
    const char* linuxPath;
  };
  // Drive letters are dropped, so A:, b: and C: all lead to the start folder. A leading backslash
  // means the start folder too, while a leading slash is the root of the Linux file system.
  // Doubled and trailing separators vanish, and "~" means the home folder only when a separator
  // follows it.
  const Case cases[] = {
      {"C:\\PAF\\DATA\\INDIV2.DAT", "/kinreach-start/PAF/DATA/INDIV2.DAT"},
      {"A:INDIV2.DAT", "/kinreach-start/INDIV2.DAT"},
      {"b:\\INDIV2.DAT", "/kinreach-start/INDIV2.DAT"},
      {"\\INDIV2.DAT", "/kinreach-start/INDIV2.DAT"},
      {"PAF\\DATA\\X", "/kinreach-start/PAF/DATA/X"},
      {"PAF/DATA/X", "/kinreach-start/PAF/DATA/X"},
      {"C:\\PAF\\\\DATA\\", "/kinreach-start/PAF/DATA"},
      {"A:", "/kinreach-start"},
      {"/kinreach-abs/paf\\INDIV2.DAT", "/kinreach-abs/paf/INDIV2.DAT"},
      {"~/paf\\INDIV2.DAT", "/kinreach-home/paf/INDIV2.DAT"},
      {"~\\paf\\INDIV2.DAT", "/kinreach-home/paf/INDIV2.DAT"},
      {"~paf", "/kinreach-start/~paf"},
  };
  for (const Case& c : cases) EXPECT_EQ(LinuxPath(c.dosName), c.linuxPath) << c.dosName;
}

// A Linux path reaches the disk as its bytes, whatever its letters; a DOS
// name's letters are code page 437 and reach it in UTF-8.
TEST(LinuxPathTest, ALinuxPathKeepsItsBytesADosNameIsCodePage437) {
  SetStartFolder("/kinreach-start");
  setenv("HOME", "/kinreach-home", 1);
  struct Case {
    const char* name;
    bool linux;
    const char* linuxPath;
  };
  // The kind of name decides what a byte means. 0x8F after "/srv/db" is passed on as it is, but
  // after "C:" it is the letter Å and becomes C3 85. Backslashes separate folders in both kinds.
  const Case cases[] = {
      {"/srv/\xC3\x98vre/db/INDIV2.DAT", true, "/srv/\xC3\x98vre/db/INDIV2.DAT"},            // Øvre
      {"~/\xC5\x81\xC3\xB3" "d\xC5\xBA/KR01.LST", true, "/kinreach-home/\xC5\x81\xC3\xB3" "d\xC5\xBA/KR01.LST"},  // Łódź
      {"\xE6\x97\xA5\xE6\x9C\xAC/PRINT.DAT", true, "/kinreach-start/\xE6\x97\xA5\xE6\x9C\xAC/PRINT.DAT"},   // 日本
      {"/srv/db\\\x8F" "SA", true, "/srv/db/\x8F" "SA"},  // a Linux path's byte is not a letter of the code page
      {"C:\\\x8F" "SA\\X", false, "/kinreach-start/\xC3\x85SA/X"},  // Å in code page 437
      {"\x8F" "SA\\X", false, "/kinreach-start/\xC3\x85SA/X"},
      {"A:\x8F" "SA", false, "/kinreach-start/\xC3\x85SA"},
      {"~\\paf", false, "/kinreach-home/paf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLinuxPath(c.name), c.linux) << c.name;
    EXPECT_EQ(LinuxPath(c.name), c.linuxPath) << c.name;
  }
}

TEST(DirectoryTest, AFolderOnTheCommandLineOrTypedBecomesADirectoryOfItsKind) {
  struct Case {
    const char* folder;  // UTF-8, as on a command line
    const char* directory;
  };
  // The result ends in a separator so that a file name can be appended to it directly. The empty
  // text stays empty, because a separator added to it would change what it names.
  const Case cases[] = {
      {"\xC3\x98vre/db", "\xC3\x98vre/db/"},
      {"/srv/\xE6\x97\xA5\xE6\x9C\xAC/", "/srv/\xE6\x97\xA5\xE6\x9C\xAC/"},
      {"/srv/db\\sub", "/srv/db/sub/"},
      {"", ""},  // the start folder
      {"C:\\PAF\\DATA", "C:\\PAF\\DATA\\"},
      {"D:\\\xC3\x85SA\\", "D:\\\x8FSA\\"},
      {"A:", "A:\\"},
  };
  for (const Case& c : cases) {
    std::string directory, error;
    EXPECT_TRUE(DirectoryFromArgument(c.folder, directory, error)) << c.folder << ": " << error;
    EXPECT_EQ(directory, c.directory) << c.folder;
  }
  std::string directory, error;
  // The same letter is accepted in the Linux path above, since only a DOS name has to be turned
  // into code page 437.
  EXPECT_FALSE(DirectoryFromArgument("C:\\\xC3\x98vre", directory, error));
  EXPECT_EQ(error, "\"\xC3\x98\" is not in code page 437");

  // Typed at a prompt: as the screen shows it, and as typed.
  EXPECT_EQ(TypedName("/srv/\xFEvre\\report.txt", "/srv/\xC3\x98vre\\report.txt"), "/srv/\xC3\x98vre/report.txt");
  // Without a drive or a backslash the name is returned in UTF-8, as typed.
  EXPECT_EQ(TypedName("\x8F" "sa.txt", "\xC3\x85sa.txt"), "\xC3\x85sa.txt");
  // The backslash makes this a DOS name, so the code page 437 form from the screen is returned.
  EXPECT_EQ(TypedName("OUT\\\x8F" "SA.TXT", "OUT\\\xC3\x85SA.TXT"), "OUT\\\x8F" "SA.TXT");
}

// The screen holds code page 437: a Linux path's letters the code page
// lacks, and bytes that are not UTF-8, show as one visible stand-in.
TEST(NameOnScreenTest, ShowsALinuxPathAsTheCodePageCan) {
  EXPECT_EQ(NameOnScreen("/srv/\xC3\x98vre/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xE6\x97\xA5/\xC3\x85sa\xFF/PRINT.DAT"),
            "/srv/\xFEvre/\xFE\xA2" "d\xFE/\xFE/\x8Fsa\xFE/PRINT.DAT");
  // A DOS name is already in code page 437 and must not be converted a second time.
  EXPECT_EQ(NameOnScreen("C:\\\x8FSA\\PRINT.DAT"), "C:\\\x8FSA\\PRINT.DAT");
}

TEST(LinuxPathTest, FindsNamesFolderByFolderWhateverTheirCase) {
  ScratchFolder tree;
  tree.Write("paf/data/indiv2.dat", "header");
  SetStartFolder(tree.Path().string());

  EXPECT_EQ(LinuxPath("C:\\PAF\\DATA\\INDIV2.DAT"), tree / "paf/data/indiv2.dat");
  EXPECT_EQ(LinuxPath("Paf\\dAta\\NEW.LST"), tree / "paf/data/NEW.LST");  // a new name keeps its spelling
  // The part that is not found keeps its spelling, and so does what follows it, but the folder
  // before it is still matched to "paf".
  EXPECT_EQ(LinuxPath("PAF\\MISSING\\INDIV2.DAT"), tree / "paf/MISSING/INDIV2.DAT");

  RecordFile file;
  std::string error;
  // Open goes through the same search, so the capitals reach the file written in small letters.
  ASSERT_TRUE(file.Open("C:\\PAF\\DATA\\INDIV2.DAT", error)) << error;
  std::array<std::uint8_t, 6> bytes{};
  ASSERT_TRUE(file.ReadAt(0, bytes.data(), bytes.size(), error)) << error;
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "header");
}

TEST(LinuxPathTest, PrefersTheExactSpellingAmongCaseVariants) {
  ScratchFolder tree;
  tree.Write("kr.dat", "lower");
  tree.Write("KR.DAT", "upper");
  SetStartFolder(tree.Path().string());
  EXPECT_EQ(LinuxPath("A:kr.dat"), tree / "kr.dat");
  EXPECT_EQ(LinuxPath("A:KR.DAT"), tree / "KR.DAT");
  // Capitals come before small letters in byte order, K being 0x4B and k 0x6B, so the result does
  // not depend on the order in which the folder lists its entries.
  EXPECT_EQ(LinuxPath("A:Kr.Dat"), tree / "KR.DAT");  // no exact one: the first in byte order
}

TEST(LinuxPathTest, FollowsChangesOnDiskBetweenLookups) {
  ScratchFolder tree;
  tree.Write("data/indiv2.dat", "");
  SetStartFolder(tree.Path().string());
  EXPECT_EQ(LinuxPath("A:DATA\\INDIV2.DAT"), tree / "data/indiv2.dat");
  // The file changes its spelling between two lookups of one and the same name. A lookup that kept
  // an earlier answer would give a path that no longer exists.
  std::filesystem::rename(tree / "data/indiv2.dat", tree / "data/Indiv2.dat");
  EXPECT_EQ(LinuxPath("A:DATA\\INDIV2.DAT"), tree / "data/Indiv2.dat");
  // Now two variants exist, and the exact spelling takes over from the one found before.
  tree.Write("data/INDIV2.DAT", "");
  EXPECT_EQ(LinuxPath("A:DATA\\INDIV2.DAT"), tree / "data/INDIV2.DAT");
  std::filesystem::rename(tree / "data", tree / "Data");
  EXPECT_EQ(LinuxPath("A:DATA\\INDIV2.DAT"), tree / "Data/INDIV2.DAT");
}

TEST(LinuxFolderPathTest, GivesTheFolderThatNamesAppendedToTheDirectoryLandIn) {
  SetStartFolder("/kinreach-start");  // does not exist: every part keeps its spelling
  setenv("HOME", "/kinreach-home", 1);
  struct Case {
    const char* dosDirectory;
    const char* linuxFolder;
  };
  // Only what stands up to the last separator or the drive colon is the folder. Anything after it
  // is the beginning of a file name, so "C:\PAF\KR" gives the folder PAF.
  const Case cases[] = {
      {"A:", "/kinreach-start"},
      {"B:", "/kinreach-start"},
      {"C:\\PAF\\DATA\\", "/kinreach-start/PAF/DATA"},
      {"\\", "/kinreach-start"},
      {"", "/kinreach-start"},
      {"/home/ann/db\\", "/home/ann/db"},
      {"/home/ann/db/\\", "/home/ann/db"},
      {"~\\", "/kinreach-home"},
      {"C:\\PAF\\KR", "/kinreach-start/PAF"},  // "KR" would begin each file's name
  };
  for (const Case& c : cases) EXPECT_EQ(LinuxFolderPath(c.dosDirectory), c.linuxFolder) << c.dosDirectory;

  ScratchFolder tree;
  tree.Write("paf/data/indiv2.dat", "");
  SetStartFolder(tree.Path().string());
  for (const char* directory : {"C:\\PAF\\DATA\\", "a:Paf\\Data\\", "A:paf/data/"}) {
    EXPECT_EQ(LinuxFolderPath(directory), tree / "paf/data") << directory;
    // The folder joined with the name as it is on disk must equal the lookup of the whole DOS
    // name; otherwise files reached in the two ways would lie in different places.
    EXPECT_EQ(LinuxFolderPath(directory) + "/indiv2.dat", LinuxPath(std::string(directory) + "INDIV2.DAT"));
  }
}

TEST(FreeSpaceTest, GivesTheRoomLeftOrTheReasonThereIsNone) {
  ScratchFolder tree;
  SetStartFolder(tree.Path().string());
  // The capacity serves as the upper limit because the free space itself can change between this
  // call and the next.
  const std::filesystem::space_info space = std::filesystem::space(tree.Path());
  for (const std::string& folder : {std::string("A:"), tree.Directory()}) {
    DiskRoom room;
    std::string error;
    ASSERT_TRUE(FreeSpace(folder, room, error)) << folder << ": " << error;
    EXPECT_GT(room.bytes, 0u) << folder;
    EXPECT_LE(room.bytes, space.capacity) << folder;
    // The free bytes are whole blocks; a file system with inodes to give has some left.
    EXPECT_EQ(room.bytes % room.blockBytes, 0u) << folder;
    EXPECT_GT(room.files, 0u) << folder;
  }
  // A fresh room and error, so that nothing left from the loop can satisfy the check.
  DiskRoom room;
  std::string error;
  EXPECT_FALSE(FreeSpace("A:MISSING\\", room, error));
  EXPECT_EQ(error, "No such file or directory");
}

TEST(FileExistsTest, FindsFilesAndFoldersInAnyCase) {
  ScratchFolder tree;
  tree.Write("paf/data/indiv2.dat", "");
  SetStartFolder(tree.Path().string());
  struct Case {
    const char* dosName;
    bool exists;
  };
  // A folder counts as existing when it is named without a trailing backslash. With one, no file
  // name is left to look for, and the answer is false. A pattern is true when at least one entry
  // matches it.
  const Case cases[] = {
      {"C:\\PAF\\DATA\\INDIV2.DAT", true},
      {"a:paf\\data\\Indiv2.Dat", true},
      {"C:\\PAF\\DATA", true},
      {"C:\\PAF\\DATA\\", false},
      {"C:\\PAF\\DATA\\MARR2.DAT", false},
      {"C:\\PAF\\DATA\\*.DAT", true},
      {"C:\\PAF\\DATA\\*.LST", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.dosName), c.exists) << c.dosName;
}

TEST(FolderExistsTest, FindsFoldersOnlyInAnyCase) {
  ScratchFolder tree;
  tree.Write("paf/data/indiv2.dat", "");
  SetStartFolder(tree.Path().string());
  struct Case {
    std::string dosName;
    bool folder;
  };
  // Unlike FileExists, this accepts a trailing separator and a bare drive, and it does not expand
  // patterns: "C:\PAF\*" is false although PAF holds a folder.
  const Case cases[] = {
      {"C:\\PAF\\DATA", true},
      {"C:\\PAF\\DATA\\", true},
      {"a:paf/Data/", true},
      {"A:", true},
      {tree / "paf", true},
      {"C:\\PAF\\DATA\\INDIV2.DAT", false},
      {"C:\\PAF\\DATA\\MARR2.DAT", false},
      {"C:\\PAF\\NOTES", false},
      {"C:\\PAF\\*", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderExists(c.dosName), c.folder) << c.dosName;
}

TEST(DosPatternTest, MatchesNameAndExtensionSeparately) {
  struct Case {
    const char* fileName;
    const char* pattern;
    bool matches;
  };
  // The last dot divides name and extension, so "KR01.LST.BAK" has the extension BAK and fails,
  // while "A.B.LST" has LST and passes. No dot means an empty extension, which "*" demands and
  // "*.*" allows. "*" may stand for nothing, "?" needs exactly one character, and case is ignored.
  const Case cases[] = {
      {"KR01.LST", "KR0*.LST", true},
      {"kr010.lst", "KR0*.LST", true},
      {"KR0.LST", "KR0*.LST", true},
      {"KR1.LST", "KR0*.LST", false},
      {"KR01.TXT", "KR0*.LST", false},
      {"KR01", "KR0*.LST", false},
      {"KR01.LST.BAK", "KR0*.LST", false},
      {"KR01.LSTX", "KR0*.LST", false},
      {"A.B.LST", "*.LST", true},
      {"README", "*.*", true},
      {"README", "*", true},
      {"README.TXT", "*", false},
      {"KR01.LST", "KR0?.LST", true},
      {"KR010.LST", "KR0?.LST", false},
      {"KR0.LST", "KR0?.LST", false},
      {"KR\xC3\xA9X.LST", "KR?X.LST", true},  // "?" takes a whole UTF-8 letter
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.fileName, c.pattern), c.matches) << c.fileName << " against " << c.pattern;
  }
}

TEST(DeleteMatchingTest, DeletesOnlyMatchingFilesForEveryFormOfFolder) {
  // Each of these stays for its own reason: another extension, a folder, a FIFO, and a name
  // without the 0 that the pattern asks for.
  const std::vector<std::string> kept = {"KR01.TXT", "KR05.LST", "KR06.LST", "KR1.LST"};
  struct Case {
    const char* subFolder;  // where the files lie, below the start folder
    std::string dosFolder;  // how the program names that folder ("" for the tree's own Linux path)
  };
  // The files are laid out afresh for each way of naming the folder: a drive, a DOS path and a
  // Linux path.
  const Case cases[] = {{"", "A:"}, {"paf/data", "C:\\PAF\\DATA\\"}, {"", ""}};
  for (const Case& c : cases) {
    ScratchFolder tree;
    SetStartFolder(tree.Path().string());
    const std::string sub = *c.subFolder ? std::string(c.subFolder) + "/" : "";
    for (const char* name : {"KR01.LST", "kr010.lst", "KR099.LST", "KR1.LST", "KR01.TXT"}) tree.Write(sub + name, "1");
    tree.MakeFolder(sub + "KR05.LST");
    ASSERT_EQ(mkfifo((tree / (sub + "KR06.LST")).c_str(), 0644), 0);  // not a regular file either
    const std::string dosFolder = c.dosFolder.empty() ? tree.Path().string() + "\\" : c.dosFolder;

    // The count covers deleted files only: KR01.LST, kr010.lst and KR099.LST. The folder and the
    // FIFO match the pattern but are not counted.
    EXPECT_EQ(DeleteMatching(dosFolder, "KR0*.LST"), 3) << dosFolder;
    const std::set<std::string> left = tree.Names(c.subFolder);
    EXPECT_EQ(left, std::set<std::string>(kept.begin(), kept.end())) << dosFolder;
  }
}

TEST(TextFileWriterTest, ReplacesACaseVariantInsteadOfAddingAFile) {
  ScratchFolder tree;
  // The old content is longer than the new, so a file that was not emptied first would show its
  // remains after "new".
  tree.Write("print.dat", "an old report\r\n");
  SetStartFolder(tree.Path().string());
  TextFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Create("A:PRINT.DAT", error)) << error;
  ASSERT_TRUE(writer.WriteLine("new", error)) << error;
  ASSERT_TRUE(writer.Close(error)) << error;
  EXPECT_EQ(tree.Names(), std::set<std::string>{"print.dat"});
  EXPECT_EQ(ReadBytes(tree / "print.dat"), "new\r\n");
}

TEST(TextFileWriterTest, WritesUtf8LinesEndedByCrLfUnderAUtf8Name) {
  ScratchFolder tree;
  SetStartFolder(tree.Path().string());
  TextFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Create("A:CAF\x82.TXT", error)) << error;  // 130 is e acute
  // The empty line must still write its line end, and the third line mixes a letter with box and
  // shade characters to show that the content is converted like the name.
  for (const char* line : {"  12 ", "", "Caf\x82 \xC9\xCD\xBB \xB2"})
    ASSERT_TRUE(writer.WriteLine(line, error)) << error;
  ASSERT_TRUE(writer.Close(error)) << error;

  EXPECT_EQ(tree.Names(), std::set<std::string>{"CAF\xC3\xA9.TXT"});
  EXPECT_EQ(ReadBytes(tree / "CAF\xC3\xA9.TXT"),
            "  12 \r\n\r\nCaf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x96\x93\r\n");
  EXPECT_TRUE(FileExists("A:caf\x82.txt"));
}

TEST(TextFileWriterTest, ManyLinesSurviveTheBufferAndReadBack) {
  ScratchFolder tree;
  SetStartFolder(tree.Path().string());
  // The lines come to 1,888,890 bytes with their line ends, which is between 28 and 29 buffers of
  // 65,536.
  constexpr int kLines = 200000;  // several buffers' worth, lines cut at buffer edges
  TextFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Create("A:KR01.LST", error)) << error;
  std::size_t bytes = 0;
  for (int i = 0; i < kLines; ++i) {
    const std::string line = " " + std::to_string(i) + " ";
    // The 2 stands for CR and LF. The lines are plain ASCII, so their length in bytes does not
    // change on the way out.
    bytes += line.size() + 2;
    ASSERT_TRUE(writer.WriteLine(line, error)) << error;
  }
  ASSERT_TRUE(writer.Close(error)) << error;
  EXPECT_EQ(std::filesystem::file_size(tree / "KR01.LST"), bytes);

  TextFileReader reader;
  ASSERT_TRUE(reader.Open("A:kr01.lst", error)) << error;
  std::string line;
  int count = 0;
  while (reader.ReadLine(line, error)) {
    ASSERT_EQ(line, " " + std::to_string(count) + " ");
    ++count;
  }
  // ReadLine returns false both at the end and on a failure; the empty error is what shows that
  // the end was reached.
  EXPECT_EQ(error, "");
  EXPECT_EQ(count, kLines);
}

TEST(PrintFormTest, ANumberStandsBetweenItsSignAndABlank) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t number;
    std::string_view printForm;
  };
  // The lowest value has no positive counterpart in 64 bits, so its digits cannot be had by simply
  // negating it. With 19 digits, a sign and a blank it takes 21 characters, which
  // kPrintFormLongest has to cover.
  const Case cases[] = {
      {0, " 0 "},
      {7, " 7 "},
      {-7, "-7 "},
      {32767, " 32767 "},
      {kHighest, " 9223372036854775807 "},
      {kLowest, "-9223372036854775808 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintForm(c.number), c.printForm);
    EXPECT_LE(c.printForm.size(), kPrintFormLongest);
  }
}

TEST(TextFileWriterTest, LinesLongerThanTheBufferGoOutWhole) {
  ScratchFolder tree;
  SetStartFolder(tree.Path().string());
  // 70,000 and 200,000 characters exceed the 64 KiB buffer. Short lines stand before them and must
  // reach the file first, so a long line cannot go out while earlier text still waits in the
  // buffer.
  const std::vector<std::string> lines = {" 1 ", std::string(70000, 'x'), "", std::string(5000, 'y'),
                                          std::string(200000, 'z'), " 2 "};
  TextFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Create("A:LONG.TXT", error)) << error;
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& line : lines) {
      ASSERT_TRUE(writer.WriteLine(line, error)) << error;
      expected += line + "\r\n";
    }
  }
  ASSERT_TRUE(writer.Close(error)) << error;
  // The texts are compared inside EXPECT_TRUE so that a failure does not print more than 800,000
  // characters.
  EXPECT_TRUE(ReadBytes(tree / "LONG.TXT") == expected);
}

// Every line length the short and the long paths take, with a control code
// at each position: the code goes out as its symbol, never as itself; the
// codes around printable ASCII (31, 127, 128) are each caught.
TEST(TextFileWriterTest, ControlCodesGoOutAsTheSymbolsTheScreenShows) {
  ScratchFolder tree;
  SetStartFolder(tree.Path().string());
  TextFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Create("A:NAMES.TXT", error)) << error;
  std::string expected;
  const struct {
    char code;
    std::string_view shown;
  } codes[] = {{'\x1B', "\u2190"}, {'\n', "\u25D9"}, {'\r', "\u266A"}, {'\x1F', "\u25BC"},
               {'\x7F', "\u2302"}, {'\x80', "\u00C7"}, {'\0', " "}};
  // Seven codes at 820 combinations of length and position give 5,740 lines. The filler "~" is
  // 126, the last printable ASCII code, so it must pass unchanged right next to 127, which must
  // not.
  for (const auto& code : codes) {
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string line(length, '~');
        line[at] = code.code;
        ASSERT_TRUE(writer.WriteLine(line, error)) << error;
        expected += line.substr(0, at) + std::string(code.shown) + line.substr(at + 1) + "\r\n";
      }
    }
  }
  ASSERT_TRUE(writer.Close(error)) << error;
  EXPECT_TRUE(ReadBytes(tree / "NAMES.TXT") == expected);
}

TEST(TextFileWriterTest, CreateAtPathUsesThePathAsGiven) {
  ScratchFolder tree;
  tree.Write("kr01.lst", "old\r\n");
  SetStartFolder(tree.Path().string());
  TextFileWriter writer;
  std::string error;
  // The path is used without a search for case variants, so a second file appears beside kr01.lst.
  // The DOS name given with it is only what Name returns.
  ASSERT_TRUE(writer.CreateAtPath(LinuxFolderPath("A:") + "/KR01.LST", "A:KR01.LST", error)) << error;
  EXPECT_EQ(writer.Name(), "A:KR01.LST");
  ASSERT_TRUE(writer.WriteLine(" 25 ", error)) << error;
  ASSERT_TRUE(writer.Close(error)) << error;
  EXPECT_EQ(tree.Names(), (std::set<std::string>{"KR01.LST", "kr01.lst"}));
  EXPECT_EQ(ReadBytes(tree / "KR01.LST"), " 25 \r\n");
  EXPECT_EQ(ReadBytes(tree / "kr01.lst"), "old\r\n");

  EXPECT_FALSE(writer.CreateAtPath(tree / "NOFOLDER/KR01.LST", "A:NOFOLDER\\KR01.LST", error));
  EXPECT_EQ(error, "No such file or directory");
  // The name is taken over even when the file cannot be created, so a message about the failure
  // can still say which file was meant.
  EXPECT_EQ(writer.Name(), "A:NOFOLDER\\KR01.LST");

  TextFileReader reader;
  ASSERT_TRUE(reader.OpenAtPath(tree / "kr01.lst", error)) << error;
  std::string_view line;
  ASSERT_TRUE(reader.ReadLineInPlace(line, error)) << error;
  EXPECT_EQ(line, "old");
  // The file exists in capitals only, and OpenAtPath must not find it by its small letters.
  tree.Write("upper/KR02.LST", "");
  EXPECT_FALSE(reader.OpenAtPath(tree / "upper/kr02.lst", error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(reader.OpenAtPath(tree / "upper", error));
  EXPECT_EQ(error, "Is a directory");
}

TEST(TextFileWriterTest, FailuresComeBackAsMessages) {
  ScratchFolder tree;
  tree.MakeFolder("REPORT");
  SetStartFolder(tree.Path().string());
  struct Case {
    const char* dosName;
    const char* error;
  };
  const Case cases[] = {{"A:REPORT", "Is a directory"}, {"A:NOFOLDER\\PRINT.DAT", "No such file or directory"}};
  for (const Case& c : cases) {
    TextFileWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Create(c.dosName, error)) << c.dosName;
    // An existing folder is matched by its name and then refused, and a folder that is missing on
    // the way is not created.
    EXPECT_EQ(error, c.error) << c.dosName;
    EXPECT_FALSE(writer.IsOpen());
  }
}

TEST(TextFileWriterTest, AFullDiskFailsAtTheFlush) {
  TextFileWriter writer;
  std::string error;
  // /dev/full can be opened like a file, but each write to it fails for lack of space.
  ASSERT_TRUE(writer.Create("/dev/full", error)) << error;
  EXPECT_TRUE(writer.WriteLine("1", error));  // still in the buffer
  // A line that was accepted may not be on disk yet, so only the result of Close tells whether
  // everything was written. The writer is closed even when this last flush fails.
  EXPECT_FALSE(writer.Close(error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_FALSE(writer.IsOpen());
}

// The buffer goes out at the line that brings it to 64 KiB, and that line's
// call reports the failure. Lines of 8 bytes with their line end fill it
// exactly at the 8192nd.
TEST(TextFileWriterTest, AFullDiskFailsAtTheLineThatFillsTheBuffer) {
  struct Case {
    const char* what;
    std::function<bool(TextFileWriter&, std::string&)> writeLine;
    int failingLine;  // 1-based
  };
  // 65,536 divided by 8 is 8,192 exactly. Lines of 5 bytes reach only 65,535 after 13,107 of them,
  // so the 13,108th fails. A line of 70,000 passes the limit by itself.
  const Case cases[] = {
      {"ASCII line", [](TextFileWriter& w, std::string& e) { return w.WriteLine(" 1234 ", e); }, 8192},
      {"ASCII line after 5 bytes", [](TextFileWriter& w, std::string& e) { return w.WriteLine(" 1 ", e); }, 13108},
      {"longer than the buffer",
       [](TextFileWriter& w, std::string& e) { return w.WriteLine(std::string(70000, '1'), e); }, 1},
  };
  for (const Case& c : cases) {
    TextFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Create("/dev/full", error)) << error;
    // The count goes up only after a line succeeds, so it stops at the number of the failing one.
    // The limit of 20,000 ends the loop should no line fail.
    int line = 1;
    while (line <= 20000 && c.writeLine(writer, error)) ++line;
    EXPECT_EQ(line, c.failingLine) << c.what;
    EXPECT_EQ(error, "No space left on device") << c.what;
  }
}

// Permissions do not bind the superuser, so the attempt runs in a child
// process that has given them up. Gives "created" or the error text.
std::string CreateAsOrdinaryUser(const std::string& dosName) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // The group has to go first, because a process that has given up the superuser's id may no
    // longer change its group. If either step fails the child reports nothing, and the empty
    // result fails the caller's comparison.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    TextFileWriter writer;
    std::string error;
    const std::string result = writer.Create(dosName, error) ? "created" : error;
    if (write(report[1], result.data(), result.size()) < 0) _exit(1);
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // copied from the test program.
    _exit(0);
  }
  // The parent must close its own writing end, or the read loop below would wait forever for an
  // end that never comes.
  close(report[1]);
  std::string result;
  char buffer[256];
  ssize_t got;
  while ((got = read(report[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(got));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return result;
}

TEST(TextFileWriterTest, CreateInAReadOnlyFolderIsRefused) {
  ScratchFolder tree;
  tree.MakeFolder("ro");
  // The ordinary user needs to enter and list this folder to find "ro" from "RO"; otherwise the
  // refusal could come from here and not from the folder under test.
  chmod(tree.Path().c_str(), 0755);
  chmod((tree / "ro").c_str(), 0555);
  SetStartFolder(tree.Path().string());
  EXPECT_EQ(CreateAsOrdinaryUser("A:RO\\PRINT.DAT"), "Permission denied");
  EXPECT_EQ(tree.Names("ro"), std::set<std::string>{});
}

TEST(RecordFileTest, BytesPastTheEndReadAsZero) {
  ScratchFolder tree;
  std::string content(100, '\0');
  // The byte at offset i is i + 1, so no byte of the content is zero and a zero in the result can
  // only be fill.
  for (int i = 0; i < 100; ++i) content[i] = static_cast<char>(i + 1);
  tree.Write("INDIV2.DAT", content);
  SetStartFolder(tree.Path().string());
  RecordFile file;
  std::string error;
  ASSERT_TRUE(file.Open("A:INDIV2.DAT", error)) << error;

  std::array<std::uint8_t, 20> bytes;
  // The buffer starts as 0xAA so that bytes ReadAt leaves untouched are not mistaken for zeros it
  // wrote.
  bytes.fill(0xAA);
  ASSERT_TRUE(file.ReadAt(92, bytes.data(), bytes.size(), error)) << error;
  // 100 bytes less 92 leaves 8 real ones, with values 93 to 100; the other 12 must be zero.
  for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], i < 8 ? 93 + i : 0) << i;

  bytes.fill(0xAA);
  // A read that starts beyond the end succeeds as well and gives zeros only.
  ASSERT_TRUE(file.ReadAt(1000, bytes.data(), bytes.size(), error)) << error;
  for (std::uint8_t b : bytes) EXPECT_EQ(b, 0);
}

// A FIFO is refused at once: opened to be read it would wait for a writer.
TEST(OpenForReadingTest, MissingFilesFoldersAndFifosAreRefused) {
  ScratchFolder tree;
  tree.MakeFolder("INDIV2.DAT");
  ASSERT_EQ(mkfifo((tree / "NAME2.DAT").c_str(), 0600), 0);
  SetStartFolder(tree.Path().string());
  struct Case {
    const char* dosName;
    const char* error;
  };
  const Case cases[] = {{"A:INDIV2.DAT", "Is a directory"},
                        {"A:MARR2.DAT", "No such file or directory"},
                        {"A:NAME2.DAT", "not a regular file"},
                        {"/dev/null", "not a regular file"}};
  for (const Case& c : cases) {
    std::string error;
    RecordFile record;
    EXPECT_FALSE(record.Open(c.dosName, error)) << c.dosName;
    EXPECT_EQ(error, c.error) << c.dosName;
    EXPECT_FALSE(record.IsOpen());
    // Cleared so that the message of the first reader cannot pass for that of the second.
    error.clear();
    TextFileReader text;
    EXPECT_FALSE(text.Open(c.dosName, error)) << c.dosName;
    EXPECT_EQ(error, c.error) << c.dosName;
  }
}

TEST(TextFileReaderTest, StripsLineEndsAndKeepsALastLineWithoutOne) {
  struct Case {
    const char* content;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another: " 5 \r\n" is one line, and "\r\n" is one
  // empty line. Blanks around the text are kept, and CR LF and LF may be mixed in one file.
  const Case cases[] = {
      {"1\r\n2\n\n 3 \r\n4", {"1", "2", "", " 3 ", "4"}},
      {" 5 \r\n", {" 5 "}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    ScratchFolder tree;
    tree.Write("KR01.LST", c.content);
    SetStartFolder(tree.Path().string());
    TextFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open("A:KR01.LST", error)) << error;
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line, error)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.content;
    EXPECT_EQ(error, "");
    EXPECT_FALSE(reader.ReadLine(line, error));  // stays at the end
  }
}

// Lines read in place over buffer refills: line ends and lines cut at the
// buffer's end (a read takes 64 KiB), and lines longer than the buffer.
TEST(TextFileReaderTest, ReadsLinesInPlaceAcrossRefills) {
  constexpr std::size_t kRead = TextFileReader::kBufferBytes;
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // as written
    std::string lastLineEnd;         // after the last line
    std::string lineEnd = "\r\n";   // after every other line
  };
  std::vector<std::string> numbers;
  for (int i = 0; i < 40000; ++i) numbers.push_back(i % 7 == 0 ? "" : " " + std::to_string(i * 37) + " ");
  std::string everyOtherByte;  // all but LF, and CR not last
  // The bytes run downwards so that CR is in the middle of the line. As the last byte it would be
  // stripped as part of the line end.
  for (int byte = 255; byte >= 0; --byte) {
    if (byte != '\n') everyOtherByte.push_back(static_cast<char>(byte));
  }
  // With one character less than the buffer, CR is the last byte of the first read and LF the
  // first of the second; with a full buffer of characters, LF alone opens the second read. A final
  // CR without LF is stripped too. "\v" is one above LF and 0x8A is LF with the high bit set, and
  // neither may end a line.
  const Case cases[] = {
      {"many CR LF lines", numbers, "\r\n"},
      {"many LF lines, no final line end", numbers, "", "\n"},
      {"CR LF split by the buffer's end", {std::string(kRead - 1, 'a'), "b"}, "\r\n"},
      {"LF first in the second read", {std::string(kRead, 'a'), "b"}, "\n", "\n"},
      {"a line longer than the buffer", {" 1 ", std::string(3 * kRead + 5, 'x'), "", " 2 "}, ""},
      {"a long line alone", {std::string(2 * kRead, 'y')}, "\r\n"},
      {"a CR and no LF at the end", {"1", "2"}, "\r"},
      {"empty lines only", std::vector<std::string>(20000, ""), "\n", "\n"},
      {"every byte but LF", {everyOtherByte, "\v", "\v\v", "\x8A", everyOtherByte}, "\r\n"},
  };
  for (const Case& c : cases) {
    std::string content;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      content += c.lines[i] + (i + 1 < c.lines.size() ? c.lineEnd : c.lastLineEnd);
    }
    ScratchFolder tree;
    tree.Write("KR01.LST", content);
    SetStartFolder(tree.Path().string());

    // Two readers on the same file compare both ways of reading. The in-place line is a view that
    // depends on its reader, so the copying one must have a buffer of its own.
    TextFileReader inPlace;
    TextFileReader copying;
    std::string error;
    ASSERT_TRUE(inPlace.Open("A:KR01.LST", error)) << error;
    ASSERT_TRUE(copying.Open("A:KR01.LST", error)) << error;
    std::size_t count = 0;
    std::string_view line;
    std::string copy;
    while (inPlace.ReadLineInPlace(line, error)) {
      // Stops the test before the next check could index past the expected lines.
      ASSERT_LT(count, c.lines.size()) << c.what;
      ASSERT_TRUE(line == c.lines[count]) << c.what << ", line " << count + 1;
      // The view holds while the reader is left alone, whatever else is read.
      ASSERT_TRUE(copying.ReadLine(copy, error)) << c.what << ": " << error;
      ASSERT_TRUE(line == copy) << c.what << ", line " << count + 1;
      ++count;
    }
    EXPECT_EQ(error, "") << c.what;
    EXPECT_EQ(count, c.lines.size()) << c.what;
    EXPECT_FALSE(inPlace.ReadLineInPlace(line, error)) << c.what;  // stays at the end
    EXPECT_FALSE(copying.ReadLine(copy, error)) << c.what;
    EXPECT_EQ(error, "") << c.what;
  }
}

TEST(TextFileReaderTest, ReadErrorsAndAClosedFileComeBackAsMessages) {
  std::string error;
  std::string_view line;
  std::string copy;
  TextFileReader reader;
  EXPECT_FALSE(reader.ReadLineInPlace(line, error));
  EXPECT_EQ(error, "The file is not open");

  // Reading a process's memory at address 0 fails with an I/O error.
  ASSERT_TRUE(reader.OpenAtPath("/proc/self/mem", error)) << error;
  // The file opens without complaint, so the failure appears only at the first read, and it must
  // not be taken for the end of the file.
  EXPECT_FALSE(reader.ReadLineInPlace(line, error));
  EXPECT_EQ(error, "Input/output error");
  error.clear();
  // The error is given again on the next call and through the other way of reading, although the
  // text was cleared in between.
  EXPECT_FALSE(reader.ReadLine(copy, error));
  EXPECT_EQ(error, "Input/output error");
}

}  // namespace
}  // namespace kinreach::platform
