// Loading: at start-up the pack's header and the application properties decide the pages and
// their links; each time the screen opens, one step per frame reads one pack entry.

#include <algorithm>
#include <vector>

#include "platform/Command.h"
#include "platform/MIDlet.h"
#include "promo/Promvex.h"
#include "promo/PromvexPackFormat.h"
#include "promo/PromvexSupport.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/LogText.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/ModifiedUtf8.h"
#include "runtime/classlib/System.h"

using namespace PromvexPackFormat;
using namespace StringPoolIndex;
using namespace promvex;

namespace {

// Also sets how many name arrays readHeader takes from pack entry 0, so another value would shift
// the reads that follow; lists[0] to lists[2] are named one by one there too.
constexpr int32_t kListCount = 3;
constexpr int32_t kCheckAll = 7;  // non-empty, not "no link", not null or zero
constexpr int32_t kMaxShownNumber = 10;  // numbers below it get a leading zero

// A null table or an index outside it is ignored, so callers may pass a page number that this run
// has no slot for.
void setSlot(ObjectArray* table, int32_t i, Object* value) {
  if (table && i >= 0 && i < table->length) (*table)[i] = value;
}

void clearSlots(ObjectArray* table) {
  for (int32_t i = 0; i < lengthOf(table); ++i) (*table)[i] = nullptr;
}

bool textIs(String* text, int index) { return sameText(text, poolText(index)); }

String* upperTrimmed(String* s) {
  String* t = s->trim();
  return t ? t->toUpperCase() : nullptr;
}

// Pack entry 0; false when it is absent or short.
bool readHeader(ObjectArray*& names) {
  // The order of the reads is the layout of the entry, and all of them move the one shared
  // readCursor. The u16 and the block before the sources are read just to step over them.
  auto& p = statics<PromvexStatics>();
  p.readCursor = 0;
  ByteArray* data = Promvex::readPackEntry(kHeaderEntry);
  Promvex::readU16(data);
  Promvex::readBlock(data);
  ObjectArray* sources = Promvex::readStringArray(data);
  names = Promvex::readStringArray(data);
  ObjectArray* lists[kListCount];
  for (ObjectArray*& list : lists) list = Promvex::readStringArray(data);
  // The length of variantFlags decides how many u16 values are taken here, so it must agree with
  // the pack or the version block is read from the wrong place.
  for (int32_t i = 0; i < lengthOf(p.variantFlags); ++i) (*p.variantFlags)[i] = Promvex::readU16(data) == kVariantOn;
  ByteArray* version = Promvex::readBlock(data);
  // One check at the end is enough because an overrun sticks: once the cursor is past the end,
  // each later read fails too. The null tests also catch failed allocations. The names and version
  // reach the statics after this check, but variantFlags has been overwritten by then.
  if (!data || Promvex::packEntryOver(data) || !sources || !names || !lists[0] || !lists[1] || !lists[2] || !version)
    return false;
  p.sourceIds = sources;
  p.listNames0 = lists[0];
  p.listNames1 = lists[1];
  p.listNames2 = lists[2];
  p.packVersion = String::create(version, 0, version->length);
  return true;
}

// Offsets count from after the two-byte character code: sx and sy take two bytes each, so sy is at
// 2, w at 4 and h at 5, six bytes against the short record's four.
void useWideGlyphs() {
  auto& p = statics<PromvexStatics>();
  p.glyphExtraBytes = kWideGlyphExtraBytes;
  p.glyphYOffset = 2;
  p.glyphWidthOffset = 4;
  p.glyphHeightOffset = 5;
}

// Needs pageCount set beforehand. Pages 0 to n - 1 are the named entries and the special pages
// follow. With n = 5 the featured page is 5, the lists 6 and 7, the portal 8 and the variant 9;
// without the variant pageCount is 9, so page 9 has no slot and setSlot and setFlag ignore it.
void createPageTables(int32_t n) {
  auto& p = statics<PromvexStatics>();
  p.entryUrls = newObjectArray(0, p.pageCount);
  p.entryKinds = newIntArray(p.pageCount);
  p.entryEnabled = newBoolArray(p.pageCount);
  p.listUrls = newObjectArray(0, kListCount);
  p.listItemIndex = newObjectArray(0, kListCount);
  p.listItemText = newObjectArray(0, kListCount);
  p.listCount = newIntArray(kListCount);
  p.featuredPage = n;
  p.listPage0 = n + 1;
  p.listPage1 = n + 2;
  p.portalPage = n + 3;
  p.variantPage = n + 4;
}

void setFlag(int32_t page) {
  BoolArray* enabled = statics<PromvexStatics>().entryEnabled;
  if (enabled && page >= 0 && page < enabled->length) (*enabled)[page] = 1;
}

// A link stored with setSlot alone leaves the page off; the flag set here is what countEnabled
// counts.
void enablePage(int32_t page, String* url) {
  setSlot(statics<PromvexStatics>().entryUrls, page, url);
  setFlag(page);
}

// The portal URL, with the portal parameter when links carry parameters.
String* portalTemplate() {
  auto& p = statics<PromvexStatics>();
  return concat(p.portalUrl, poolText(p.appendParameters ? kStrPromoPortalParam : kStrEmpty));
}

// With the variant off, the portal page needs both a usable value in the portal property and a
// usable portal URL. With it on, the variant page at n + 4 gets the URL and the portal page stays
// off.
void readPortalPages(int32_t n) {
  auto& p = statics<PromvexStatics>();
  if (!variantOn()) {
    String* portal = Promvex::extractParameter(property(kStrPromoPortalKey), poolText(kStrPromoPortalName), p.portalUrl);
    if (Promvex::isUsableText(portal, kCheckAll)) {
      setSlot(p.entryUrls, p.portalPage, p.portalUrl);
      if (Promvex::isUsableText(p.portalUrl, kCheckAll)) enablePage(p.portalPage, p.portalUrl);
    }
    // Runs after the page is enabled, so the suffix goes on a URL that has already passed the
    // checks.
    if (flagAt(p.entryEnabled, p.portalPage) && p.appendParameters)
      setSlot(p.entryUrls, p.portalPage, concat(p.portalUrl, poolText(kStrPromoPortalSuffix)));
  } else if (Promvex::isUsableText(p.portalUrl, kCheckAll)) {
    enablePage(n + 4, p.portalUrl);
  }
}

// The order matters: the template and appendParameters shape the links built below, and portalUrl
// must be final before the featured page, the lists and the portal pages use it.
void readLinks(ObjectArray* names, int32_t n) {
  auto& p = statics<PromvexStatics>();
  String* templ = property(kStrPromoTemplateKey);
  p.urlTemplate = templ ? templ->trim() : poolText(kStrEmpty);
  // A token in the template switches parameters on for the whole screen: entry numbers, portal
  // parameter and suffix here, and the source code that buildPageLink adds.
  p.appendParameters = p.urlTemplate && p.urlTemplate->indexOf(poolText(kStrPromoAppendToken)) >= 0;
  for (int32_t i = 0; i < n; ++i)
    Promvex::readEntryProperty(i, stringAt(names, i), kCheckAll, poolText(kStrPromoEntryKey), p.urlTemplate);
  String* portal = property(kStrPromoPortalUrlKey);
  // An unusable property leaves the earlier portalUrl in place.
  if (Promvex::isUsableText(portal, kCheckAll)) p.portalUrl = portal;
  p.message = property(kStrPromoMessageKey);
  if (!variantOn() && Promvex::isUsableText(p.portalUrl, kCheckAll))
    Promvex::readEntryProperty(n, poolText(kStrPromoFeaturedName), kCheckAll, poolText(kStrPromoPortalKey),
                               portalTemplate());
  Promvex::readListProperties(0, p.listNames0, n + 1, p.list0LastText, poolText(kStrPromoList0Key));
  Promvex::readListProperties(1, p.listNames1, n + 2, p.list1LastText, poolText(kStrPromoList1Key));
  readPortalPages(n);
}

// Images of `data` into slots [first, first + count) of `table`, up to the entry's end.
void readImages(ByteArray* data, ObjectArray* table, int32_t first, int32_t count) {
  // A cursor exactly at the end does not count as over, so with fewer images than count one more
  // read is tried; it stores null, marks the overrun and ends the loop.
  for (int32_t i = 0; i < count && !Promvex::packEntryOver(data); ++i) setSlot(table, first + i, Promvex::readImage(data));
}

// A text that does not decode is still read (what decodes of it is kept); the line says where.
void checkText(ByteArray* data, int32_t offset, int32_t length, int32_t text) {
  // One unit per byte is enough room, since a UTF-16 unit takes at least one byte in modified
  // UTF-8.
  std::vector<uint16_t> units(static_cast<size_t>(length));
  if (ModifiedUtf8::decode(reinterpret_cast<const uint8_t*>(data->elements()) + offset, length, units.data()) >= 0)
    return;
  logLine("promotion pack %s entry %d: text %d is not UTF-8", logTextOf(poolText(kStrPromoPack)).c_str(), kTextEntry,
          text);
}

// The text table of the selected source: its text bytes and the end offset of each text.
void loadTexts(ByteArray* data) {
  // Steps over one block per earlier source: with sourceIndex 2, two blocks are skipped and the
  // third is read. A failed length read gives -1, which skipBytes turns into an overrun, so the
  // check after count catches it.
  auto& p = statics<PromvexStatics>();
  for (int32_t s = 0; s < p.sourceIndex; ++s) Promvex::skipBytes(data, Promvex::readU16(data));
  // The chosen block's own length is not needed, as the counts inside it lead the reads.
  Promvex::readU16(data);
  int32_t n = Promvex::readU16(data);
  int32_t textStart = p.readCursor;
  Promvex::skipBytes(data, n);
  Promvex::readU16(data);
  int32_t count = Promvex::readU16(data);
  if (count < 1 || Promvex::packEntryOver(data)) return;
  IntArray* ends = newIntArray(count);
  ObjectArray* texts = newObjectArray(0, count);
  if (!ends || !texts) return;
  // The pack stores an end for each text but the last, whose end is the size of the text bytes.
  // With n = 10, count = 3 and stored ends 4 and 4, the texts are [0, 4), empty and [4, 10).
  for (int32_t t = 0; t < count - 1; ++t) (*ends)[t] = Promvex::readU16(data);
  (*ends)[count - 1] = n;
  if (Promvex::packEntryOver(data)) return;
  for (int32_t t = 0; t < count; ++t) {
    int32_t begin = t == 0 ? 0 : (*ends)[t - 1];
    int32_t end = (*ends)[t];
    // An empty or out-of-range text keeps its null slot, so the numbers of the others do not move.
    if (begin >= end || end > n) continue;
    checkText(data, textStart + begin, end - begin, t);
    (*texts)[t] = String::create(data, textStart + begin, end - begin, poolText(kStrTextEncoding));
  }
  // Set together after the table has been read, so an early return leaves the previous texts and
  // offsets as a matching pair.
  p.texts = texts;
  p.textOffsets = ends;
}

javax_microedition_lcdui_Command* newCommand(int32_t text, int32_t type) {
  auto* command = newObject<javax_microedition_lcdui_Command>();
  if (command) command->init(Promvex::getText(text), type, 1);
  return command;
}

// The texts come first because the command labels are looked up by the numbers that numberTexts
// assigned.
void loadTextStep(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  loadTexts(data);
  if (!p.commandMode) return;
  p.okCommand = newCommand(p.okLabelText, javax_microedition_lcdui_Command::kOk);
  p.backCommand = newCommand(p.backLabelText, javax_microedition_lcdui_Command::kBack);
}

// Must run before the image steps: setSlot drops an image whose table is null. Each list gets one
// slot per name, including its last row.
void createImageTables() {
  auto& p = statics<PromvexStatics>();
  p.images = newObjectArray(0, p.imageCount);
  p.pageImages = newObjectArray(0, p.pageCount);
  p.listImages = newObjectArray(0, kListCount);
  ObjectArray* names[kListCount] = {p.listNames0, p.listNames1, p.listNames2};
  for (int32_t l = 0; l < kListCount; ++l) setSlot(p.listImages, l, newObjectArray(0, lengthOf(names[l])));
}

// The featured page's index equals entryCount. The source images follow in the order of sourceIds,
// so the earlier ones are skipped unread.
void loadFeaturedImages(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  setSlot(p.pageImages, p.entryCount, Promvex::readImage(data));
  for (int32_t s = 0; s < p.sourceIndex; ++s) Promvex::skipBytes(data, Promvex::readU16(data));
  if (!Promvex::packEntryOver(data)) p.sourceImage = Promvex::readImage(data);
}

// The pack holds one image fewer than the list has rows; the last row and the page title borrow
// common images, so the common image step must have run before this one.
void loadListImages(ByteArray* data, int32_t list) {
  auto& p = statics<PromvexStatics>();
  ObjectArray* slots = tableAt(p.listImages, list);
  int32_t length = lengthOf(slots);
  readImages(data, slots, 0, length - 1);
  if (length > 0) setSlot(slots, length - 1, imageAt(p.images, kListLastRowImage));
  // The list pages follow the featured page: with 5 entries, list 1 goes to slot 7, which is
  // listPage1.
  setSlot(p.pageImages, p.entryCount + 1 + list, imageAt(p.images, kTitleImage));
}

void loadPortalImages(ByteArray* data) {
  auto& p = statics<PromvexStatics>();
  setSlot(p.pageImages, p.entryCount + 3, Promvex::readImage(data));
  String* source = stringAt(p.sourceIds, p.sourceIndex);
  bool overlaid = textIs(source, kStrPromoOverlaySource1) || textIs(source, kStrPromoOverlaySource2);
  // The overlay block comes right after the portal image, so it can be read only from here. An
  // overlay already held is kept until releaseResources drops it.
  if (overlaid && !p.portalOverlay && !Promvex::packEntryOver(data)) p.portalOverlay = Promvex::readImage(data);
}

}  // namespace

// Runs on the header and the properties alone. Until the end enabled stays 0, so a missing pack, a
// short header or no usable link leaves the promotion off. The index is dropped again after the
// header, and loadStep reopens it.
void Promvex::loadData() {
  auto& p = statics<PromvexStatics>();
  p.enabled = 0;
  if (!openPackIndex()) return;
  ObjectArray* names = nullptr;
  bool whole = readHeader(names);
  dropPackIndex();
  java_lang_System::gc();
  if (!whole) {
    logLine("promotion pack header is short");
    return;
  }
  if (textIs(p.packVersion, kStrPromoPackVersion)) useWideGlyphs();
  int32_t n = names->length;
  // Needs the list names that readHeader stored, and must come before readLinks, which passes the
  // last text numbers on to the lists.
  numberTexts(names);
  p.entryCount = n;
  // The four extra pages are featured, two lists and portal.
  p.pageCount = n + 4 + (variantOn() ? 1 : 0);
  (*p.variantPageSteps)[0] = variantOn() ? ++p.highStepCounter : --p.lowStepCounter;
  // Taken after the variant step has its number, so with the variant on the index is dropped one
  // step later than the variant image is read.
  p.dropIndexStep = ++p.highStepCounter;
  createPageTables(n);
  readLinks(names, n);
  p.enabledCount = countEnabled();
  if (p.enabledCount > 0) p.enabled = 1;
}

// Each step starts a new entry at cursor 0 and must take all it needs from it in one call. Step -1
// makes the tables and step 0 opens the index that the later steps read through; without an index
// readPackEntry returns null and the readers answer null or -1.
void Promvex::loadStep(int32_t step) {
  auto& p = statics<PromvexStatics>();
  p.readCursor = 0;
  switch (step) {
    case -1: createImageTables(); return;
    case kHeaderEntry: openPackIndex(); return;
    case kTextEntry: loadTextStep(readPackEntry(step)); return;
    case kFontEntry: loadFont(readPackEntry(step)); return;
    case kCommonImageEntry: readImages(readPackEntry(step), p.images, 0, p.imageCount); return;
    case kPageImageEntry: readImages(readPackEntry(step), p.pageImages, 0, p.entryCount); return;
    case kFeaturedImageEntry: loadFeaturedImages(readPackEntry(step)); return;
    // The two list entries are adjacent, so the difference is the list number: step 7 loads list
    // 1.
    case kList0ImageEntry:
    case kList1ImageEntry: loadListImages(readPackEntry(step), step - kList0ImageEntry); return;
    case kPortalImageEntry: loadPortalImages(readPackEntry(step)); return;
    default: break;
  }
  // These two step numbers are worked out in loadData and cannot be case labels. The variant step
  // is also the number of the pack entry it reads.
  if (step == intAt(p.variantPageSteps, 0)) {
    readImages(readPackEntry(step), p.pageImages, p.entryCount + 4, 1);
  } else if (step == p.dropIndexStep) {
    dropPackIndex();
    java_lang_System::gc();
  }
}

// Bit 1 refuses null or blank text, bit 2 the "no link" word, bit 4 the null word and zero.
// Without bit 1 a null text passes. The words are compared after trimming and upper-casing, so
// case and outer spaces do not matter.
bool Promvex::isUsableText(String* s, int32_t flags) {
  if (flags & 1) {
    String* t = s ? s->trim() : nullptr;
    if (!t || t->length() == 0) return false;
  }
  if (!s) return true;
  String* upper = upperTrimmed(s);
  if ((flags & 2) && textIs(upper, kStrPromoNoLink)) return false;
  if ((flags & 4) && (textIs(upper, kStrPromoNull) || textIs(upper, kStrZero))) return false;
  return true;
}

// Finds name and the equals sign in text, takes the value up to the end mark or the end of text,
// and puts it in place of the template's placeholder. For name "ab" and text "ab=12" the value
// begins at 3 and is "12". Failures answer the empty pool text rather than null, and a blank
// template counts as a failure.
String* Promvex::extractParameter(String* text, String* name, String* templ) {
  String* none = poolText(kStrEmpty);
  if (!text || !name || !templ) return none;
  int32_t i = text->indexOf(concat(name, poolText(kStrEquals)));
  String* t = templ->trim();
  if (i < 0 || !t || t->length() == 0) return none;
  int32_t begin = i + name->length() + 1;
  int32_t end = text->indexOf(poolText(kStrPromoValueEnd), begin);
  if (end < 0) end = text->length();
  String* value = text->substring(begin, end)->trim();
  if (!value || value->length() == 0 || textIs(value, kStrZero)) return none;
  String* upper = value->toUpperCase();
  if (textIs(upper, kStrPromoNull)) return none;
  // The "no link" word goes back bare so that isUsableText can still refuse it; inside a template
  // it would pass as a link. The portal name wants the value itself, which readPortalPages merely
  // tests.
  if (textIs(upper, kStrPromoNoLink) || textIs(name, kStrPromoPortalName)) return value;
  String* placeholder = poolText(kStrPromoPlaceholder);
  int32_t at = t->indexOf(placeholder);
  // A template without a placeholder is the whole link; the value then serves only to switch it
  // on.
  if (at < 0) return t;
  return concat(t->substring(0, at), value, t->substring(at + placeholder->length()));
}

// An unusable link leaves the page as it was. The featured page stops after being enabled: it gets
// no number and no promoted kind.
void Promvex::readEntryProperty(int32_t page, String* name, int32_t flags, String* key, String* templ) {
  auto& p = statics<PromvexStatics>();
  String* url = extractParameter(property(key), name, templ);
  if (!isUsableText(url, flags)) return;
  enablePage(page, url);
  if (page == p.featuredPage) return;
  // Counts accepted entries, not pages: if pages 0 and 2 have links and page 1 has none, they are
  // numbered 1 and 2.
  p.numberedCount += 1;
  if (p.entryKinds && page >= 0 && page < p.entryKinds->length) (*p.entryKinds)[page] = kPromotedKind;
  if (!p.appendParameters) return;
  String* zero = poolText(p.numberedCount < kMaxShownNumber ? kStrZero : kStrEmpty);
  // Replaces the plain link that enablePage stored, ending it for example in 09 for the ninth
  // entry and 10 for the tenth.
  setSlot(p.entryUrls, page, concat(url, poolText(kStrPromoEntryParam), zero, String::valueOf(p.numberedCount)));
}

// Packs the accepted rows to the front of urls and rows, while textIds stays indexed by the
// original row. With rows 0 and 2 accepted, rows holds 0, 2 and the text of the second is
// textIds[2], so a reader must go through rows first.
void Promvex::readListProperties(int32_t list, ObjectArray* names, int32_t, int32_t lastText, String* key) {
  auto& p = statics<PromvexStatics>();
  int32_t n = lengthOf(names);
  ObjectArray* urls = newObjectArray(0, n);
  IntArray* rows = newIntArray(n);
  IntArray* textIds = newIntArray(n);
  setSlot(p.listUrls, list, urls);
  setSlot(p.listItemIndex, list, rows);
  setSlot(p.listItemText, list, textIds);
  // The arrays are already in the tables, so with the variant on a list is present but has no
  // links, and its page stays off.
  if (variantOn() || !urls || !rows || !textIds) return;
  String* keyText = property(key);
  int32_t accepted = 0;
  for (int32_t i = 0; i < n; ++i) {
    String* name = stringAt(names, i);
    String* url;
    // The last row is looked up in the portal property with the portal template, not under the
    // list's own key.
    if (i == n - 1)
      url = p.portalUrl && p.portalUrl->length() > 0 ? extractParameter(property(kStrPromoPortalKey), name, portalTemplate())
                                                     : poolText(kStrEmpty);
    else if (textIs(name, kStrPromoPortalItem))
      url = p.portalUrl;
    else
      url = extractParameter(keyText, name, p.urlTemplate);
    if (!isUsableText(url, kCheckAll)) continue;
    (*urls)[accepted] = url;
    (*rows)[accepted] = i;
    // The text number below counts back from the list's last text: with lastText 23 and n = 3,
    // rows 0 to 2 get 21 to 23.
    ++accepted;
    (*textIds)[i] = lastText - n + 1 + i;
  }
  // A list without a usable row keeps its page disabled and its count untouched.
  if (accepted == 0) return;
  setFlag(p.listPage0 + list);
  if (p.listCount) (*p.listCount)[list] = accepted;
}

// Follows the order of texts in the pack. With 5 names k is 8, so OK is 14, back 15 and confirm
// 20; lists of 3 and 4 rows then end at 23 and 27. An empty list still takes up one number.
void Promvex::numberTexts(ObjectArray* names) {
  auto& p = statics<PromvexStatics>();
  int32_t k = std::max(lengthOf(names) - 1, 0) + 4;
  p.textBase = k;
  p.okLabelText = k + 6;
  p.backLabelText = k + 7;
  p.pageLinkLabelText = k + 8;
  p.entryLinkLabelText = k + 9;
  p.confirmText = k + 12;
  p.list0LastText = k + 12 + std::max(lengthOf(p.listNames0), 1);
  p.list1LastText = p.list0LastText + std::max(lengthOf(p.listNames1), 1);
}

int32_t Promvex::countEnabled() {
  auto& p = statics<PromvexStatics>();
  int32_t count = 0;
  for (int32_t i = 0; i < lengthOf(p.entryEnabled); ++i) count += (*p.entryEnabled)[i] ? 1 : 0;
  return count;
}

// Gives the step that loads the page's image. Promoted entries share one step, so the kind is
// tested first. The answer -1, as for an entry without a link, is also the number of loadStep's
// table-making step, so it must not be passed on as a load request.
int32_t Promvex::pageLoadStep(int32_t page) {
  auto& p = statics<PromvexStatics>();
  if (intAt(p.entryKinds, page) == kPromotedKind) return kPageImageEntry;
  if (page == p.featuredPage) return kFeaturedImageEntry;
  if (page == p.listPage0) return kList0ImageEntry;
  if (page == p.listPage1) return kList1ImageEntry;
  if (page == p.portalPage) return kPortalImageEntry;
  if (page == p.variantPage) return intAt(p.variantPageSteps, 0);
  return -1;
}

// Without all, page, list, source and overlay images go, but their tables, the common images, the
// font and the texts stay. With all, the tables go too, and loading must start again from step -1.
// Links and page flags survive both, since loadStep does not rebuild them.
void Promvex::releaseResources(bool all) {
  auto& p = statics<PromvexStatics>();
  // The inner tables are emptied before listImages itself is let go below, while they can still be
  // reached through it.
  for (int32_t l = 0; l < lengthOf(p.listImages); ++l) clearSlots(tableAt(p.listImages, l));
  clearSlots(p.pageImages);
  p.sourceImage = nullptr;
  p.portalOverlay = nullptr;
  if (all) {
    dropPackIndex();
    java_lang_System::gc();
    p.glyphTable = nullptr;
    p.fontImages = nullptr;
    clearSlots(p.images);
    p.images = nullptr;
    p.texts = nullptr;
    p.textOffsets = nullptr;
    p.lineWidths = nullptr;
    p.loadingText = nullptr;
    p.pageImages = nullptr;
    p.listImages = nullptr;
  }
  java_lang_System::gc();
}
