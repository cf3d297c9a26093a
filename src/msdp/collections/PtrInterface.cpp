/*
 * Carries out the end of a counted object. The drop that takes the count to zero lands in
 * handleZeroRef, which gives the object a last chance to be kept before deleting it.
 */
#include "msdp/collections/PtrInterface.h"

#include "msdp/collections/BlockPool.h"

namespace Qor {

bool VFPtrInterface::enableThreadSafePointers = false;

void* VFPtrInterface::operator new(std::size_t size) { return BlockPool::allocate(size); }

void VFPtrInterface::operator delete(void* block, std::size_t size) noexcept {
  BlockPool::deallocate(block, size);
}

PtrInterface::~PtrInterface() = default;

void PtrInterface::hasNotificationActiveIs(bool active) {
  wordBitIs(notificationActiveBit, active);
}

void PtrInterface::isNondestructingIs(bool nondestructing) {
  if (nondestructing == isNondestructing()) return;
  if (nondestructing) {
    addToWord(nondestructingCount);
  } else {
    // The last of these references goes the usual way, as it may be the last of all.
    addToWord(1 - nondestructingCount);
    // From 0x1f000001 the line above leaves 2 and this drop 1. From 0x1f000000 they leave 1 and 0,
    // so the object may be gone afterwards.
    referencesDec();
  }
}

unsigned PtrInterface::auditErrors(unsigned level) const {
  constexpr unsigned skipAudit = 0x80000000;
  return (level & skipAudit) != 0 ? 0 : qorAuditErrors(level);
}

void PtrInterface::handleZeroRef() const noexcept {
  // With this bit set, a pointer taken and dropped inside zeroReferencesIs cannot lead back here.
  wordBitIs(dyingBit, true);
  const_cast<PtrInterface*>(this)->zeroReferencesIs(true);
  if (references() == 0) {
    delete this;
  } else {
    wordBitIs(dyingBit, false);
  }
}

}  // namespace Qor
