// The promotion screen over an arbitrary pack: the bytes become the archive's promotion pack;
// the screen starts from its initial state, reads the header, runs every loading step, and
// pages, scrolls, touches and paints until it leaves.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/FuzzRuntime.h"
#include "platform/Displayable.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/MIDlet.h"
#include "promo/Promvex.h"
#include "runtime/String.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ArchiveFormat.h"
#include "runtime/classlib/ResourceArchive.h"
#include "tools/datatool/AppDescriptor.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/PromvexPackWriter.h"
#include "tools/datatool/StringTable.h"

namespace {

// Each run writes a new data archive holding the input and a sample descriptor, then resets the
// promotion statics, so the screen starts without state from the previous input. One shared cursor
// feeds the key table to a bounded loop of update, paint and hit test. After the loop the direct
// link is opened and one more frame is run.
constexpr int kWidth = 320, kHeight = 240;
constexpr int kMaxFrames = 64;
// Keys and touches, one per frame once the first page shows.
constexpr int32_t kKeys[] = {24, 32, 24, 24, 32, 21, 23, 24, 24, 24, 25, 0, 27, 0, 23, 26, 0};

void installArchive(TestApplication& app, const uint8_t* data, size_t size) {
  datatool::ArchiveWriter archive;
  // substr(1) drops the pool string's first character, because archive entries are stored without
  // the slash that resource paths start with.
  archive.add(datatool::stringTableText(StringPoolIndex::kStrPromoPack).substr(1),
              std::vector<uint8_t>(data, data + size));
  std::string jad = datatool::writeAppDescriptor(datatool::samplePromvexProperties());
  archive.add(ArchiveFormat::kDescriptorEntry, std::vector<uint8_t>(jad.begin(), jad.end()));
  std::vector<uint8_t> bar = archive.build();
  std::ofstream(app.installFolder() / ArchiveFormat::kFileName, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bar.data()), static_cast<std::streamsize>(bar.size()));
  // Forgetting the open archive lets the next resource access see the file just written and not an
  // earlier input's.
  statics<ResourceArchiveStatics>().archive = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestApplication& app = fuzzRuntime();
  app.host().setOpenUrlResult(false);
  installArchive(app, data, size);
  PromvexStatics& p = statics<PromvexStatics>();
  p = PromvexStatics{};
  p.clinit();

  auto* midlet = newObject<javax_microedition_midlet_MIDlet>();
  auto* canvas = newObject<javax_microedition_lcdui_Canvas>();
  auto* image = javax_microedition_lcdui_Image::createImage(kWidth, kHeight);
  auto* g = image->getGraphics();
  Promvex::initialize(midlet, canvas, kWidth, kHeight, nullptr);
  Promvex::enter(String::create("LOADING"), 0);
  size_t next = 0;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    // The cursor moves only outside loading, so the first key falls on the first frame after it,
    // and the table repeats after its 17 entries.
    int32_t key = p.state == PromvexState::kLoading ? 0 : kKeys[next++ % std::size(kKeys)];
    if (Promvex::update(key)) break;
    Promvex::paint(g);
    // The touch point sweeps the screen: frame 10 gives 370 % 320 = 50 and 530 % 240 = 50.
    Promvex::pointerHitTest(frame * 37 % kWidth, frame * 53 % kHeight);
  }
  Promvex::openDirectLink();
  Promvex::update(0);
  Promvex::paint(g);
  fuzzInputDone();
  return 0;
}
