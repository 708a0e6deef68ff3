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

#include "platform/terminal_backend.h"

namespace kinreach::platform {
namespace {

// Signals that end the program: the terminal is restored, the signal's own
// disposition put back and the signal raised again.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Signals whose handling during the run differs from before it; ncurses
// sets up its own for the stop signal, which goes back too.
constexpr int kOtherSignals[] = {SIGPIPE, SIGWINCH, SIGTSTP};
// Signals someone may reasonably have chosen to ignore; they stay ignored.
constexpr int kIgnorableSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

constexpr std::size_t kMaxReset = 1024;

int terminalFd = -1;
termios savedModes;
char resetBytes[kMaxReset];
std::size_t resetLength = 0;
std::atomic<bool> armed{false};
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

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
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

void TerminalBackend::Guard::Arm(std::string_view reset) {
  resetLength = std::min(reset.size(), kMaxReset);
  std::memcpy(resetBytes, reset.data(), resetLength);
  armed = true;
  for (int signal : kEndingSignals) {
    Install(signal, Ignored(signal) ? SIG_IGN : OnEndingSignal);
  }
  Install(SIGPIPE, SIG_IGN);  // a printer pipe that breaks gives EPIPE instead
  Install(SIGWINCH, OnResizeSignal);
  previousTerminate = std::set_terminate(OnTerminate);
  if (!exitHookInstalled) exitHookInstalled = std::atexit(OnExit) == 0;
}

void TerminalBackend::Guard::Restore() {
  if (!armed.exchange(false)) return;
  WriteAll(terminalFd, std::string_view(resetBytes, resetLength));
  tcsetattr(terminalFd, TCSADRAIN, &savedModes);
}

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
  sigaction(signal, &savedActions[signal], nullptr);
  raise(signal);  // delivered, with the old disposition, once the handler returns
  errno = savedErrno;
}

void TerminalBackend::Guard::OnResizeSignal(int) {
  const int savedErrno = errno;
  const char byte = 'w';
  [[maybe_unused]] const ssize_t written = write(resizePipe[1], &byte, 1);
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
