// The registry of files to delete on the way out: a list that grows at its
// head, each entry complete before it is published, so that a signal handler
// walking it never sees half an entry.
#include "platform/removal_on_exit.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "platform/dos_files.h"

namespace kinreach::platform {
namespace {

struct Removal {
  const Removal* next = nullptr;
  std::unique_ptr<char[]> path;
  bool folder = false;
  mutable std::atomic<bool> wanted{true};
};

std::atomic<const Removal*> head{nullptr};
static_assert(std::atomic<const Removal*>::is_always_lock_free);

void FreeList(const Removal* removal) {
  while (removal != nullptr) {
    const Removal* next = removal->next;
    delete removal;
    removal = next;
  }
}

void Register(const std::string& linuxPath, bool folder) {
  auto* removal = new Removal;
  removal->path = std::make_unique<char[]>(linuxPath.size() + 1);
  std::memcpy(removal->path.get(), linuxPath.c_str(), linuxPath.size() + 1);
  removal->folder = folder;
  removal->next = head.load();
  head.store(removal);
}

}  // namespace

void RemoveOnExit(std::string_view dosName) { RemoveOnExitAtPath(LinuxPath(dosName)); }

void RemoveOnExitAtPath(const std::string& linuxPath) { Register(linuxPath, false); }

void RemoveFolderOnExitAtPath(const std::string& linuxPath) { Register(linuxPath, true); }

// The walk ends at the latest registration of the path: files are forgotten
// latest first, so a count's thousands of list files are each found at the
// head. Entries forgotten at the head are taken off and freed, so that the
// list of a long run stays short: a handler walks from the head it reads,
// which no longer leads to a freed entry.
void ForgetRemoval(const std::string& linuxPath) {
  for (const Removal* removal = head.load(); removal != nullptr; removal = removal->next) {
    if (removal->wanted.load() && linuxPath == removal->path.get()) {
      removal->wanted.store(false);
      break;
    }
  }
  for (const Removal* first = head.load(); first != nullptr && !first->wanted.load(); first = head.load()) {
    head.store(first->next);
    delete first;
  }
}

void ForgetRemovals() { FreeList(head.exchange(nullptr)); }

void RemoveRegisteredFiles() {
  // The entries stay as they are: a handler may have interrupted the program
  // inside the allocator. Deleting a file twice does no harm.
  for (const Removal* removal = head.load(); removal != nullptr; removal = removal->next) {
    if (!removal->wanted.load()) continue;
    if (removal->folder) {
      rmdir(removal->path.get());
    } else {
      unlink(removal->path.get());
    }
  }
}

}  // namespace kinreach::platform
