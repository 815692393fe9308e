/*
 * Builds the headless setting in which the promotion tests run and drives the module through it.
 * For a custom pack, an archive is written into the install folder through a callback given to the
 * test application. A test then calls initialize, next open or Promvex::enter, and then frame once
 * for each step. Every frame updates the module's shared static fields and paints into one image,
 * which pixel reads back.
 */
#include "tests/promo/PromvexScreen.h"

#include <fstream>

#include "runtime/StringPoolFormat.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ArchiveFormat.h"
#include "tools/datatool/ArchiveWriter.h"
#include "tools/datatool/ConstantsWriter.h"
#include "tools/datatool/StringTable.h"

namespace {

void writeArchive(const std::filesystem::path& root, const std::vector<uint8_t>& pack,
                  const datatool::Properties& properties) {
  datatool::ArchiveWriter archive;
  // Entry names in the archive go without the first character of the resource name. The string
  // pool's entry below drops it in the same way.
  archive.add(datatool::stringTableText(StringPoolIndex::kStrPromoPack).substr(1), pack);
  archive.add(StringPoolFormat::kResourceName + 1, datatool::writeConstants(datatool::stringTable()));
  std::string jad = datatool::writeAppDescriptor(properties);
  archive.add(ArchiveFormat::kDescriptorEntry, std::vector<uint8_t>(jad.begin(), jad.end()));
  std::vector<uint8_t> bar = archive.build();
  // The folder has to exist first, since an output stream does not create directories. The
  // temporary stream closes at the end of its statement, so the file is complete on return.
  std::filesystem::create_directories(installFolderOf(root));
  std::ofstream(installFolderOf(root) / ArchiveFormat::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(bar.data()), static_cast<std::streamsize>(bar.size()));
}

}  // namespace

// Members are built in the order of the header: app comes first, before any runtime object is
// created, and image comes before the graphics that draw into it.
PromvexScreen::PromvexScreen()
    : midlet(newObject<javax_microedition_midlet_MIDlet>()),
      canvas(newObject<javax_microedition_lcdui_Canvas>()),
      image(javax_microedition_lcdui_Image::createImage(kScreenWidth, kScreenHeight)),
      g(image->getGraphics()) {}

PromvexScreen::PromvexScreen(const std::vector<uint8_t>& pack, const datatool::Properties& properties)
    : app(TestApplication::Data::None,
          [&](const std::filesystem::path& root) { writeArchive(root, pack, properties); }),
      midlet(newObject<javax_microedition_midlet_MIDlet>()),
      canvas(newObject<javax_microedition_lcdui_Canvas>()),
      image(javax_microedition_lcdui_Image::createImage(kScreenWidth, kScreenHeight)),
      g(image->getGraphics()) {}

void PromvexScreen::initialize() { Promvex::initialize(midlet, canvas, kScreenWidth, kScreenHeight, nullptr); }

// The sample data needs twelve frames: steps -1 to 9 and one more to reach the first page. The
// limit of 100 ends the loop without a failure if loading never finishes, so tests that depend on
// the state check it themselves.
void PromvexScreen::open(int32_t source) {
  Promvex::enter(javaText("LOADING"), source);
  for (int i = 0; i < 100 && fields().state == PromvexState::kLoading; ++i) frame();
}

// Update runs first so that the painted image already shows the key's effect. Paint also runs on
// the frame that reports the end, after the module has dropped its images.
bool PromvexScreen::frame(int32_t key) {
  bool done = Promvex::update(key);
  Promvex::paint(g);
  return done;
}

// Rows are rowPixels apart, which need not equal the width. The caller keeps x and y inside the
// image.
uint16_t PromvexScreen::pixel(int x, int y) const { return image->pixelData()[y * image->rowPixels() + x]; }

// Each character is narrowed to one byte, so the result is meaningful for ASCII text. A null
// string gives a marker that tests can compare with.
std::string PromvexScreen::text(String* s) const {
  if (!s) return "(null)";
  std::string out;
  for (int32_t i = 0; i < s->length(); ++i) out += static_cast<char>(s->charAt(i));
  return out;
}
