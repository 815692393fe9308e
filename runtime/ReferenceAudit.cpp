#include "runtime/ReferenceAudit.h"

#include <cstdlib>
#include <cstring>

#include "runtime/Application.h"
#include "runtime/VirtualMemoryManager.h"

namespace {
// Unset: decided by the environment on first use.
enum class Switch { Unset, Off, On };
Switch auditSwitch = Switch::Unset;
}  // namespace

bool ReferenceAudit::switchedOn() {
  if (auditSwitch == Switch::Unset) {
    const char* value = std::getenv("KASTRELO_AUDIT");
    auditSwitch = value && std::strcmp(value, "1") == 0 ? Switch::On : Switch::Off;
  }
  return auditSwitch == Switch::On;
}

void ReferenceAudit::setEnabled(bool on) { auditSwitch = on ? Switch::On : Switch::Off; }

void ReferenceAudit::checkReferences(const Application&) {}

void ReferenceAudit::checkHeaps(const Application& application) {
  KASTRELO_ASSERT(!application.objectHeap || application.objectHeap->isConsistent());
  KASTRELO_ASSERT(!application.libraryHeap || application.libraryHeap->isConsistent());
}
