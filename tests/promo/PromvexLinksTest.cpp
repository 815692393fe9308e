// Choosing a link, the direct link, the browser request and the record store.

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "tests/promo/PromvexScreen.h"
#include "tools/datatool/PromvexPackWriter.h"

namespace {

using namespace PromvexKey;

std::vector<uint8_t> samplePack() {
  std::string error;
  auto pack = datatool::samplePromvexPack(error);
  EXPECT_TRUE(pack) << error;
  return *datatool::writePromvexPack(*pack);
}

// Only replaces the value of a key that the sample properties already have; an unknown key changes
// nothing.
datatool::Properties withProperty(const std::string& key, const std::string& value) {
  datatool::Properties properties = datatool::samplePromvexProperties();
  for (auto& property : properties)
    if (property.first == key) property.second = value;
  return properties;
}

// The sample screen opened on its first page with browser requests refused.
struct OpenScreen {
  // The refusal is set before anything opens, so a request returns the screen to browsing and the
  // test can go on. The source number selects the source id that ends up in the link.
  explicit OpenScreen(const datatool::Properties& properties = datatool::samplePromvexProperties(), int32_t source = 0)
      : screen(samplePack(), properties) {
    screen.app.host().setOpenUrlResult(false);
    screen.initialize();
    screen.open(source);
  }
  const std::vector<std::string>& opened() const { return screen.app.host().openedUrls(); }
  PromvexScreen screen;
};

TEST(PromvexLinks, SelectBuildsTheLinkAndThePaintAfterItAsksTheBrowserAndBrowsingResumesWhenRefused) {
  // Both keys take the same path in two frames: the first frame only enters kOpening, and the
  // second makes the request and, being refused, drops the pending link and returns to browsing.
  for (int32_t key : {kSelect, kLink}) {
    OpenScreen s;
    PromvexStatics& p = s.screen.fields();
    s.screen.frame(key);
    EXPECT_EQ(p.state, PromvexState::kOpening);
    EXPECT_TRUE(s.opened().empty());
    s.screen.frame();
    ASSERT_EQ(s.opened().size(), 1u);
    EXPECT_EQ(s.opened()[0], "http://games.kastrelo.example/promo?game=skyrun&entry=01&src=GAME");
    EXPECT_EQ(p.state, PromvexState::kBrowsing);
    EXPECT_EQ(p.pendingUrl, nullptr);
    s.screen.frame(kNext);
    EXPECT_EQ(p.currentPage, 1) << "keys act again";
  }
}

// The token is "&src=", so "?src=1" in the first case stays as it is while XX becomes END and
// "&k=1" is kept. With one character or none after the token, the source simply ends the link.
// Without the token, "&src=" and the source are added at the end.
TEST(PromvexLinks, TheSourceCodeReplacesTheTwoCharactersAfterItsTokenOrIsAppended) {
  const struct {
    const char* link;
    int32_t source;
    const char* opened;
  } cases[] = {
      {"http://x.example/p?src=1&src=XX&k=1", 1, "http://x.example/p?src=1&src=END&k=1"},
      {"http://x.example/p", 2, "http://x.example/p&src=DIRECT"},
      {"http://x.example/p&src=X", 0, "http://x.example/p&src=GAME"},
      {"http://x.example/p&src=", 0, "http://x.example/p&src=GAME"},
  };
  for (const auto& c : cases) {
    // The link is replaced after opening and before the select key, since the select frame is the
    // one that builds the final link.
    OpenScreen s(datatool::samplePromvexProperties(), c.source);
    (*s.screen.fields().entryUrls)[0] = javaText(c.link);
    s.screen.frame(kSelect);
    s.screen.frame();
    ASSERT_EQ(s.opened().size(), 1u) << c.link;
    EXPECT_EQ(s.opened()[0], c.opened);
  }
}

// [VALUE] is still filled with skyrun, but neither the entry number nor the source is added. A
// link swapped in after initialize does get a source, so the choice rests on the property and not
// on the finished link.
TEST(PromvexLinks, WithoutTheParameterTokenTheLinkOpensAsThePropertiesGaveIt) {
  OpenScreen s(withProperty("Promo-Url", "http://x.example/game/[VALUE]"));
  s.screen.frame(kSelect);
  s.screen.frame();
  ASSERT_EQ(s.opened().size(), 1u);
  EXPECT_EQ(s.opened()[0], "http://x.example/game/skyrun");
}

TEST(PromvexLinks, AListRowOpensItsOwnLink) {
  OpenScreen s;
  PromvexStatics& p = s.screen.fields();
  // The list page is the fourth page, reached by three steps from page 0; two more steps down then
  // reach its last row.
  for (int i = 0; i < 3; ++i) s.screen.frame(kNext);
  ASSERT_EQ(p.currentPage, p.listPage0);
  s.screen.frame(kDown);
  s.screen.frame(kDown);
  s.screen.frame(kSelect);
  s.screen.frame();
  ASSERT_EQ(s.opened().size(), 1u);
  EXPECT_EQ(s.opened()[0], "http://games.kastrelo.example/portal?from=list&src=GAME")
      << "the last row takes the portal property's own entry";
}

TEST(PromvexLinks, APageWithoutALinkReturnsToBrowsing) {
  OpenScreen s;
  PromvexStatics& p = s.screen.fields();
  (*p.entryUrls)[0] = nullptr;
  s.screen.frame(kSelect);
  s.screen.frame();
  EXPECT_EQ(p.state, PromvexState::kBrowsing);
  EXPECT_TRUE(s.opened().empty());
  s.screen.frame(kNext);
  EXPECT_EQ(p.currentPage, 1);
}

TEST(PromvexLinks, TheAppendFlagNumbersAcceptedEntriesWithALeadingZeroBelowTen) {
  datatool::PromvexPack pack;
  pack.sourceIds = {"GAME"};
  std::string entries;
  for (int i = 1; i <= 13; ++i) {
    std::string name = "E" + std::to_string(i);
    // The fourth entry has the value NULL and is switched off. It takes no number, so E5 gets 04,
    // E10 gets 09 and E11 is the first with two digits of its own, 10.
    pack.entryNames.push_back(name);
    entries += name + "=" + (i == 4 ? "NULL" : "v" + std::to_string(i)) + ";";
  }
  PromvexScreen screen(*datatool::writePromvexPack(pack),
                       {{"Promo-Url", "http://x.example/?g=[VALUE]"}, {"Promo-Entries", entries}});
  screen.initialize();
  PromvexStatics& p = screen.fields();
  EXPECT_EQ(p.numberedCount, 12);
  EXPECT_FALSE((*p.entryEnabled)[3]);
  const char* numbers[] = {"01", "02", "03", "", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
  for (int i = 0; i < 13; ++i) {
    if (i == 3) continue;
    EXPECT_EQ(screen.text(static_cast<String*>((*p.entryUrls)[i])),
              "http://x.example/?g=v" + std::to_string(i + 1) + "&entry=" + numbers[i]);
    EXPECT_EQ((*p.entryKinds)[i], 4);
  }
}

TEST(PromvexLinks, TheDirectLinkOpensAtTheFirstPaintAndARefusalLeaves) {
  PromvexScreen screen(samplePack(), datatool::samplePromvexProperties());
  screen.app.host().setOpenUrlResult(false);
  screen.initialize();
  // This call only sets the state; the request is made by the next frame. That frame still returns
  // false, and the one after the refusal returns true to leave.
  Promvex::openDirectLink();
  PromvexStatics& p = screen.fields();
  EXPECT_EQ(p.state, PromvexState::kDirectLink);
  EXPECT_FALSE(screen.frame());
  ASSERT_EQ(screen.app.host().openedUrls().size(), 1u);
  EXPECT_EQ(screen.app.host().openedUrls()[0], "http://games.kastrelo.example/direct");
  EXPECT_EQ(p.state, PromvexState::kLeaving);
  EXPECT_TRUE(screen.frame());
}

// A first "LINK=" needs a second one with something after it: "LINK=xLINK=y" gives the portal
// link, while an empty rest, a missing equals sign or a single token gives none. A property
// without the token falls back to the direct link.
TEST(PromvexLinks, TheDirectLinkNeedsTheDirectSourceAndARepeatedTokenInThePortalProperty) {
  const struct {
    const char* portal;
    bool found;
    const char* link;
  } cases[] = {
      {"LINK=xLINK=y", true, "http://games.kastrelo.example/portal?game=omv2&from=game"},
      {"LINK=xLINK=", false, ""},
      {"LINK=xLINKS", false, ""},
      {"LINK=", false, ""},
      {"PORTAL=http://a.example/", true, "http://games.kastrelo.example/direct"},
  };
  for (const auto& c : cases) {
    PromvexScreen screen(samplePack(), withProperty("Promo-Portal", c.portal));
    screen.initialize();
    EXPECT_EQ(Promvex::buildDirectLink(), c.found) << c.portal;
    if (c.found) {
      EXPECT_EQ(screen.text(screen.fields().directLinkUrl), c.link);
    }
  }
  datatool::PromvexPack pack;
  // GAME is the only source here, so openDirectLink finds no direct source and the first frame
  // already asks to leave.
  pack.sourceIds = {"GAME"};
  pack.entryNames = {"SKYRUN"};
  PromvexScreen screen(*datatool::writePromvexPack(pack), datatool::samplePromvexProperties());
  screen.initialize();
  Promvex::openDirectLink();
  EXPECT_TRUE(screen.frame()) << "no direct source: back to the menu at once";
  EXPECT_TRUE(screen.app.host().openedUrls().empty());
}

TEST(PromvexLinks, EnteringMakesSureTheRecordStoreExists) {
  PromvexScreen screen;
  screen.initialize();
  std::filesystem::path index = screen.app.installFolder() / "rms_promvex.rms";
  EXPECT_FALSE(std::filesystem::exists(index));
  Promvex::enter(javaText("LOADING"), 0);
  EXPECT_TRUE(std::filesystem::exists(index));
  // The second call meets a store that already exists and must neither remove it nor leave an
  // exception pending.
  Promvex::enter(javaText("LOADING"), 0);
  EXPECT_TRUE(std::filesystem::exists(index));
  EXPECT_FALSE(exceptionPending());
}

}  // namespace
