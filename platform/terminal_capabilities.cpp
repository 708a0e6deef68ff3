// What the terminal's description says: the strings its keys send, its
// control strings, and whether it reports the mouse.
#include "platform/terminal_backend.h"

#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

#include <term.h>

namespace kinreach::platform {
namespace {

struct TerminalKey {
  const char* capability;
  KeyCode key;
};

// The keys the program knows, by their terminfo names. Ctrl+Left and
// Ctrl+Right are extended names that many descriptions lack; the decoder's
// own table covers them there.
const TerminalKey kTerminalKeys[] = {
    {"kcuu1", kKeyUp},        {"kcud1", kKeyDown},      {"kcub1", kKeyLeft},      {"kcuf1", kKeyRight},
    {"khome", kKeyHome},      {"kend", kKeyEnd},        {"kich1", kKeyIns},       {"kdch1", kKeyDel},
    {"kpp", kKeyPgUp},        {"knp", kKeyPgDn},        {"kcbt", kKeyShiftTab},   {"kLFT5", kKeyCtrlLeft},
    {"kRIT5", kKeyCtrlRight}, {"kf1", FunctionKey(1)},  {"kf2", FunctionKey(2)},  {"kf3", FunctionKey(3)},
    {"kf4", FunctionKey(4)},  {"kf5", FunctionKey(5)},  {"kf6", FunctionKey(6)},  {"kf7", FunctionKey(7)},
    {"kf8", FunctionKey(8)},  {"kf9", FunctionKey(9)},  {"kf10", FunctionKey(10)}, {"kf11", FunctionKey(11)},
    {"kf12", FunctionKey(12)},
};

// Terminal families that speak xterm's mouse protocol even where their
// description does not say so.
constexpr std::string_view kMouseFamilies[] = {"xterm", "tmux",  "screen", "rxvt",  "vte",    "gnome",
                                               "konsole", "alacritty", "kitty", "foot", "st-", "putty", "mintty"};

const char* RawString(const char* capability) {
  const char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

// tputs hands its output to a plain function, one character at a time.
std::string* collected = nullptr;
int Collect(int c) {
  collected->push_back(static_cast<char>(c));
  return c;
}

std::string Expand(const char* value) {
  std::string out;
  if (value == nullptr) return out;
  collected = &out;
  tputs(value, 1, Collect);
  collected = nullptr;
  return out;
}

}  // namespace

bool TerminalBackend::LoadDescription(int fd) {
  int found = 0;
  return setupterm(nullptr, fd, &found) == 0;  // OK
}

void TerminalBackend::UnloadDescription() { del_curterm(cur_term); }

std::string TerminalBackend::KeyString(const char* capability) {
  const char* value = RawString(capability);
  return value == nullptr ? std::string() : std::string(value);
}

std::string TerminalBackend::ControlString(const char* capability) { return Expand(RawString(capability)); }

std::string TerminalBackend::ControlString(const char* capability, int parameter) {
  const char* value = RawString(capability);
  if (value == nullptr) return std::string();
  return Expand(tiparm(value, parameter));
}

std::string TerminalBackend::ControlWith(const std::string& controlTemplate, int first, int second) {
  if (controlTemplate.empty()) return std::string();
  return Expand(tiparm(controlTemplate.c_str(), first, second));
}

int TerminalBackend::TerminalNumber(const char* capability) {
  const int value = tigetnum(capability);
  return value < 0 ? -1 : value;
}

bool TerminalBackend::TerminalFlag(const char* capability) { return tigetflag(capability) > 0; }

void TerminalBackend::AddTerminalKeys(KeyDecoder& decoder) {
  for (const TerminalKey& entry : kTerminalKeys) {
    const std::string sequence = KeyString(entry.capability);
    if (!sequence.empty()) decoder.AddSequence(sequence, entry.key);
  }
}

bool TerminalBackend::TerminalReportsMouse() {
  const char* term = std::getenv("TERM");
  const std::string_view name = term == nullptr ? "" : term;
  if (name.starts_with("linux")) return false;  // the console's mouse is gpm's, not xterm's
  if (!KeyString("kmous").empty()) return true;
  for (std::string_view family : kMouseFamilies) {
    if (name.find(family) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace kinreach::platform
