/*
 * Checks how logLine ends and cuts its output: every message gets one newline, and no more than
 * 1023 of its characters are printed, so 1024 characters come out as 1023 plus the newline.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Log.h"

TEST(LogLine, PrintsEachMessageOnItsOwnLineAndCutsALongOneAtTheBuffer) {
  const struct {
    std::string message;
    std::string printed;
  } cases[] = {
      {"short", "short\n"},
      {"", "\n"},
      {std::string(1023, 'a'), std::string(1023, 'a') + "\n"},
      {std::string(1024, 'b'), std::string(1023, 'b') + "\n"},
      {std::string(5000, 'c'), std::string(1023, 'c') + "\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStdout();
    logLine("%s", c.message.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed) << c.message.size();
  }
}
