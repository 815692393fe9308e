// Links: the chosen page's or row's link, tagged with the source when links carry parameters;
// the direct link built from the application properties alone; the browser request; and the
// screen's record store.

#include "platform/Thread.h"
#include "promo/Promvex.h"
#include "promo/PromvexSupport.h"
#include "runtime/Exceptions.h"
#include "runtime/StringPoolIndex.h"
#include "runtime/classlib/RecordStore.h"

using namespace StringPoolIndex;
using namespace promvex;

namespace {

constexpr int64_t kRefusedRequestPauseMs = 200;
constexpr int32_t kSourceCodeWidth = 2;  // characters after the source token that the code replaces

bool isEmpty(String* s) { return !s || s->length() == 0; }

// The source token and code in place of the token and the two characters after it, or at the end.
String* withSource(String* link) {
  auto& p = statics<PromvexStatics>();
  String* code = stringAt(p.sourceIds, p.sourceIndex);
  String* token = poolText(kStrPromoSourceToken);
  int32_t i = link->indexOf(token);
  if (i < 0) return concat(link, token, code);
  int32_t rest = std::min(i + token->length() + kSourceCodeWidth, link->length());
  return concat(link->substring(0, i), token, code, link->substring(rest));
}

bool hasDirectSource() {
  auto& p = statics<PromvexStatics>();
  for (int32_t i = 0; i < lengthOf(p.sourceIds); ++i)
    if (sameText(stringAt(p.sourceIds, i), poolText(kStrPromoDirectSource))) return true;
  return false;
}

// The portal URL as the direct link, when the portal property repeats the token after it.
String* portalDirectLink(String* portal, int32_t i) {
  auto& p = statics<PromvexStatics>();
  String* token = poolText(kStrPromoDirectToken);
  int32_t begin = i + token->length() + 1;
  if (begin + token->length() >= portal->length()) return nullptr;
  if (!portal->substring(begin, begin + token->length())->equals(token)) return nullptr;
  if (!p.appendParameters) return p.portalUrl;
  String* url = concat(p.portalUrl, poolText(kStrPromoPortalParam));
  String* placeholder = poolText(kStrPromoPlaceholder);
  int32_t at = url->indexOf(placeholder);
  return at < 0 ? url : concat(url->substring(0, at), token, url->substring(at + placeholder->length()));
}

}  // namespace

void Promvex::buildPageLink() {
  auto& p = statics<PromvexStatics>();
  String* link = p.listMode ? stringAt(tableAt(p.listUrls, p.currentList), p.selectedRow)
                            : stringAt(p.entryUrls, p.currentPage);
  if (isEmpty(link)) {
    // Nothing to open: back to browsing instead of waiting for a link that never comes.
    p.state = PromvexState::kBrowsing;
    return;
  }
  p.pendingUrl = p.appendParameters ? withSource(link) : link;
}

void Promvex::openDirectLink() {
  auto& p = statics<PromvexStatics>();
  p.directLinkMode = 1;
  if (!buildDirectLink()) return;
  p.pendingUrl = p.directLinkUrl;
  p.state = PromvexState::kDirectLink;
}

bool Promvex::buildDirectLink() {
  auto& p = statics<PromvexStatics>();
  p.directLinkFound = 0;
  p.directLinkUrl = nullptr;
  if (!hasDirectSource()) return false;
  String* portal = property(kStrPromoPortalKey);
  int32_t i = portal ? portal->indexOf(poolText(kStrPromoDirectToken)) : -1;
  if (i >= 0) {
    p.directLinkUrl = portalDirectLink(portal, i);
    if (!p.directLinkUrl) return false;
  } else {
    p.directLinkUrl = property(kStrPromoDirectLinkKey);
  }
  if (isEmpty(p.directLinkUrl)) return false;
  p.directLinkFound = 1;
  return true;
}

// A request that succeeds ends the program inside platformRequest; what follows runs only
// when it was refused.
void Promvex::openUrlAndExit() {
  auto& p = statics<PromvexStatics>();
  String* link = p.pendingUrl;
  p.pendingUrl = nullptr;
  if (isEmpty(link) || !p.midlet) return;
  p.midlet->platformRequest(link);
  java_lang_Thread::sleep(kRefusedRequestPauseMs);
  p.state = p.directLinkMode ? PromvexState::kLeaving : PromvexState::kBrowsing;
  p.midlet->notifyDestroyed();
}

void Promvex::ensureRecordStore() {
  String* name = poolText(kStrPromoRecordStore);
  javax_microedition_rms_RecordStore* store = javax_microedition_rms_RecordStore::openRecordStore(name, false);
  if (exceptionPending()) {
    catchException(ExceptionClass::kException);
    store = javax_microedition_rms_RecordStore::openRecordStore(name, true);
    if (exceptionPending()) {
      catchException(ExceptionClass::kException);
      return;
    }
  }
  if (!store) return;
  store->closeRecordStore();
  if (exceptionPending()) catchException(ExceptionClass::kException);
}
