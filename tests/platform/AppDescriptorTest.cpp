/*
 * Runs small descriptor texts through parseAppDescriptor and compares the properties that come
 * back with a table of expected key and value pairs. The helper copies each property into a pair
 * of strings, so one vector comparison checks count, order, keys and values together.
 */
#include <gtest/gtest.h>

#include "platform/AppDescriptor.h"

using Properties = std::vector<std::pair<std::string, std::string>>;

namespace {
Properties parse(std::string_view text) {
  Properties found;
  for (const AppProperty& p : parseAppDescriptor(text)) found.emplace_back(p.key, p.value);
  return found;
}
}  // namespace

TEST(AppDescriptor, LinesGiveTrimmedKeysAndValues) {
  const struct {
    const char* name;
    std::string_view text;
    // Order and repeats count in this comparison: "A: 1\nA: 2\n" must give two entries, not one
    // merged or overwritten value, and a text without properties must give an empty list.
    Properties expected;
  } cases[] = {
      {"spaces and CR LF", "MIDlet-Name:  Two words here  \r\n", {{"MIDlet-Name", "Two words here"}}},
      {"value keeps later colons", "Promo-URL: http://example.com:8080/a\n", {{"Promo-URL", "http://example.com:8080/a"}}},
      {"last line without a line feed", "A: 1\nB: 2", {{"A", "1"}, {"B", "2"}}},
      {"empty value", "Key:\r\n", {{"Key", ""}}},
      {"tabs count as white space", "\tKey\t:\tv\t\n", {{"Key", "v"}}},
      {"bytes above 127 stay as they are", "N: caf\xE9\n", {{"N", "caf\xE9"}}},
      {"line without a colon is skipped", "garbage\nA: 1\n", {{"A", "1"}}},
      {"blank and CR-only lines are skipped", "\n\r\nA: 1\n\n", {{"A", "1"}}},
      {"colon on a later line is not taken for an earlier one", "x\ny: 2", {{"y", "2"}}},
      {"repeated key kept in order", "A: 1\nA: 2\n", {{"A", "1"}, {"A", "2"}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.expected) << c.name;
}
