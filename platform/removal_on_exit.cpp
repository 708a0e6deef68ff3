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

}  // namespace

void RemoveOnExit(std::string_view dosName) { RemoveOnExitAtPath(LinuxPath(dosName)); }

void RemoveOnExitAtPath(const std::string& linuxPath) {
  auto* removal = new Removal;
  removal->path = std::make_unique<char[]>(linuxPath.size() + 1);
  std::memcpy(removal->path.get(), linuxPath.c_str(), linuxPath.size() + 1);
  removal->next = head.load();
  head.store(removal);
}

void ForgetRemoval(const std::string& linuxPath) {
  for (const Removal* removal = head.load(); removal != nullptr; removal = removal->next) {
    if (linuxPath == removal->path.get()) removal->wanted.store(false);
  }
}

void ForgetRemovals() { FreeList(head.exchange(nullptr)); }

void RemoveRegisteredFiles() {
  // The entries stay as they are: a handler may have interrupted the program
  // inside the allocator. Deleting a file twice does no harm.
  for (const Removal* removal = head.load(); removal != nullptr; removal = removal->next) {
    if (removal->wanted.load()) unlink(removal->path.get());
  }
}

}  // namespace kinreach::platform
