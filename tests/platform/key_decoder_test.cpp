/*
 * Tests a decoder that turns terminal bytes into key codes and mouse reports, and a counter that
 * turns such reports into wheel travel, button bits and a pointer cell. Most decoder tests go
 * through FeedAll, which hands over the feeds in order, treats one marker text as a timeout, and
 * drains the decoder with Take at the end; KeysOf and Keys reduce the result to key codes. Each
 * row of kCases runs as a parameterized test of its own. Decoder and counter both carry state from
 * call to call, such as unfinished bytes or held buttons, so every test builds its own.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kinreach::platform {
namespace {

// A feed of this text stands for "no more bytes within the wait".
const std::string kTimeout = "<timeout>";

// One row of the decoding table. The name also becomes part of the test's name, so it has to stay
// unique once punctuation and spaces are replaced by underscores.
struct DecodeCase {
  const char* name;
  // Each element is one Feed call, so the places where a sequence is cut into elements stand for
  // the borders between reads. An element equal to kTimeout calls TimeOut instead.
  std::vector<std::string> feeds;
  std::vector<KeyCode> keys;
};

// Nothing is taken until all feeds are in, so the decoder has to queue its inputs in order across
// Feed and TimeOut calls. Tests that care about what is available in between call Feed and Take
// themselves.
std::vector<TerminalInput> FeedAll(KeyDecoder& decoder, const std::vector<std::string>& feeds) {
  for (const std::string& feed : feeds) {
    if (feed == kTimeout) {
      decoder.TimeOut();
    } else {
      decoder.Feed(feed);
    }
  }
  std::vector<TerminalInput> out;
  TerminalInput input;
  while (decoder.Take(input)) out.push_back(input);
  return out;
}

// Mouse reports are dropped here, so a comparison of the result does not notice a stray one; tests
// that must rule that out check the size of the full input list.
std::vector<KeyCode> KeysOf(const std::vector<TerminalInput>& inputs) {
  std::vector<KeyCode> keys;
  for (const TerminalInput& input : inputs) {
    if (input.kind == TerminalInput::Kind::Key) keys.push_back(input.key);
  }
  return keys;
}

// A new decoder for each call keeps an unfinished sequence in one set of feeds from swallowing the
// start of the next.
std::vector<KeyCode> Keys(const std::vector<std::string>& feeds) {
  KeyDecoder decoder;
  return KeysOf(FeedAll(decoder, feeds));
}

const KeyCode kF4 = FunctionKey(4);
const KeyCode kF5 = FunctionKey(5);

// The rows copy kTimeout, kF4 and kF5, so those must stay defined above: objects in one source
// file are initialised in order of definition. A literal is cut in two where a letter such as "a"
// follows a hex escape, since "\x9ba" would be read as one escape. The row with the NUL passes a
// length of 3, because the plain constructor would stop after the "a".
const DecodeCase kCases[] = {
    // Characters and control keys.
    {"letters", {"aZ 1~"}, {'a', 'Z', ' ', '1', '~'}},
    {"enter as CR and as LF", {"\r\n"}, {13, 13}},
    {"backspace as DEL and as ^H", {"\x7f\x08"}, {8, 8}},
    {"tab", {"\t"}, {9}},
    {"control keys reach the program", {"\x11\x13\x19\x03\x1a\x1c"}, {17, 19, 25, 3, 26, 28}},
    {"NUL is no key", {std::string("a\0b", 3)}, {'a', 'b'}},
    // xterm, normal and application cursor mode.
    {"xterm arrows", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
    {"application arrows", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
    {"xterm home end", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, {kKeyHome, kKeyEnd, kKeyHome, kKeyEnd}},
    {"F1-F4 as SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {kKeyF1, kKeyF2, kKeyF3, kF4}},
    {"F5-F12", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
     {kF5, FunctionKey(6), FunctionKey(7), FunctionKey(8), FunctionKey(9), kKeyF10, kKeyF11, kKeyF12}},
    {"editing keys", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, {kKeyIns, kKeyDel, kKeyPgUp, kKeyPgDn}},
    {"ctrl arrows", {"\x1b[1;5D\x1b[1;5C"}, {kKeyCtrlLeft, kKeyCtrlRight}},
    {"ctrl shift arrows", {"\x1b[1;6D\x1b[1;6C"}, {kKeyCtrlLeft, kKeyCtrlRight}},
    {"shift tab", {"\x1b[Z"}, {kKeyShiftTab}},
    {"modifiers on other keys give the plain key",
     {"\x1b[1;2A\x1b[1;3D\x1b[1;5B\x1b[3;5~\x1b[1;2P\x1b[15;2~\x1bO2R"},
     {kKeyUp, kKeyLeft, kKeyDown, kKeyDel, kKeyF1, kF5, kKeyF3}},
    {"keypad in application mode", {"\x1bOM\x1bOp\x1bOy\x1bOk"}, {kKeyEnter, '0', '9', '+'}},
    // tmux and screen; older terminals.
    {"tmux home end", {"\x1b[1~\x1b[4~"}, {kKeyHome, kKeyEnd}},
    {"older ctrl arrows", {"\x1b[5D\x1b[5C\x1bO5D"}, {kKeyCtrlLeft, kKeyCtrlRight, kKeyCtrlLeft}},
    {"F1-F4 as CSI 11-14", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, {kKeyF1, kKeyF2, kKeyF3, kF4}},
    {"rxvt home end", {"\x1b[7~\x1b[8~"}, {kKeyHome, kKeyEnd}},
    // Linux console.
    {"console F1-F5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, {kKeyF1, kKeyF2, kKeyF3, kF4, kF5}},
    {"console shift tab", {"\x1b\t"}, {kKeyShiftTab}},
    // rxvt.
    {"rxvt ctrl arrows", {"\x1bOd\x1bOc\x1bOa"}, {kKeyCtrlLeft, kKeyCtrlRight, kKeyUp}},
    {"rxvt shift arrows", {"\x1b[d\x1b[c"}, {kKeyLeft, kKeyRight}},
    {"rxvt ctrl and shift editing keys", {"\x1b[2^\x1b[3$\x1b[11^\x1b[5@"}, {kKeyIns, kKeyDel, kKeyF1, kKeyPgUp}},
    // Esc and Alt.
    {"alt key gives the key", {"\x1bx\x1b\xc3\xa9"}, {'x', 130}},
    {"alt with a sequence gives the key", {"\x1b\x1b[A\x1b\x1bOD"}, {kKeyUp, kKeyLeft}},
    {"esc then a control key", {"\x1b\r"}, {27, 13}},
    {"lone esc after the wait", {"\x1b", kTimeout}, {27}},
    {"two escs after the wait", {"\x1b\x1b", kTimeout}, {27, 27}},
    {"esc, the wait, then [", {"\x1b", kTimeout, "["}, {27, '['}},
    {"esc, the wait, then a sequence", {"\x1b", kTimeout, "\x1b[B"}, {27, kKeyDown}},
    // Sequences split across reads.
    {"split CSI", {"\x1b", "[", "1;", "5", "D"}, {kKeyCtrlLeft}},
    {"split SS3", {"\x1bO", "P"}, {kKeyF1}},
    {"split console key", {"\x1b[", "[", "B"}, {kKeyF2}},
    {"split UTF-8", {"\xe2", "\x96", "\x91"}, {176}},
    // UTF-8 to code page 437.
    {"accented letters", {"\xc3\xa9\xc3\xbc\xc3\x89"}, {130, 129, 144}},
    {"symbols and box drawing", {"\xc2\xbd\xce\xb1\xe2\x95\x90"}, {171, 224, 205}},
    // Letters code page 437 lacks, as the importer writes them: č ł ő œ €.
    {"letters code page 437 lacks", {"\xc4\x8d\xc5\x82\xc5\x91\xc5\x93\xe2\x82\xac"},
     {'c', 'l', 0x94, 'o', 'e', 'E', 'U', 'R'}},
    {"characters without a plain form", {"\xe6\x97\xa5\xf0\x9f\x98\x80x"}, {'?', '?', 'x'}},
    // A lone accent has no plain letter: it comes as the character alone.
    {"a lone accent is no letter, the C1 controls give no key", {"\xcc\x81\xc2\x85\xc2\x9b" "a"},
     {kKeyUnheldCharacter, 'a'}},
    {"invalid UTF-8 gives no key",
     {"\x80\xbf\xc0\xaf\xed\xa0\x80\xf8\xff\xf4\x90\x80\x80" "a"}, {'a'}},
    {"a broken character gives way to the next byte", {"\xc3(\xe2\x82x"}, {'(', 'x'}},
    {"unfinished character dropped after the wait", {"\xc3", kTimeout, "a"}, {'a'}},
    // Sequences that are no key are swallowed whole.
    {"device reports", {"\x1b[?1;2c\x1b[>0;95;0c" "a"}, {'a'}},
    {"unknown CSI", {"\x1b[200~\x1b[99~\x1b[I\x1b[O\x1b[1;5X" "b"}, {'b'}},
    {"unknown SS3", {"\x1bOz\x1bO1;5Z" "c"}, {'c'}},
    {"unknown console key", {"\x1b[[Z" "d"}, {'d'}},
    {"unfinished CSI dropped after the wait", {"\x1b[1;", kTimeout}, {}},
    {"a control byte breaks off a sequence", {"\x1b[1;5\r\x1bO\t"}, {13, 9}},
    {"a new ESC breaks off a sequence", {"\x1b[1;\x1b[A"}, {kKeyUp}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase. Without it a failing row would be shown as raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesTheKeys) {
  const DecodeCase& c = GetParam();
  // Whole vectors are compared, so a surplus, missing or reordered key fails the row as much as a
  // wrong one.
  EXPECT_EQ(Keys(c.feeds), c.keys);
}

INSTANTIATE_TEST_SUITE_P(KeyDecoder, DecodeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and no duplicates: "split UTF-8" becomes "split_UTF_8". The
                           // cast matters because isalnum is undefined for negative char values.
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// A character the code page lacks comes with its plain letters' keys, each
// holding the character typed and the first marked, for the prompts that
// take it whole; one split across reads too.
TEST(KeyDecoder, ACharacterTheCodePageLacksComesWithItsKeys) {
  KeyDecoder decoder;
  // The reads cut two characters apart: \xc5 and \x93 make œ, and \xe6\x97 and \xa5 make 日. Ø and
  // é arrive whole.
  const std::vector<TerminalInput> inputs = FeedAll(decoder, {"\xc3\x98\xc5", "\x93\xe6\x97", "\xa5\xc3\xa9"});
  // ASSERT stops the test on a wrong key list, before the loop below pairs inputs with
  // expectations by index.
  ASSERT_EQ(KeysOf(inputs), (std::vector<KeyCode>{'O', 'o', 'e', '?', 130}));  // Ø œ 日 é
  // œ gives two keys, 'o' and 'e', both holding U+0153, with the mark on the 'o' alone. é is in
  // the code page as 130, so its key holds no character and no mark.
  const std::vector<std::pair<char32_t, bool>> characters = {
      {U'\u00D8', true}, {U'\u0153', true}, {U'\u0153', false}, {U'\u65E5', true}, {0, false}};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    EXPECT_EQ(std::make_pair(inputs[i].character, inputs[i].firstOfCharacter), characters[i]) << i;
  }
}

// After each part the bytes so far could still grow into a longer sequence, so Take must refuse
// and Waiting must hold. The final "C" completes ESC [ 1;5C, which gives one key and ends the
// waiting.
TEST(KeyDecoder, WaitsForTheRestOfASequenceBeforeGivingAnything) {
  KeyDecoder decoder;
  TerminalInput input;
  for (const std::string& part : {std::string("\x1b"), std::string("["), std::string("1;5")}) {
    decoder.Feed(part);
    EXPECT_FALSE(decoder.Take(input)) << "after " << part;
    EXPECT_TRUE(decoder.Waiting());
  }
  decoder.Feed("C");
  ASSERT_TRUE(decoder.Take(input));
  EXPECT_EQ(input.key, kKeyCtrlRight);
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoder, TerminalDescriptionSequencesComeFirst) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1b[Y", kKeyEnd);         // a form the built-in table lacks
  decoder.AddSequence("\x1bOP", kKeyF2);          // overrides the built-in meaning
  decoder.AddSequence("\x1bk", kKeyF10);          // ESC and one byte
  decoder.AddSequence("ab", kKeyF1);              // not an escape sequence: ignored
  decoder.AddSequence("\x1b[W", kNoKey);          // no key: ignored
  decoder.AddSequence("\x1b[V", static_cast<KeyCode>(0x1234));  // not a key code: ignored
  // ESC k would otherwise be Alt with 'k' and give 'k'. The ignored "ab" shows as two plain
  // letters, while ESC [ W and ESC [ V leave no trace because an unknown CSI sequence is swallowed
  // whole.
  EXPECT_EQ(KeysOf(FeedAll(decoder, {"\x1b[Y\x1bOP\x1bk" "ab\x1b[W\x1b[V"})),
            (std::vector<KeyCode>{kKeyEnd, kKeyF2, kKeyF10, 'a', 'b'}));
}

struct MouseCase {
  const char* name;
  std::string bytes;
  MouseReport report;
};

// In the old form each of the three bytes after ESC [ M is its value plus 32: space, '*' and '%'
// are 32, 42 and 37, giving button 0, column 10, row 5. The byte \xff gives column 223. The urxvt
// form adds 32 to the button code alone, and SGR adds nothing. An old-form release arrives as code
// 3 with released false, since that form does not name the button.
TEST(KeyDecoder, DecodesMouseReports) {
  const MouseCase cases[] = {
      {"SGR press", "\x1b[<0;10;5M", {0, 10, 5, false}},
      {"SGR release", "\x1b[<0;10;5m", {0, 10, 5, true}},
      {"SGR motion, left held", "\x1b[<32;11;6M", {32, 11, 6, false}},
      {"SGR motion, no button", "\x1b[<35;200;300M", {35, 200, 300, false}},
      {"SGR wheel down", "\x1b[<65;1;2M", {65, 1, 2, false}},
      {"old form press", "\x1b[M *%", {0, 10, 5, false}},
      {"old form release", "\x1b[M#!\"", {3, 1, 2, false}},
      {"old form beyond column 95", std::string("\x1b[M@\xff\x21"), {32, 223, 1, false}},
      {"urxvt decimal form", "\x1b[32;10;5M", {0, 10, 5, false}},
  };
  for (const MouseCase& c : cases) {
    KeyDecoder decoder;
    // The letters on both sides show that the report takes exactly its own bytes: one too many
    // would eat the 'b', one too few would add an input.
    const auto inputs = FeedAll(decoder, {"a" + c.bytes + "b"});
    ASSERT_EQ(inputs.size(), 3u) << c.name;
    EXPECT_EQ(inputs[0].key, 'a') << c.name;
    ASSERT_EQ(inputs[1].kind, TerminalInput::Kind::Mouse) << c.name;
    EXPECT_EQ(inputs[1].mouse.buttonCode, c.report.buttonCode) << c.name;
    EXPECT_EQ(inputs[1].mouse.column, c.report.column) << c.name;
    EXPECT_EQ(inputs[1].mouse.row, c.report.row) << c.name;
    EXPECT_EQ(inputs[1].mouse.released, c.report.released) << c.name;
    EXPECT_EQ(inputs[2].key, 'b') << c.name;
  }
}

TEST(KeyDecoder, MouseReportsSplitAcrossReads) {
  KeyDecoder decoder;
  // The cuts fall inside numbers, so "1" and "2" must join to column 12 and "3" and "4" to row 34.
  // The third read ends one report and opens an old-form one, whose last byte '"' is 34, less 32
  // row 2.
  const auto inputs = FeedAll(decoder, {"\x1b[<0;1", "2;3", "4M\x1b[M", " ", "!", "\""});
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].mouse.column, 12);
  EXPECT_EQ(inputs[0].mouse.row, 34);
  EXPECT_EQ(inputs[1].mouse.row, 2);
}

TEST(KeyDecoder, MalformedMouseReportsAreSwallowed) {
  // Two numbers, four numbers and a colon among them: each breaks the three-number form, yet the
  // sequence is consumed up to its final M and gives no input.
  EXPECT_EQ(Keys({"\x1b[<0;1M\x1b[<0;1;2;3M\x1b[<0:1;2M" "x"}), (std::vector<KeyCode>{'x'}));
  EXPECT_EQ(Keys({"\x1b[M\r"}), (std::vector<KeyCode>{13}));  // not a report: the CR stays a key
}

TEST(KeyDecoder, AnOverlongSequenceIsDroppedToItsEndAndTheBufferStaysShort) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[");
  for (int i = 0; i < 10000; ++i) {
    // Parameter bytes never end a CSI sequence, so the decoder has to discard them while
    // remembering that it is still inside one.
    decoder.Feed(i % 2 ? "1" : ";");
    ASSERT_LE(decoder.PendingBytes(), KeyDecoder::kMaxSequence);
  }
  // The "A" is the final byte of the dropped sequence and must not come out as a letter or as the
  // up arrow; the "x" after it is an ordinary key again.
  EXPECT_EQ(KeysOf(FeedAll(decoder, {"A", "x"})), (std::vector<KeyCode>{'x'}));
  // A control byte also ends a long run, and is itself kept as a key.
  EXPECT_EQ(Keys({"\x1b[" + std::string(100, '2') + "\ry"}), (std::vector<KeyCode>{13, 'y'}));
}

// Arbitrary bytes, weighted towards the bytes sequences are made of: only
// valid key codes come out, and the pending bytes stay bounded.
TEST(KeyDecoder, ArbitraryBytesGiveOnlyValidKeys) {
  // Together with 1 to 255 these are the codes the decoder may give; a new extended key has to be
  // added here or the check below rejects it.
  std::set<KeyCode> extended = {kKeyShiftTab, kKeyHome, kKeyUp, kKeyPgUp, kKeyLeft, kKeyRight, kKeyEnd,
                                kKeyDown, kKeyPgDn, kKeyIns, kKeyDel, kKeyCtrlLeft, kKeyCtrlRight};
  for (int n = 1; n <= 12; ++n) extended.insert(FunctionKey(n));
  extended.insert(kKeyUnheldCharacter);
  // Repeated characters act as weights: ESC, '[' and 'O' stand here three times so that many
  // chunks form sequences.
  const std::string alphabet = "\x1b\x1b\x1b[[[OOO;;0123456789<~^$@ABCDHFPQRSZMmabcd\r\t\x7f\xc3\xa9\xe2\x80\xf0\xff";
  std::uint32_t seed = 12345;
  // A fixed seed makes each run feed the same bytes, so a failure can be repeated. The upper 16
  // bits are used because the low bits of such a generator repeat after short periods.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  KeyDecoder decoder;
  std::size_t keys = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    const int length = static_cast<int>(next() % 8);
    for (int i = 0; i < length; ++i) {
      // About one byte in four is arbitrary, the rest come from the alphabet.
      chunk.push_back(next() % 4 == 0 ? static_cast<char>(next() & 0xFF) : alphabet[next() % alphabet.size()]);
    }
    decoder.Feed(chunk);
    // Timing out after roughly one chunk in five leaves most unfinished sequences to run on into
    // the next chunk.
    if (next() % 5 == 0) decoder.TimeOut();
    ASSERT_LE(decoder.PendingBytes(), KeyDecoder::kMaxSequence);
    TerminalInput input;
    while (decoder.Take(input)) {
      if (input.kind != TerminalInput::Kind::Key) continue;
      ++keys;
      ASSERT_TRUE((input.key >= 1 && input.key <= 255) || extended.count(input.key)) << input.key;
    }
  }
  // Guards against an empty pass: if the decoder gave no keys, the check inside the loop would
  // never run.
  EXPECT_GT(keys, 1000u);
}

// One report and the readings expected after it. The steps share one counter, so the expected
// values build on the steps before, and a new step in the middle can change later ones.
struct CountStep {
  MouseReport report;
  int mickeys;  // the reading taken after the report
  // 1 for left, 2 for right, 3 for both.
  int buttons;
  // Row comes before column here, while MouseReport has column before row: the report {35, 10, 7,
  // false} expects 7, 10.
  int pointerRow;  // the cell under the pointer afterwards
  int pointerColumn;
};

TEST(MouseMotionCounter, FollowsThePointerWheelStepsAndButtons) {
  const CountStep steps[] = {
      {{35, 10, 5, false}, 0, 0, 5, 10},    // the pointer's cell; travel is no motion
      {{35, 10, 7, false}, 0, 0, 7, 10},
      {{0, 40, 6, false}, 0, 1, 6, 40},     // left pressed
      {{32, 40, 8, false}, 0, 1, 8, 40},    // dragged with left held
      {{0, 40, 8, true}, 0, 0, 8, 40},      // left released
      {{2, 40, 8, false}, 0, 2, 8, 40},     // right pressed
      {{0, 40, 8, false}, 0, 3, 8, 40},     // and left
      {{3, 40, 8, false}, 0, 0, 8, 40},     // the old form's release: both up
      {{64, 40, 8, false}, -18, 0, 8, 40},  // wheel up
      {{65, 41, 9, false}, 18, 0, 9, 41},   // wheel down, a cell further
      {{1, 40, 9, false}, 0, 0, 9, 40},     // the middle button is not tracked
      {{128, 40, 9, false}, 0, 0, 9, 40},   // nor the extra buttons
      {{0, 40, 9, false}, 0, 1, 9, 40},
      {{35, 41, 9, false}, 0, 0, 9, 41},    // motion with no button held
  };
  MouseMotionCounter counter;
  EXPECT_FALSE(counter.Pointer().known);
  int index = 0;
  for (const CountStep& step : steps) {
    counter.Apply(step.report);
    // Taking uses up the reading, so a wheel step counts 18 in its own step and 0 in the next.
    EXPECT_EQ(counter.Take().verticalMickeys, step.mickeys) << "step " << index;
    EXPECT_EQ(counter.TakeButtonState(), step.buttons) << "step " << index;
    const MousePointer pointer = counter.Pointer();
    EXPECT_TRUE(pointer.known) << "step " << index;
    EXPECT_EQ(pointer.row, step.pointerRow) << "step " << index;
    EXPECT_EQ(pointer.column, step.pointerColumn) << "step " << index;
    ++index;
  }
}

// Forget clears a button whose release has not arrived, and the next report makes the pointer
// known again.
TEST(MouseMotionCounter, ForgettingLosesThePointerAndLetsTheButtonsGo) {
  MouseMotionCounter counter;
  counter.Apply({0, 3, 8, false});
  counter.Forget();
  EXPECT_EQ(counter.ButtonState(), 0);
  EXPECT_FALSE(counter.Pointer().known);
  counter.Apply({35, 4, 20, false});
  EXPECT_EQ(counter.Pointer().row, 20);
  EXPECT_EQ(counter.Pointer().column, 4);
}

TEST(MouseMotionCounter, QuickClickAndFastWheelArriveWhole) {
  MouseMotionCounter counter;
  counter.Apply({0, 40, 12, false});  // press and release in one read
  counter.Apply({0, 40, 12, true});
  // The press is kept until it is read once, although the release has already been applied; the
  // second reading shows the button up.
  EXPECT_EQ(counter.TakeButtonState(), 1);
  EXPECT_EQ(counter.TakeButtonState(), 0);
  for (int i = 0; i < 3; ++i) counter.Apply({65, 40, 12, false});  // three steps down at once
  counter.Apply({64, 40, 12, false});                                // and one up
  // Opposite steps cancel, leaving 3 - 1 = 2 steps down, and each reading hands out one step of 18
  // until none is left.
  for (int reading : {18, 18, 0}) EXPECT_EQ(counter.Take().verticalMickeys, reading);
  counter.Apply({64, 40, 12, false});
  // A wheel step not yet read is discarded too, so the reading is 0 and not -18.
  counter.Forget();
  EXPECT_EQ(counter.Take().verticalMickeys, 0);
}

}  // namespace
}  // namespace kinreach::platform
