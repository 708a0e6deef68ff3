#include "platform/memory_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace kinreach::platform {
namespace {

TEST(MemoryBackendTest, TheClockMovesOnlyAsTheTestMovesIt) {
  MemoryBackend backend;
  EXPECT_EQ(Milliseconds(), 0);
  EXPECT_EQ(Milliseconds(), 0);
  backend.AdvanceClock(250);
  EXPECT_EQ(Milliseconds(), 250);
  backend.SetClockStep(100);  // every reading finds 100 ms more gone
  // The step is added before the value is given: 250 + 100 reads as 350, and later 450 + 50 + 100
  // as 600.
  EXPECT_EQ(Milliseconds(), 350);
  EXPECT_EQ(Milliseconds(), 450);
  backend.AdvanceClock(50);
  EXPECT_EQ(Milliseconds(), 600);
  backend.SetClockStep(0);
  EXPECT_EQ(Milliseconds(), 600);
}

TEST(MemoryBackendTest, TakeKeyAtOnceTakesTheScriptAsTakeKeyDoes) {
  MemoryBackend backend;
  backend.Key('a');
  backend.Idle();
  int calls = 0;
  backend.Call([&] { ++calls; });
  backend.MouseMove(3);
  backend.Keys({13, 27});

  std::vector<KeyCode> taken;
  // Each take uses up one script entry, and an idle, a call or a mouse move gives kNoKey, so
  // KeysTaken counts only 'a', 13 and 27.
  taken.push_back(TakeKeyAtOnce());
  taken.push_back(TakeKeyAtOnce());
  taken.push_back(TakeKey());
  taken.push_back(TakeKeyAtOnce());
  taken.push_back(TakeKeyAtOnce());
  taken.push_back(TakeKey());
  EXPECT_EQ(taken, (std::vector<KeyCode>{'a', kNoKey, kNoKey, kNoKey, 13, 27}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TakeMouseMotion().verticalMickeys, 3);
  EXPECT_EQ(backend.KeysTaken(), 3);
  EXPECT_TRUE(backend.ScriptDone());
  EXPECT_THROW(TakeKeyAtOnce(), ScriptExhausted);
}

}  // namespace
}  // namespace kinreach::platform
