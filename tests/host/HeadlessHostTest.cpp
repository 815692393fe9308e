/*
 * Checks which presented frames and which sleeps the headless host keeps, and that its counters go
 * on when older entries are dropped. presentFrames() writes a running number into each frame's
 * first pixel and keptNumbers() reads the numbers back, so the kept history can be compared as a
 * plain list.
 */
#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Presents `count` 2 x 1 frames whose first pixel is their number, one tick apart.
void presentFrames(host::HeadlessHost& host, int count) {
  for (int i = 0; i < count; ++i) {
    // Numbered from the host's own count, so a second call goes on where the first stopped. The
    // pixel has 16 bits, so the numbers would repeat after 65536 frames.
    uint16_t pixels[2] = {static_cast<uint16_t>(host.presentedCount()), 0};
    host.present(pixels, 2, 1, 2);
    host.advance(1);
  }
}

std::vector<uint16_t> keptNumbers(const host::HeadlessHost& host) {
  std::vector<uint16_t> numbers;
  for (const host::Frame& frame : host.frames()) numbers.push_back(frame.at(0, 0));
  return numbers;
}

TEST(HeadlessHost, KeepsOnlyTheNewestFrameUnlessATestAsksForMore) {
  host::HeadlessHost host("/nonexistent");
  EXPECT_EQ(host.lastFrame().width, 0);
  presentFrames(host, 500);
  EXPECT_EQ(host.presentedCount(), 500u);
  EXPECT_EQ(keptNumbers(host), (std::vector<uint16_t>{499}));
  // The clock moves after each present, so frame n carries tick n.
  EXPECT_EQ(host.lastFrame().tick, 499u);
}

TEST(HeadlessHost, KeepsTheNewestFramesItIsToldTo) {
  host::HeadlessHost host("/nonexistent");
  host.keepFrames(3);
  presentFrames(host, 10);
  EXPECT_EQ(keptNumbers(host), (std::vector<uint16_t>{7, 8, 9}));
  // A lower limit drops the surplus at once, without waiting for the next frame.
  host.keepFrames(1);
  EXPECT_EQ(keptNumbers(host), (std::vector<uint16_t>{9}));
  host.keepFrames(0);  // the newest always stays
  presentFrames(host, 1);
  EXPECT_EQ(keptNumbers(host), (std::vector<uint16_t>{10}));
}

TEST(HeadlessHost, KeepsEveryWantedFrameBesidesTheNewest) {
  host::HeadlessHost host("/nonexistent");
  host.keepFramesWhere([](const host::Frame& frame) { return frame.at(0, 0) % 4 == 0; });
  host.keepFrames(2);
  presentFrames(host, 11);
  // 0, 4 and 8 stay because the predicate wants them, 9 and 10 as the newest two. With a limit of
  // one, 9 has neither reason to stay.
  EXPECT_EQ(keptNumbers(host), (std::vector<uint16_t>{0, 4, 8, 9, 10}));
  host.keepFrames(1);
  EXPECT_EQ(keptNumbers(host), (std::vector<uint16_t>{0, 4, 8, 10}));
}

TEST(HeadlessHost, CountsFramesWithoutKeepingAnyWhenNobodyWatches) {
  host::HeadlessHost host("/nonexistent");
  host.keepFramesWhere([](const host::Frame&) { return true; });
  // Takes precedence over the predicate set just before, which would keep every frame.
  host.countFramesOnly();
  presentFrames(host, 5);
  EXPECT_EQ(host.presentedCount(), 5u);
  EXPECT_TRUE(host.frames().empty());
  EXPECT_EQ(host.lastFrame().width, 0);
}

TEST(HeadlessHost, KeepsOnlyTheNewestSleeps) {
  host::HeadlessHost host("/nonexistent");
  constexpr uint32_t kSleeps = 10 * host::HeadlessHost::kKeptSleeps;
  for (uint32_t i = 0; i < kSleeps; ++i) host.sleep(i);
  // Each sleep moves the clock by its own length, so the ticks are the sum 0 + 1 + ... + (kSleeps
  // - 1). The product is formed in 64 bits and then cut to the 32 bits of the tick counter.
  EXPECT_EQ(host.tickCount(), static_cast<uint32_t>(uint64_t{kSleeps} * (kSleeps - 1) / 2));
  ASSERT_GE(host.sleeps().size(), host::HeadlessHost::kKeptSleeps);
  EXPECT_LE(host.sleeps().size(), 2 * host::HeadlessHost::kKeptSleeps);
  EXPECT_EQ(host.sleeps().back(), kSleeps - 1);
  // Sleep i lasted i, so an unbroken run of the newest sleeps must start at kSleeps minus the
  // number kept.
  EXPECT_EQ(host.sleeps().front(), kSleeps - host.sleeps().size());
}

}  // namespace
