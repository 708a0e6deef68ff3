#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/cp437_letters.h"
#include "platform/decimal_number.h"
#include "platform/utf8_sequence.h"

namespace kinreach::platform {
namespace {

constexpr unsigned char kEsc = 0x1B;
// Past ASCII, the characters from U+00A0 on; below it lie the C1 controls.
constexpr char32_t kFirstPrintableAfterAscii = 0xA0;

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
constexpr int kCtrlModifierBit = 4;

bool IsParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

bool ValidKeyCode(KeyCode key) {
  const auto bits = static_cast<std::uint16_t>(key);
  return key != kNoKey && (bits <= 0xFF || (bits & 0xFF) == 0);
}

// The numbers of a sequence's parameters ("1;5" gives 1 and 5); empty
// numbers count 0. False when the parameters hold anything but digits and
// semicolons, as the private forms do.
bool ParseNumbers(std::string_view parameters, std::vector<int>& numbers) {
  numbers.assign(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      if (numbers.size() == 8) return false;
      numbers.push_back(0);
    } else if (IsDecimalDigit(c)) {
      if (numbers.back() < 100000) numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

// The key of "CSI n ~": the VT220 editing and function keys, with the
// numbers older terminals use for F1-F4 and Home/End.
KeyCode TildeKey(int number) {
  switch (number) {
    case 1: case 7: return kKeyHome;
    case 2: return kKeyIns;
    case 3: return kKeyDel;
    case 4: case 8: return kKeyEnd;
    case 5: return kKeyPgUp;
    case 6: return kKeyPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11);
    case 23: return kKeyF11;
    case 24: return kKeyF12;
    default: return kNoKey;
  }
}

// The key of a sequence ending in a letter, CSI and SS3 alike.
KeyCode LetterKey(unsigned char final, bool ctrl) {
  switch (final) {
    case 'A': return kKeyUp;
    case 'B': return kKeyDown;
    case 'C': return ctrl ? kKeyCtrlRight : kKeyRight;
    case 'D': return ctrl ? kKeyCtrlLeft : kKeyLeft;
    case 'H': return kKeyHome;
    case 'F': return kKeyEnd;
    case 'P': return kKeyF1;
    case 'Q': return kKeyF2;
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return kNoKey;
  }
}

// rxvt: Ctrl+arrows as SS3 a-d, Shift+arrows as CSI a-d.
KeyCode RxvtArrowKey(unsigned char final, bool ctrl) {
  switch (final) {
    case 'a': return kKeyUp;
    case 'b': return kKeyDown;
    case 'c': return ctrl ? kKeyCtrlRight : kKeyRight;
    case 'd': return ctrl ? kKeyCtrlLeft : kKeyLeft;
    default: return kNoKey;
  }
}

// The numeric keypad in application mode: SS3 j-y, SS3 X, SS3 M.
KeyCode KeypadKey(unsigned char final) {
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return static_cast<KeyCode>(kKeypad[final - 'j']);
  if (final == 'X') return '=';
  if (final == 'M') return kKeyEnter;
  return kNoKey;
}

// Ctrl held, by the modifier parameter: the second number ("1;5D"), or the
// only one in the older form ("5D").
bool CtrlHeld(const std::vector<int>& numbers) {
  const int modifier = numbers.size() >= 2 ? numbers[1] : numbers[0];
  return modifier >= 2 && ((modifier - 1) & kCtrlModifierBit) != 0;
}

}  // namespace

// What decoding the front of the pending bytes came to: wait for more, or
// `length` bytes used up, giving `inputs`, none or more. `overlong` marks a
// sequence too long to keep.
struct KeyDecoder::Step {
  bool needMore = false;
  bool overlong = false;
  std::size_t length = 0;
  std::vector<TerminalInput> inputs;

  static Step NeedMore() { return Step{true, false, 0, {}}; }
  static Step Overlong() { return Step{false, true, 0, {}}; }
  static Step Drop(std::size_t n) { return Step{false, false, n, {}}; }
  static Step Key(std::size_t n, KeyCode key) {
    if (key == kNoKey) return Drop(n);
    TerminalInput input;
    input.key = key;
    return Step{false, false, n, {input}};
  }
  // One key for each code of a character's code page 437 letters.
  static Step Characters(std::size_t n, std::string_view cp437) {
    Step step = Drop(n);
    for (const char code : cp437) {
      TerminalInput input;
      input.key = static_cast<KeyCode>(static_cast<unsigned char>(code));
      step.inputs.push_back(input);
    }
    return step;
  }
  // A character code page 437 lacks: the keys of its plain letters, each
  // with the character beside it; kKeyUnheldCharacter alone when it has
  // none.
  static Step Unheld(std::size_t n, char32_t character, std::string_view plainLetters) {
    Step step = Characters(n, plainLetters);
    if (step.inputs.empty()) {
      TerminalInput input;
      input.key = kKeyUnheldCharacter;
      step.inputs.push_back(input);
    }
    for (TerminalInput& input : step.inputs) input.character = character;
    step.inputs.front().firstOfCharacter = true;
    return step;
  }
  static Step Mouse(std::size_t n, MouseReport report) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::Mouse;
    input.mouse = report;
    return Step{false, false, n, {input}};
  }
};

void KeyDecoder::AddSequence(std::string_view bytes, KeyCode key) {
  if (bytes.size() < 2 || bytes.size() > kMaxSequence) return;
  if (static_cast<unsigned char>(bytes[0]) != kEsc || !ValidKeyCode(key)) return;
  extra_.emplace_back(std::string(bytes), key);
}

std::optional<KeyCode> KeyDecoder::ExtraSequence(std::string_view bytes) const {
  for (const auto& [sequence, key] : extra_) {
    if (sequence == bytes) return key;
  }
  return std::nullopt;
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) FeedByte(static_cast<unsigned char>(c));
}

void KeyDecoder::FeedByte(unsigned char byte) {
  if (skipping_) {
    if (IsParameterByte(byte) || IsIntermediateByte(byte)) return;
    skipping_ = false;
    if (IsFinalByte(byte)) return;
  }
  pending_.push_back(static_cast<char>(byte));
  Settle();
}

void KeyDecoder::Settle() {
  while (!pending_.empty()) {
    const Step step = Decode(pending_);
    if (step.needMore) return;
    if (step.overlong) {
      pending_.clear();
      skipping_ = true;
      return;
    }
    decoded_.insert(decoded_.end(), step.inputs.begin(), step.inputs.end());
    pending_.erase(0, step.length);
  }
}

void KeyDecoder::TimeOut() {
  skipping_ = false;
  while (!pending_.empty()) {
    const bool loneEsc = static_cast<unsigned char>(pending_[0]) == kEsc &&
                         (pending_.size() == 1 || static_cast<unsigned char>(pending_[1]) == kEsc);
    if (loneEsc) {
      Emit(kKeyEsc);
      pending_.erase(0, 1);
    } else {
      pending_.clear();
    }
    Settle();
  }
}

void KeyDecoder::Emit(KeyCode key) {
  TerminalInput input;
  input.key = key;
  decoded_.push_back(input);
}

bool KeyDecoder::Take(TerminalInput& input) {
  if (decoded_.empty()) return false;
  input = decoded_.front();
  decoded_.pop_front();
  return true;
}

KeyDecoder::Step KeyDecoder::Decode(std::string_view bytes) const {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEsc) return DecodeEscape(bytes);
  if (first == '\r' || first == '\n') return Step::Key(1, kKeyEnter);
  if (first == 0x7F || first == 0x08) return Step::Key(1, kKeyBackspace);
  if (first < 0x80) return Step::Key(1, first);  // 0 gives no key
  return DecodeUtf8(bytes);
}

KeyDecoder::Step KeyDecoder::DecodeEscape(std::string_view bytes) const {
  if (bytes.size() < 2) return Step::NeedMore();
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == '[') return DecodeCsi(bytes);
  if (second == 'O') return DecodeSs3(bytes);
  if (second == kEsc) {
    // ESC ESC [ ... is a sequence sent with Alt held: the key without Alt.
    if (bytes.size() < 3) return Step::NeedMore();
    const auto third = static_cast<unsigned char>(bytes[2]);
    if (third == '[' || third == 'O') return Step::Drop(1);
    return Step::Key(1, kKeyEsc);
  }
  if (const auto extra = ExtraSequence(bytes.substr(0, 2))) return Step::Key(2, *extra);
  if (second == '\t') return Step::Key(2, kKeyShiftTab);  // the Linux console's Shift+Tab
  if (second >= 0x20 && second < 0x7F) return Step::Key(2, second);  // Alt+key: the key
  if (second >= 0x80) {
    const Step character = DecodeUtf8(bytes.substr(1));
    if (character.needMore) return character;
    Step withAlt = character;
    withAlt.length += 1;
    return withAlt;
  }
  return Step::Key(1, kKeyEsc);  // Esc, then a control character of its own
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view bytes) const {
  if (bytes.size() < 3) return Step::NeedMore();
  const auto third = static_cast<unsigned char>(bytes[2]);
  if (third == '[') return DecodeConsoleKey(bytes);
  if (third == 'M') return DecodeOldMouse(bytes);
  return DecodeSequence(bytes, true);
}

// The Linux console's F1-F5: ESC [ [ A-E.
KeyDecoder::Step KeyDecoder::DecodeConsoleKey(std::string_view bytes) const {
  if (bytes.size() < 4) return Step::NeedMore();
  const auto key = static_cast<unsigned char>(bytes[3]);
  if (key >= 'A' && key <= 'E') return Step::Key(4, FunctionKey(key - 'A' + 1));
  return IsFinalByte(key) || IsParameterByte(key) || IsIntermediateByte(key) ? Step::Drop(4) : Step::Drop(3);
}

// The old mouse report: ESC [ M, then button, column and row, each plus 32.
KeyDecoder::Step KeyDecoder::DecodeOldMouse(std::string_view bytes) const {
  constexpr std::size_t kLength = 6;
  for (std::size_t i = 3; i < bytes.size() && i < kLength; ++i) {
    if (static_cast<unsigned char>(bytes[i]) < 0x20) return Step::Drop(3);
  }
  if (bytes.size() < kLength) return Step::NeedMore();
  MouseReport report;
  report.buttonCode = static_cast<unsigned char>(bytes[3]) - 32;
  report.column = static_cast<unsigned char>(bytes[4]) - 32;
  report.row = static_cast<unsigned char>(bytes[5]) - 32;
  return Step::Mouse(kLength, report);
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::string_view bytes) const { return DecodeSequence(bytes, false); }

// A CSI or SS3 sequence: parameter bytes (and, for CSI, intermediate
// bytes) up to a final byte. A byte that cannot belong to it ends it
// unfinished; what came before is dropped and the byte decoded afresh.
KeyDecoder::Step KeyDecoder::DecodeSequence(std::string_view bytes, bool csi) const {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // rxvt ends its Shift forms with '$'; no key sends it as an intermediate.
    if (IsFinalByte(c) || (csi && c == '$')) {
      const std::string_view sequence = bytes.substr(0, i + 1);
      if (const auto extra = ExtraSequence(sequence)) return Step::Key(sequence.size(), *extra);
      return csi ? CsiInput(sequence) : Ss3Input(sequence);
    }
    if (!IsParameterByte(c) && !(csi && IsIntermediateByte(c))) return Step::Drop(i);
    if (i + 1 >= kMaxSequence) return Step::Overlong();
  }
  return Step::NeedMore();
}

KeyDecoder::Step KeyDecoder::CsiInput(std::string_view sequence) const {
  const std::size_t length = sequence.size();
  const auto final = static_cast<unsigned char>(sequence.back());
  const std::string_view parameters = sequence.substr(2, length - 3);
  std::vector<int> numbers;
  if (!parameters.empty() && parameters[0] == '<' && (final == 'M' || final == 'm')) {  // SGR mouse
    if (!ParseNumbers(parameters.substr(1), numbers) || numbers.size() != 3) return Step::Drop(length);
    return Step::Mouse(length, MouseReport{numbers[0], numbers[1], numbers[2], final == 'm'});
  }
  if (!ParseNumbers(parameters, numbers)) return Step::Drop(length);
  if (final == 'M' && numbers.size() == 3) {  // urxvt's decimal mouse report
    return Step::Mouse(length, MouseReport{numbers[0] - 32, numbers[1], numbers[2], false});
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') return Step::Key(length, TildeKey(numbers[0]));
  if (final == 'Z') return Step::Key(length, kKeyShiftTab);
  if (final >= 'a' && final <= 'd') return Step::Key(length, RxvtArrowKey(final, false));
  return Step::Key(length, LetterKey(final, CtrlHeld(numbers)));
}

KeyDecoder::Step KeyDecoder::Ss3Input(std::string_view sequence) const {
  const std::size_t length = sequence.size();
  const auto final = static_cast<unsigned char>(sequence.back());
  std::vector<int> numbers;
  if (!ParseNumbers(sequence.substr(2, length - 3), numbers)) return Step::Drop(length);
  if (final >= 'a' && final <= 'd') return Step::Key(length, RxvtArrowKey(final, true));
  if (const KeyCode keypad = KeypadKey(final)) return Step::Key(length, keypad);
  return Step::Key(length, LetterKey(final, CtrlHeld(numbers)));
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(std::string_view bytes) const {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const int leadLength = Utf8SequenceLength(lead);
  if (leadLength < 2) return Step::Drop(1);
  const auto length = static_cast<std::size_t>(leadLength);
  char32_t code = Utf8LeadBits(lead, leadLength);
  // The second byte's range rules out overlong forms, surrogates and
  // code points beyond U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  for (std::size_t i = 1; i < length && i < bytes.size(); ++i) {
    if (!IsUtf8Continuation(bytes[i])) return Step::Drop(i);
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (i == 1 && (c < low || c > high)) return Step::Drop(1);
    code = (code << 6) | (c & 0x3F);
  }
  if (bytes.size() < length) return Step::NeedMore();
  if (code < kFirstPrintableAfterAscii) return Step::Drop(length);  // the C1 controls
  // A letter code page 437 lacks is typed as the importer writes it: č as
  // c, œ as oe, and one without a plain form as "?", so that what is typed
  // finds what was imported and nothing typed is lost unseen. An accent
  // sent apart from its letter has no letter left to join. The character
  // itself goes with those keys, for a prompt that takes it whole.
  if (const int cp437 = UnicodeToCp437(code); cp437 >= 0) return Step::Key(length, static_cast<KeyCode>(cp437));
  LetterChanges changes;
  return Step::Unheld(length, code, Cp437Letters(std::u32string(1, code), changes));
}

}  // namespace kinreach::platform
