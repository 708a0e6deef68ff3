// The print spooler as the printer: one `lpr` process per job, fed through
// a pipe, started without a shell and kept away from the terminal.
#include "platform/spooler_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/line_end.h"

extern char** environ;

namespace kinreach::platform {
namespace {

constexpr const char* kSpoolerCommand = "lpr";

std::string SpoolerName() { return kSpoolerCommand; }

// The spooler's full path, searched on PATH as a shell would; empty when no
// executable of that name is found. Found beforehand so that a missing
// spooler is told the same way however the system starts a child.
std::string FindSpooler() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + kSpoolerCommand;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

// The child's standard input is the pipe; its output goes nowhere, every
// other descriptor is closed, and it starts with default signals in a
// session of its own, so it can neither draw on nor read from the terminal.
class SpawnSettings {
 public:
  explicit SpawnSettings(int pipeReadEnd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, pipeReadEnd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
#endif
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attributes_, flags);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Waits for the child; "" when it ended well, else what went wrong.
std::string WaitForSpooler(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return SpoolerName() + " could not be waited for: " + std::strerror(errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFEXITED(status)) return SpoolerName() + " ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return SpoolerName() + " ended by signal " + std::to_string(WTERMSIG(status));
  return SpoolerName() + " ended abnormally";
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

SpoolerPrinter::~SpoolerPrinter() {
  std::string ignored;
  EndJob(ignored);
}

bool SpoolerPrinter::Start(std::string& error) {
  const std::string spooler = FindSpooler();
  if (spooler.empty()) {
    error = SpoolerName() + " could not be started: " + std::strerror(ENOENT);
    return false;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = "No pipe to " + SpoolerName() + ": " + std::strerror(errno);
    return false;
  }
  pid_t child = -1;
  int spawned;
  {
    const SpawnSettings settings(ends[0]);
    char* argv[] = {const_cast<char*>(kSpoolerCommand), nullptr};
    spawned = posix_spawn(&child, spooler.c_str(), settings.Actions(), settings.Attributes(), argv, environ);
  }
  close(ends[0]);
  if (spawned != 0) {
    close(ends[1]);
    error = SpoolerName() + " could not be started: " + std::strerror(spawned);
    return false;
  }
  pipe_ = ends[1];
  child_ = child;
  return true;
}

bool SpoolerPrinter::PrintLine(std::string_view cp437Line, std::string& error) {
  if (child_ < 0 && !Start(error)) return false;
  std::string bytes = Cp437ToShownUtf8(cp437Line);
  bytes.append(kLineEnd);
  int writeError = 0;
  if (WriteAll(pipe_, bytes, writeError)) return true;
  // The spooler's own end says more than the broken pipe does.
  std::string ended;
  EndJob(ended);
  error = ended.empty() ? "Cannot write to " + SpoolerName() + ": " + std::strerror(writeError) : ended;
  return false;
}

bool SpoolerPrinter::EndJob(std::string& error) {
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  if (child_ < 0) return true;
  const std::string ended = WaitForSpooler(child_);
  child_ = -1;
  if (ended.empty()) return true;
  error = ended;
  return false;
}

}  // namespace kinreach::platform
