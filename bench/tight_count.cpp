#include "bench/tight_count.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/line_end.h"
#include "platform/print_form.h"

namespace kinreach::bench {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// The lines naming the parents of each RIN, each with its line end, made
// the first time the RIN is met; each in a slot of fixed size, copied
// whole so that the copy is two stores.
constexpr std::size_t kSlot = 32;
struct Slot {
  char text[kSlot - 1];
  std::uint8_t length = 0xFF;  // not made yet
};
// Parents have 16-bit RINs: two lines of " 32767 " and their line ends fit.
static_assert(2 * (sizeof " 32767 " - 1 + platform::kLineEnd.size()) <= sizeof Slot::text);

class ParentText {
 public:
  explicit ParentText(ancestry::Pedigree& pedigree) : pedigree_(pedigree), slots_(pedigree.ParentNumbers()) {}

  const Slot& Of(ancestry::Individual rin) {
    const auto index = static_cast<std::size_t>(rin);
    if (rin < 0 || index >= slots_.size()) return Make(rin, other_);
    Slot& slot = slots_[index];
    return slot.length != 0xFF ? slot : Make(rin, slot);
  }

 private:
  const Slot& Make(ancestry::Individual rin, Slot& slot) {
    std::string text;
    for (const ancestry::Individual parent : pedigree_.ParentsOf(rin)) {
      text += platform::PrintForm(parent);
      text += platform::kLineEnd;
    }
    std::memcpy(slot.text, text.data(), std::min(text.size(), sizeof slot.text));
    slot.length = static_cast<std::uint8_t>(text.size());
    return slot;
  }

  ancestry::Pedigree& pedigree_;
  std::vector<Slot> slots_;
  Slot other_;
};

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = write(fd, bytes, size);
    if (wrote <= 0) return false;
    bytes += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

// One list file written in blocks.
class BlockWriter {
 public:
  explicit BlockWriter(const std::string& path) : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
  ~BlockWriter() {
    if (fd_ >= 0) close(fd_);
  }
  bool Put(const Slot& slot) {
    if (used_ > kBlock && !Flush()) return false;
    std::memcpy(block_ + used_, slot.text, sizeof slot.text);
    used_ += slot.length;
    written_ |= slot.length;
    return true;
  }
  bool Close() {
    const bool flushed = Flush() && Flush();
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    return flushed && closed;
  }
  bool Opened() const { return fd_ >= 0; }
  bool Empty() const { return written_ == 0; }

 private:
  // Sends the full block out, and carries what ran past it over.
  bool Flush() {
    const std::size_t sent = std::min(used_, kBlock);
    const bool ok = WriteAll(fd_, block_, sent);
    std::memmove(block_, block_ + sent, used_ - sent);
    used_ -= sent;
    return ok;
  }

  int fd_;
  char block_[kBlock + 2 * kSlot];  // room for a slot copied whole past the block
  std::size_t used_ = 0;
  unsigned written_ = 0;
};

// Reads list file `from` and writes the parents of each RIN in it into
// `to`; false when a file fails.
bool Generation(ParentText& parents, int from, BlockWriter& to) {
  char block[kBlock];
  std::int64_t rin = 0;
  bool digits = false;
  while (true) {
    const ssize_t got = read(from, block, kBlock);
    if (got < 0) return false;
    if (got == 0) break;
    for (const char* at = block; at != block + got; ++at) {
      const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0';
      if (digit < 10) {
        rin = rin * 10 + digit;
        digits = true;
      } else if (*at == '\n') {
        if (!to.Put(parents.Of(static_cast<ancestry::Individual>(rin)))) return false;
        rin = 0;
        digits = false;
      }
    }
  }
  return !digits || to.Put(parents.Of(static_cast<ancestry::Individual>(rin)));
}

bool Generation(ParentText& parents, const std::string& from, BlockWriter& to) {
  const int fd = open(from.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool done = Generation(parents, fd, to);
  close(fd);
  return done;
}

}  // namespace

std::string TightListPath(const std::string& folder, int listNumber) {
  return folder + "/" + std::to_string(listNumber);
}

int TightCount(ancestry::Pedigree& pedigree, ancestry::Individual start, const std::string& folder) {
  ParentText parents(pedigree);
  BlockWriter first(TightListPath(folder, 1));
  if (!first.Opened() || !first.Put(parents.Of(start)) || !first.Close()) return -1;
  for (int listNumber = 2;; ++listNumber) {
    BlockWriter next(TightListPath(folder, listNumber));
    if (!next.Opened() || !Generation(parents, TightListPath(folder, listNumber - 1), next) || !next.Close()) {
      return -1;
    }
    if (next.Empty()) return listNumber;
  }
}

}  // namespace kinreach::bench
