// The terminal's way back: saved modes, one reset string, and the handlers
// that send it from every way out.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

#include "platform/removal_on_exit.h"
#include "platform/terminal_backend.h"

namespace kinreach::platform {
namespace {

// Signals that end the program: the terminal is restored, the files
// registered for removal deleted, the signal's own disposition put back and
// the signal raised again. Ctrl+C and Ctrl+\ raise the first two.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Signals whose handling during the run differs from before it; ncurses
// sets up its own for the stop signal, which goes back too. The stop signal
// (Ctrl+Z) gives the terminal back while stopped and takes it again after.
constexpr int kOtherSignals[] = {SIGPIPE, SIGWINCH, SIGTSTP};
// Signals someone may reasonably have chosen to ignore; they stay ignored.
constexpr int kIgnorableSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};

constexpr std::size_t kMaxControlBytes = 1024;

// Control bytes kept where a signal handler can send them.
struct ControlBytes {
  char bytes[kMaxControlBytes];
  std::size_t length = 0;

  void Keep(std::string_view from) {
    length = std::min(from.size(), kMaxControlBytes);
    if (length > 0) std::memcpy(bytes, from.data(), length);
  }
  std::string_view View() const { return std::string_view(bytes, length); }
};

// The pipe's bytes: the window changed size, or the program came back from
// a stop; either way the screen is drawn again whole.
constexpr char kResizedByte = 'w';
constexpr char kContinuedByte = 'c';

int terminalFd = -1;
termios savedModes;    // as the terminal was found
termios programModes;  // as the program runs it
ControlBytes resetBytes;   // undo the set-up on the terminal's side
ControlBytes resumeBytes;  // take the terminal again after a stop
ControlBytes mouseOnBytes;
std::atomic<bool> armed{false};
std::atomic<bool> mouseReporting{false};
struct sigaction savedActions[NSIG];
bool actionsSaved = false;
int resizePipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;
bool exitHookInstalled = false;

bool Ignored(int signal) {
  for (int ignorable : kIgnorableSignals) {
    if (ignorable == signal) return savedActions[signal].sa_handler == SIG_IGN;
  }
  return false;
}

void Install(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void SetBlocked(int signal, bool blocked) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

void SignalRedraw(char byte) {
  [[maybe_unused]] const ssize_t written = write(resizePipe[1], &byte, 1);
}

bool OpenResizePipe() {
  if (resizePipe[0] >= 0) return true;
  return pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

}  // namespace

bool TerminalBackend::Guard::Save(int fd, std::string& error) {
  if (tcgetattr(fd, &savedModes) != 0) {
    error = std::string("not a terminal: ") + std::strerror(errno);
    return false;
  }
  if (!OpenResizePipe()) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  terminalFd = fd;
  for (int signal : kEndingSignals) sigaction(signal, nullptr, &savedActions[signal]);
  for (int signal : kOtherSignals) sigaction(signal, nullptr, &savedActions[signal]);
  actionsSaved = true;
  return true;
}

void TerminalBackend::Guard::Arm(std::string_view reset, std::string_view resume, std::string_view mouseOn) {
  resetBytes.Keep(reset);
  resumeBytes.Keep(resume);
  mouseOnBytes.Keep(mouseOn);
  tcgetattr(terminalFd, &programModes);
  mouseReporting = false;
  armed = true;
  for (int signal : kEndingSignals) {
    Install(signal, Ignored(signal) ? SIG_IGN : OnEndingSignal);
  }
  Install(SIGPIPE, SIG_IGN);  // a printer pipe that breaks gives EPIPE instead
  Install(SIGWINCH, OnResizeSignal);
  Install(SIGTSTP, Ignored(SIGTSTP) ? SIG_IGN : OnStopSignal, SA_RESTART);
  previousTerminate = std::set_terminate(OnTerminate);
  if (!exitHookInstalled) exitHookInstalled = std::atexit(OnExit) == 0;
}

void TerminalBackend::Guard::Restore() {
  if (!armed.exchange(false)) return;
  WriteAll(terminalFd, resetBytes.View());
  tcsetattr(terminalFd, TCSADRAIN, &savedModes);
}

// Armed first: an ending signal that comes in the middle still gives the
// terminal back.
void TerminalBackend::Guard::TakeAgain() {
  armed = true;
  tcsetattr(terminalFd, TCSADRAIN, &programModes);
  WriteAll(terminalFd, resumeBytes.View());
  if (mouseReporting) WriteAll(terminalFd, mouseOnBytes.View());
}

void TerminalBackend::Guard::NoteMouseReporting(bool on) { mouseReporting = on; }

void TerminalBackend::Guard::Disarm() {
  const bool wasArmed = armed;
  Restore();
  if (!actionsSaved) return;
  for (int signal : kEndingSignals) sigaction(signal, &savedActions[signal], nullptr);
  for (int signal : kOtherSignals) sigaction(signal, &savedActions[signal], nullptr);
  actionsSaved = false;
  if (wasArmed) std::set_terminate(previousTerminate);
}

int TerminalBackend::Guard::ResizeFd() { return resizePipe[0]; }

bool TerminalBackend::Guard::TakeResize() {
  char bytes[64];
  bool resized = false;
  while (read(resizePipe[0], bytes, sizeof bytes) > 0) resized = true;
  return resized;
}

void TerminalBackend::Guard::OnEndingSignal(int signal) {
  const int savedErrno = errno;
  Restore();
  RemoveRegisteredFiles();
  sigaction(signal, &savedActions[signal], nullptr);
  raise(signal);  // delivered, with the old disposition, once the handler returns
  errno = savedErrno;
}

void TerminalBackend::Guard::EndAsHungUp() {
  if (!Ignored(SIGHUP)) OnEndingSignal(SIGHUP);  // raised, it ends the program on its way out
  Restore();
  RemoveRegisteredFiles();
  std::_Exit(128 + SIGHUP);
}

void TerminalBackend::Guard::OnResizeSignal(int) {
  const int savedErrno = errno;
  SignalRedraw(kResizedByte);
  errno = savedErrno;
}

// Gives the terminal back, stops as the signal's default action does, and
// once continued takes the terminal again and has the screen redrawn:
// the window may have changed size meanwhile, and the shell drew over it.
void TerminalBackend::Guard::OnStopSignal(int signal) {
  const int savedErrno = errno;
  const bool wasArmed = armed;
  Restore();
  Install(signal, SIG_DFL);
  SetBlocked(signal, false);
  raise(signal);  // stops here until continued
  SetBlocked(signal, true);
  Install(signal, OnStopSignal, SA_RESTART);
  if (wasArmed) {
    TakeAgain();
    SignalRedraw(kContinuedByte);
  }
  errno = savedErrno;
}

void TerminalBackend::Guard::OnTerminate() {
  Restore();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void TerminalBackend::Guard::OnExit() { Restore(); }

void TerminalBackend::WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace kinreach::platform
