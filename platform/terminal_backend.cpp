// The terminal backend's run: taking over the terminal, reading and
// decoding its input, mouse reporting, the bell, the printer, and the ways
// out.
#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/key_decoder.h"
#include "platform/spooler_printer.h"
#include "platform/terminal_layout.h"

namespace kinreach::platform {
namespace {

// How long TakeKey sleeps on the input when no key is waiting.
constexpr int kIdleWaitMs = 20;
// How long the rest of an escape sequence may take to arrive; a lone Esc is
// known to be one after this.
constexpr int kSequenceWaitMs = 25;
// While the program works without waiting for input, the screen is drawn
// at most this often.
constexpr long long kRefreshEveryMs = 50;
// How long a terminal asked for a larger window is given to answer before
// the notice for a small window shows.
constexpr int kResizeAnswerWaitMs = 150;

constexpr std::string_view kCancelSequence = "\x18";  // ends any sequence cut off mid-way
// Button events, any-motion tracking, decimal (SGR) reports; off in reverse order.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";
constexpr std::string_view kBell = "\a";

void UseUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The terminal, opened apart from standard input and output and closed on
// exec, so that child processes such as the print spooler do not get it.
int OpenTerminal(std::string& error) {
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return fd;
  error = std::string("no terminal: /dev/tty: ") + std::strerror(errno);
  for (int standard : {STDIN_FILENO, STDOUT_FILENO}) {
    const char* name = isatty(standard) ? ttyname(standard) : nullptr;
    if (name != nullptr && (fd = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) >= 0) return fd;
  }
  return -1;
}

// Raw input, byte by byte without echo, and output without a carriage
// return added to each line feed; but with the signal keys working: Ctrl+C,
// Ctrl+\ and Ctrl+Z end or stop the program wherever it is, even in a long
// count that reads no keys, and without throwing away what the terminal
// still holds to send or show. Ctrl+S and Ctrl+Q stay keys, with flow
// control off.
void SetProgramModes(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | BRKINT | PARMRK);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSADRAIN, &modes);
}

// A side of the window from its environment variable, else as the
// terminal's description has it; 0 when neither knows.
int SizeFromEnvironment(const char* variable, int described) {
  const char* value = std::getenv(variable);
  const int number = value == nullptr ? 0 : std::atoi(value);
  return number > 0 ? number : std::max(described, 0);
}

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

struct TerminalBackend::State {
  bool started = false;
  int fd = -1;
  bool described = false;  // the terminal's description is loaded
  KeyDecoder decoder;
  Painter painter;
  long long lastRefreshMs = 0;
  bool mousePresent = false;
  bool mouseReporting = false;
  MouseMotionCounter mouse;
  SpoolerPrinter printer;
};

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {}

TerminalBackend::~TerminalBackend() { Stop(); }

bool TerminalBackend::Start(std::string& error) {
  if (state_->started) return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set";
    return false;
  }
  UseUtf8();
  state_->fd = OpenTerminal(error);
  if (state_->fd < 0) return false;
  if (!Guard::Save(state_->fd, error) || !SetUpTerminal(error)) {
    close(state_->fd);
    state_->fd = -1;
    return false;
  }
  state_->started = true;
  return true;
}

bool TerminalBackend::SetUpTerminal(std::string& error) {
  State& s = *state_;
  if (!LoadDescription(s.fd)) {
    error = std::string("unknown terminal type ") + std::getenv("TERM");
    return false;
  }
  s.described = true;
  if (KeyString("cup").empty()) {
    error = std::string("the terminal cannot place the cursor (TERM=") + std::getenv("TERM") + ")";
    Guard::Disarm();
    ForgetDescription();
    return false;
  }
  SetProgramModes(s.fd);
  s.painter.SetUp(s.fd);
  AddTerminalKeys(s.decoder);
  s.mousePresent = TerminalReportsMouse();

  std::string reset(kCancelSequence);
  if (s.mousePresent) reset += kMouseOff;
  reset += ControlString("sgr0");
  reset += ControlString("cnorm");
  reset += s.painter.CursorShapeReset();
  reset += ControlString("rmkx");
  const std::string leaveScreen = ControlString("rmcup");
  reset += leaveScreen.empty() ? ControlString("clear") : leaveScreen;
  const std::string resume = ControlString("smcup") + ControlString("smkx");
  Guard::Arm(reset, resume, s.mousePresent ? kMouseOn : std::string_view());

  WriteAll(s.fd, resume);
  Resize();
  if (s.painter.TooSmall()) AskForLargerWindow();
  return true;
}

// Once, at the start: many terminals resize their window on request; tmux
// and others ignore it, and the notice then shows.
void TerminalBackend::AskForLargerWindow() {
  winsize size{};
  if (ioctl(state_->fd, TIOCGWINSZ, &size) != 0) return;
  WriteAll(state_->fd, ResizeRequest(size.ws_row, size.ws_col));
  pollfd watched = {Guard::ResizeFd(), POLLIN, 0};
  if (poll(&watched, 1, kResizeAnswerWaitMs) > 0 && Guard::TakeResize()) Resize();
}

void TerminalBackend::Stop() {
  State& s = *state_;
  if (!s.started) return;
  s.started = false;
  Guard::Disarm();
  ForgetDescription();
  close(s.fd);
  s.fd = -1;
}

void TerminalBackend::ForgetDescription() {
  if (!state_->described) return;
  UnloadDescription();
  state_->described = false;
}

KeyCode TerminalBackend::TakeKey() { return WaitForKey(nullptr); }
KeyCode TerminalBackend::TakeKeyAtOnce() { return KeyAtOnce(nullptr); }
KeyCode TerminalBackend::TakeKeyOrCharacter(char32_t& character) { return WaitForKey(&character); }

KeyCode TerminalBackend::WaitForKey(char32_t* character) {
  if (!state_->started) return kNoKey;
  if (const KeyCode key = KeyAtOnce(character)) return key;
  state_->painter.Paint();
  ReadInput(kIdleWaitMs);
  return NextKey(character);
}

// Only what has arrived: the poll does not wait, and the decoder waits for
// the rest of a sequence only once an Esc has come.
KeyCode TerminalBackend::KeyAtOnce(char32_t* character) {
  if (!state_->started) return kNoKey;
  if (const KeyCode key = NextKey(character)) return key;
  ReadInput(0);
  return NextKey(character);
}

std::int64_t TerminalBackend::Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits at most `timeoutMs` for input or a change of window size, and feeds
// what came to the decoder; a sequence begun is awaited to its end. True
// when input came.
bool TerminalBackend::ReadInput(int timeoutMs) {
  State& s = *state_;
  pollfd watched[2] = {{s.fd, POLLIN, 0}, {Guard::ResizeFd(), POLLIN, 0}};
  if (poll(watched, 2, timeoutMs) <= 0) return false;
  if ((watched[1].revents & POLLIN) != 0 && Guard::TakeResize()) Resize();
  if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
  if (!ReadAvailableBytes()) TerminalGone();
  AwaitRestOfSequence();
  return true;
}

bool TerminalBackend::ReadAvailableBytes() {
  char bytes[4096];
  ssize_t count = 0;
  do {
    count = read(state_->fd, bytes, sizeof bytes);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) return count < 0 && errno == EAGAIN;
  state_->decoder.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
  return true;
}

void TerminalBackend::AwaitRestOfSequence() {
  State& s = *state_;
  const long long deadline = NowMs() + kSequenceWaitMs;
  while (s.decoder.Waiting()) {
    const long long left = deadline - NowMs();
    pollfd watched = {s.fd, POLLIN, 0};
    if (left <= 0 || poll(&watched, 1, static_cast<int>(left)) <= 0) {
      s.decoder.TimeOut();
      return;
    }
    if (!ReadAvailableBytes()) TerminalGone();
  }
}

// The next decoded key; mouse reports on the way are counted. Keys typed
// while the window is too small to show the screen are dropped.
KeyCode TerminalBackend::NextKey(char32_t* character) {
  State& s = *state_;
  TerminalInput input;
  while (s.decoder.Take(input)) {
    if (input.kind == TerminalInput::Kind::Mouse) {
      ApplyMouseReport(input.mouse);
    } else if (s.painter.TooSmall()) {
      continue;
    } else if (input.character != 0 && character != nullptr) {
      if (!input.firstOfCharacter) continue;  // the character came whole with the first
      *character = input.character;
      return kKeyUnheldCharacter;
    } else if (input.key != kKeyUnheldCharacter) {
      return input.key;
    }
  }
  return kNoKey;
}

// A report gives the terminal's cell; the mouse counter works in the
// screen's cells, which stand from the painter's origin, less the row a
// short window leaves out as the user sees it.
void TerminalBackend::ApplyMouseReport(MouseReport report) {
  State& s = *state_;
  if (!s.mouseReporting) return;
  const ScreenOrigin origin = s.painter.Origin();
  report.row = ScreenRowShownAt(report.row - origin.row, s.painter.LeftOutRow());
  report.column -= origin.column;
  s.mouse.Apply(report);
}

// The window's size from the terminal, or else from LINES and COLUMNS, or
// else from the terminal's description.
void TerminalBackend::Resize() {
  winsize size{};
  if (ioctl(state_->fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    state_->painter.Resized(size.ws_row, size.ws_col);
  } else {
    state_->painter.Resized(SizeFromEnvironment("LINES", TerminalNumber("lines")),
                            SizeFromEnvironment("COLUMNS", TerminalNumber("cols")));
  }
}

bool TerminalBackend::MousePresent() { return state_->mousePresent; }

int TerminalBackend::RowsInView() { return state_->painter.RowsInView(); }

void TerminalBackend::SetMouseReporting(bool on) {
  State& s = *state_;
  if (!s.started || !s.mousePresent || on == s.mouseReporting) return;
  s.mouseReporting = on;
  s.mouse.Forget();
  Guard::NoteMouseReporting(on);
  WriteAll(s.fd, on ? kMouseOn : kMouseOff);
}

MouseReading TerminalBackend::TakeMouseMotion() {
  return state_->mousePresent ? state_->mouse.Take() : MouseReading{};
}

int TerminalBackend::MouseButtonState() { return state_->mousePresent ? state_->mouse.TakeButtonState() : 0; }

MousePointer TerminalBackend::MousePointerCell() {
  return state_->mousePresent ? state_->mouse.Pointer() : MousePointer{};
}

// Drops the keys decoded and those waiting on the terminal now, without
// waiting for more; mouse reports among them are counted as ever.
void TerminalBackend::DiscardTypedKeys() {
  if (!state_->started) return;
  do {
    while (NextKey(nullptr) != kNoKey) {
    }
  } while (ReadInput(0));
}

// A long count calls this alone for a while: a change of window size or a
// return from a stop is seen here too.
void TerminalBackend::Refresh() {
  State& s = *state_;
  const long long now = NowMs();
  if (!s.started || now - s.lastRefreshMs < kRefreshEveryMs) return;
  s.lastRefreshMs = now;
  if (Guard::TakeResize()) Resize();
  s.painter.Paint();
}

void TerminalBackend::Beep() {
  if (state_->started) WriteAll(state_->fd, kBell);
}

bool TerminalBackend::PrintLine(std::string_view cp437Line, std::string& error) {
  return state_->printer.PrintLine(cp437Line, error);
}

bool TerminalBackend::EndPrintJob(std::string& error) { return state_->printer.EndJob(error); }

void TerminalBackend::TerminalGone() {
  Guard::Restore();
  WriteAll(STDERR_FILENO, "kinreach: the terminal has gone away\n");
  Guard::EndAsHungUp();
}

void TerminalBackend::FatalStop(std::string_view message) {
  Guard::Restore();
  std::string line = "kinreach: ";
  line += message;
  line += '\n';
  WriteAll(STDERR_FILENO, line);
  std::exit(1);
}

}  // namespace kinreach::platform
