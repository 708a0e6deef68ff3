// The field editor, key for key: scripts of keys against the text handed
// back, the cursor's offset when the field was left, the exit code and the
// error tones.
#include "search/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"

namespace kinreach::search {
namespace {

using namespace platform;

// The field starts here on the screen. The longest maxLength used below is 17, so a field covers
// columns 10 to 26 and the cursor behind a full one stands at 27, still on the same row; Edit
// relies on that when it turns a column into an offset.
constexpr int kRow = 3;
constexpr int kColumn = 10;

using Script = std::vector<KeyCode>;

// The detour over unsigned char matters where char is signed: "\x82" would otherwise become a
// negative number instead of key code 130, and "\xff" -1 instead of 255.
Script T(std::string_view cp437Text) {
  Script keys;
  for (char c : cp437Text) keys.push_back(static_cast<KeyCode>(static_cast<unsigned char>(c)));
  return keys;
}
// A braced list cannot be an operand of +, so this wrapper turns it into a Script that can be
// joined to typed text.
Script K(std::initializer_list<KeyCode> keys) { return keys; }
// Chains join from left to right, so the keys are played in the order they are written. The left
// operand is taken by value and extended, which leaves the caller's script as it was.
Script operator+(Script first, const Script& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A test queues its keys and screen checks first and then calls Edit, which works through them
// until a key leaves the field. The pending erase belongs to the fixture and not to Edit, so it
// outlives a single field within one test.
class FieldEditorTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the backend exists before the colours are set.
  // FieldOnTheScreen expects this same pair in the field's cells.
  FieldEditorTest() { SetColours(7, 1); }

  // Edits `text` at the field's place; the cursor's offset from the field
  // column when the field was left comes back in `offset`.
  ExitCode Edit(std::string& text, int maxLength, int& offset) {
    // EditField is given no position; the field begins where the cursor stands. The place has to
    // be set before each call, since the previous edit left the cursor somewhere in its own text.
    PlaceCursor(kRow, kColumn);
    // The exit code comes back through the argument. A call that stored none would hand back this
    // 55.
    ExitCode exitCode = 55;
    EditField(text, exitCode, maxLength, pendingErase, click);
    // With "SMITH" in the field, a cursor behind the text is at column 15, offset 5; on the H it
    // is at column 14, offset 4.
    offset = CursorColumn() - kColumn;
    // A fatal assertion is not possible in a function that returns a value, so a wrong row is only
    // recorded and the exit code still goes back.
    EXPECT_EQ(CursorRow(), kRow);
    return exitCode;
  }

  // This only queues the keys; nothing is edited until Edit runs. The queue has to end with a key
  // that leaves the field.
  void Play(const Script& keys) {
    for (KeyCode key : keys) screen.Key(key);
  }

  MemoryBackend screen;
  PendingErase pendingErase;
  FieldClick click;
};

struct EditCase {
  std::string_view name;
  std::string entry;
  // A small value makes the field full on entry, which shows that erasing pads with blanks. With
  // "SMITH" and 5, End and Backspace leave "SMIH" plus a blank with the cursor at 3; X then pushes
  // only that blank off, giving "SMIXH" and offset 4.
  int maxLength;
  Script keys;  // the last one leaves the field
  // Trailing blanks are gone from the text handed back, while leading ones stay.
  std::string text;
  // Counted from 0 at the field's first character; equal to the text's length when the cursor
  // stands behind the last one.
  int offset;
  ExitCode exitCode;
  // For example "M" with maxLength 1 and the keys F, X: F goes in at 0 and pushes M off, the
  // cursor is then at the end of a full field, and X gives the one tone.
  int beeps;
};

const KeyCode kEnter = kKeyEnter;

// Each case starts in insert mode with the cursor at offset 0, whatever the entry text, so X typed
// into "AB" gives "XAB". Ctrl+Q arms an erase that the next typed character uses up: a small y
// erases from the cursor on, anything else is typed, so "ay" after Ctrl+Q puts both letters in.
std::vector<EditCase> EditCases() {
  return {
      // Typing, insert and overtype
      {"typing leaves the cursor after the text", "", 17, T("SMITH") + K({kEnter}), "SMITH", 5, exitNext, 0},
      {"End goes onto the last character", "", 17, T("SMITH") + K({kKeyEnd, kEnter}), "SMITH", 4, exitNext, 0},
      {"typing after End inserts before it", "", 17, T("SMITH") + K({kKeyEnd}) + T("S") + K({kEnter}), "SMITSH", 5,
       exitNext, 0},
      {"insert in a full field drops the last character", "M", 1, T("F") + K({kEnter}), "F", 1, exitNext, 0},
      {"a full field with the cursor at its end beeps", "M", 1, T("FX") + K({kEnter}), "F", 1, exitNext, 1},
      {"insert at the front of a full field", "ABC", 3, T("X") + K({kEnter}), "XAB", 1, exitNext, 0},
      {"overtype replaces under the cursor", "SMITH", 17, K({kKeyIns}) + T("JO") + K({kEnter}), "JOITH", 2, exitNext,
       0},
      {"overtype at the end stores nothing and beeps", "AB", 17, K({kKeyIns}) + T("XYZ") + K({kEnter}), "XY", 2,
       exitNext, 1},
      {"overtype in an empty field beeps", "", 17, K({kKeyIns}) + T("A") + K({kEnter}), "", 0, exitNext, 1},
      {"Ins twice is insert again", "AB", 17, K({kKeyIns, kKeyIns}) + T("X") + K({kEnter}), "XAB", 1, exitNext, 0},
      {"End then typing in an empty field stores at 0", "", 17, K({kKeyEnd}) + T("Q") + K({kEnter}), "Q", 1, exitNext,
       0},
      {"codes 128 to 255 are typed", "", 17, T("Ren\x82" "e\xff") + K({kEnter}), "Ren\x82" "e\xff", 6, exitNext, 0},
      {"a blank is typed", "AB", 17, K({kKeyRight}) + T(" ") + K({kEnter}), "A B", 2, exitNext, 0},

      // Cursor moves
      {"Left stops at 0", "AB", 17, K({kKeyLeft, kEnter}), "AB", 0, exitNext, 0},
      {"Right stops on the last character", "AB", 17, K({kKeyRight, kKeyRight, kKeyRight, kEnter}), "AB", 1, exitNext,
       0},
      {"Right in an empty field stays", "", 17, K({kKeyRight, kEnter}), "", 0, exitNext, 0},
      {"Right does not leave the end", "", 17, T("AB") + K({kKeyRight, kEnter}), "AB", 2, exitNext, 0},
      {"Home", "", 17, T("ABC") + K({kKeyHome, kEnter}), "ABC", 0, exitNext, 0},
      {"Left then typing inserts there", "", 17, T("AC") + K({kKeyLeft}) + T("B") + K({kEnter}), "ABC", 2, exitNext, 0},

      // Word moves
      {"Ctrl+Right to the next word", "JOHN HENRY", 17, K({kKeyCtrlRight, kEnter}), "JOHN HENRY", 5, exitNext, 0},
      {"Ctrl+Right in the last word goes to its end", "JOHN HENRY", 17, K({kKeyCtrlRight, kKeyCtrlRight, kEnter}),
       "JOHN HENRY", 9, exitNext, 0},
      {"Ctrl+Right over several blanks", "AB   CD", 17, K({kKeyCtrlRight, kEnter}), "AB   CD", 5, exitNext, 0},
      {"Ctrl+Right right after the last character typed", "", 17, T("AB") + K({kKeyCtrlRight, kEnter}), "AB", 2,
       exitNext, 0},
      {"Ctrl+Left from inside the second word to the first", "JOHN HENRY", 17,
       K({kKeyCtrlRight, kKeyRight, kKeyCtrlLeft, kEnter}), "JOHN HENRY", 0, exitNext, 0},
      {"Ctrl+Left from the start of a word", "A BC DE", 17, K({kKeyEnd, kKeyLeft, kKeyCtrlLeft, kEnter}), "A BC DE", 2,
       exitNext, 0},
      {"Ctrl+Left from past the end counts as in the last word", "", 17, T("AB CD EF") + K({kKeyCtrlLeft, kEnter}),
       "AB CD EF", 3, exitNext, 0},
      {"Ctrl+Left in the first word goes to 0", "JOHN", 17, K({kKeyEnd, kKeyCtrlLeft, kEnter}), "JOHN", 0, exitNext, 0},
      {"Ctrl+Left over leading blanks", "  AB", 17, K({kKeyEnd, kKeyCtrlLeft, kEnter}), "  AB", 0, exitNext, 0},

      // Erasing keys
      {"Backspace removes before the cursor", "SMITH", 17, K({kKeyEnd, kKeyBackspace, kEnter}), "SMIH", 3, exitNext,
       0},
      {"Backspace at 0 does nothing", "SMITH", 17, K({kKeyBackspace, kEnter}), "SMITH", 0, exitNext, 0},
      {"Backspace keeps the length: the padding blank falls off", "SMITH", 5,
       K({kKeyEnd, kKeyBackspace}) + T("X") + K({kEnter}), "SMIXH", 4, exitNext, 0},
      {"Del removes under the cursor", "SMITH", 17, K({kKeyDel, kEnter}), "MITH", 0, exitNext, 0},
      {"Del past the end does nothing", "", 17, T("AB") + K({kKeyDel, kEnter}), "AB", 2, exitNext, 0},
      {"Del keeps the length", "ABC", 3, K({kKeyDel}) + T("X") + K({kEnter}), "XBC", 1, exitNext, 0},
      {"Ctrl+Y blanks the text", "SMITH", 17, K({kKeyEnd, kKeyCtrlY, kEnter}), "", 0, exitNext, 0},
      {"Ctrl+Y keeps the length", "ABC", 3, K({kKeyCtrlY}) + T("XYZW") + K({kEnter}), "XYZ", 3, exitNext, 1},

      // The pending erase
      {"Ctrl+Q then y erases from the cursor", "SMITH", 17, K({kKeyRight, kKeyRight, kKeyCtrlQ}) + T("y") + K({kEnter}),
       "SM", 2, exitNext, 0},
      {"a key that types nothing keeps the erase pending", "SMITH", 17,
       K({kKeyEnd, kKeyCtrlQ, kKeyLeft}) + T("y") + K({kEnter}), "SMI", 3, exitNext, 0},
      {"Ctrl+Q then y at the front of a full field", "ABC", 3, K({kKeyCtrlQ}) + T("y") + K({kEnter}), "", 0, exitNext,
       0},
      {"Ctrl+Q then y after a beep at the end", "M", 1, T("F") + K({kKeyCtrlQ}) + T("y") + K({kEnter}), "", 0, exitNext,
       1},
      {"an upper-case Y is typed", "SMITH", 17, K({kKeyCtrlQ}) + T("Y") + K({kEnter}), "YSMITH", 1, exitNext, 0},
      {"another character spends the erase", "SMITH", 17, K({kKeyCtrlQ}) + T("ay") + K({kEnter}), "aySMITH", 2,
       exitNext, 0},
      {"y without Ctrl+Q is typed", "", 17, T("y") + K({kEnter}), "y", 1, exitNext, 0},

      // Esc and what comes back
      {"Esc restores the entry text", "SMITH", 17, K({kKeyEnd}) + T("XY") + K({kKeyEsc, kEnter}), "SMITH", 0, exitNext,
       0},
      {"Esc in a field empty on entry", "", 17, T("ABC") + K({kKeyEsc, kEnter}), "", 0, exitNext, 0},
      {"Esc brings back insert mode", "AB", 17, K({kKeyIns, kKeyEsc}) + T("X") + K({kEnter}), "XAB", 1, exitNext, 0},
      {"leading blanks stay, trailing ones go", "  SMITH  ", 17, K({kEnter}), "  SMITH", 0, exitNext, 0},
      {"blanks only come back empty", "   ", 17, K({kEnter}), "", 0, exitNext, 0},

      // Exit keys
      {"Tab", "A", 17, K({kKeyTab}), "A", 0, exitNext, 0},
      {"Shift+Tab", "A", 17, K({kKeyShiftTab}), "A", 0, exitPrevious, 0},
      {"Up", "A", 17, K({kKeyUp}), "A", 0, exitAbove, 0},
      {"Down", "A", 17, K({kKeyDown}), "A", 0, exitBelow, 0},
      {"F1", "", 17, T("AB") + K({kKeyF1}), "AB", 2, exitSearch, 0},
      {"F2", "", 17, T("AB") + K({kKeyF2}), "AB", 2, exitQuit, 0},

      // Keys of no use
      {"F5, PgDn, PgUp, F11 and control codes beep", "AB", 17,
       K({FunctionKey(5), kKeyPgDn, kKeyPgUp, kKeyF11, 1, 31, kEnter}), "AB", 0, exitNext, 6},
  };
}

TEST_F(FieldEditorTest, KeyScripts) {
  for (const EditCase& c : EditCases()) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so an erase left armed by one would swallow the next case's
    // first y.
    pendingErase = PendingErase{};
    // The backend's count runs on through the loop, so only the difference belongs to this case.
    const int beepsBefore = screen.Beeps();
    Play(c.keys);
    std::string text = c.entry;
    // No case expects -1, so an offset that was never set cannot pass.
    int offset = -1;
    EXPECT_EQ(Edit(text, c.maxLength, offset), c.exitCode);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(screen.Beeps() - beepsBefore, c.beeps);
    // Keys left over would mean that the field was left too early, and they would run into the
    // next case.
    EXPECT_TRUE(screen.ScriptDone());
  }
}

TEST_F(FieldEditorTest, PendingEraseCarriesIntoTheNextField) {
  Play(K({kKeyCtrlQ, kKeyTab}));
  std::string first = "SMITH";
  int offset = 0;
  EXPECT_EQ(Edit(first, 17, offset), exitNext);
  EXPECT_EQ(first, "SMITH");
  // Tab types nothing, so it leaves the field without using up the erase.
  EXPECT_TRUE(pendingErase.armed);

  // The second field starts with its cursor at 0, so the y erases all of "JONES" and is not typed
  // itself.
  Play(T("y") + K({kKeyEnter}));
  std::string second = "JONES";
  Edit(second, 17, offset);
  EXPECT_EQ(second, "");
  EXPECT_FALSE(pendingErase.armed);
}

TEST_F(FieldEditorTest, CursorShapeFollowsTheMode) {
  // The inner lambda copies the two numbers because it runs later, during Edit, when this call's
  // parameters no longer exist.
  auto expectShape = [](int first, int last) {
    return [first, last] {
      EXPECT_TRUE(CursorVisible());
      EXPECT_EQ(CursorFirstScanLine(), first);
      EXPECT_EQ(CursorLastScanLine(), last);
    };
  };
  // Insert mode covers scan lines 6 to 7, overtype mode 1 to 7.
  screen.Call(expectShape(6, 7));
  screen.Key(kKeyIns);
  screen.Call(expectShape(1, 7));
  // Esc has to end overtype mode as well as restore the text, hence the insert shape in the next
  // check.
  screen.Key(kKeyEsc);
  screen.Call(expectShape(6, 7));
  screen.Keys({kKeyIns, kKeyIns});
  screen.Call(expectShape(6, 7));
  screen.Key(kEnter);
  std::string text = "AB";
  int offset = 0;
  // The queued checks run only now, each between the keys it was queued between.
  Edit(text, 17, offset);
}

// What the field shows while it is edited: the text in the colours in force,
// and after Esc nothing of the discarded edit beside the entry text.
TEST_F(FieldEditorTest, FieldOnTheScreen) {
  // Typed at offset 0 in front of "AB", this makes five characters, so the seven columns read
  // below end in two blanks and the cursor stands at offset 3.
  const std::string_view kLeftover = "XYZ";
  screen.Type(kLeftover);
  screen.Call([] {
    EXPECT_EQ(MemoryBackend::ShownText(kRow, kColumn, 7), "XYZAB  ");
    EXPECT_EQ(CellAt(ShownPage(), kRow, kColumn).attribute, MakeAttribute(7, 1));
    EXPECT_EQ(CursorColumn(), kColumn + 3);
  });
  // Home brings the cursor back from offset 3 to 0, so Del takes the X and the rest moves up one
  // column.
  screen.Keys({kKeyHome, kKeyDel});
  screen.Call([] { EXPECT_EQ(MemoryBackend::ShownText(kRow, kColumn, 7), "YZAB   "); });
  screen.Key(kKeyEsc);
  // The text shrinks from four characters to two here; the columns that held its tail must be
  // blanked on the screen too.
  screen.Call([] { EXPECT_EQ(MemoryBackend::ShownText(kRow, kColumn, 7), "AB     "); });
  screen.Key(kEnter);
  std::string text = "AB";
  int offset = 0;
  Edit(text, 17, offset);
  EXPECT_EQ(text, "AB");
}

}  // namespace
}  // namespace kinreach::search
