// The base of every counted object.
//
// An object is born with one reference, its creator's (see makePtr), and destroys itself when the
// last one goes. The count shares one 32-bit word with three flags, so an object costs twelve
// bytes on top of its own data, and taking or dropping a reference is one addition.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "msdp/collections/Export.h"

namespace Qor {

class QorType;

/// The reference word and the allocator of counted objects.
class QOR_EXPORT VFPtrInterface {
 public:
  /// While set, every access to a reference word is atomic, so that threads may share pointers. Set
  /// it before a second thread starts. Nothing else about an object becomes thread-safe.
  static bool enableThreadSafePointers;

  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  /// The pool knows only the usual alignments.
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* block, std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);
  }

  VFPtrInterface(VFPtrInterface const&) = delete;
  VFPtrInterface& operator=(VFPtrInterface const&) = delete;

  void referencesInc() const noexcept { addToWord(1); }
  std::uint32_t references() const noexcept { return referenceWord() & countMask; }
  std::uint32_t referenceWord() const noexcept {
    return std::atomic_ref(word_).load(std::memory_order_acquire);
  }

 protected:
  static constexpr std::uint32_t countMask = 0x1fffffff;
  static constexpr std::uint32_t notificationActiveBit = 0x20000000;
  static constexpr std::uint32_t dyingBit = 0x40000000;
  static constexpr std::uint32_t markedForDeletionBit = 0x80000000;
  /// What a nondestructing object adds to its own count.
  static constexpr std::uint32_t nondestructingCount = 0x1f000000;

  VFPtrInterface() = default;
  ~VFPtrInterface() = default;

  /// Gives the new word. The sum wraps, so adding a negated number subtracts.
  std::uint32_t addToWord(std::uint32_t delta) const noexcept {
    if (enableThreadSafePointers) [[unlikely]] {
      return std::atomic_ref(word_).fetch_add(delta, std::memory_order_acq_rel) + delta;
    }
    return word_ += delta;
  }
  bool wordHas(std::uint32_t bits) const noexcept { return (referenceWord() & bits) == bits; }
  void wordBitIs(std::uint32_t bit, bool on) const noexcept {
    if (enableThreadSafePointers) [[unlikely]] {
      on ? std::atomic_ref(word_).fetch_or(bit) : std::atomic_ref(word_).fetch_and(~bit);
    } else {
      word_ = on ? word_ | bit : word_ & ~bit;
    }
  }

 private:
  mutable std::uint32_t word_ = 1;
};

class QOR_EXPORT PtrInterface : public VFPtrInterface {
 public:
  class NotifieeConst;
  class Notifiee;

  /// Drops one reference. After its own last one the caller must not touch the object.
  void referencesDec() const noexcept {
    if ((addToWord(~0U) & (countMask | dyingBit)) == 0) handleZeroRef();
  }

  /// True once the last reference has gone. A pointer taken from then on does not destroy the
  /// object a second time.
  bool isDying() const noexcept { return wordHas(dyingBit); }

  bool hasNotificationActive() const noexcept { return wordHas(notificationActiveBit); }
  virtual void hasNotificationActiveIs(bool active);

  /// A mark for whoever sweeps the object's collection; it has no effect of its own.
  bool qorMarkedForDeletion() const noexcept { return wordHas(markedForDeletionBit); }
  void qorMarkedForDeletionIs(bool marked) const noexcept {
    wordBitIs(markedForDeletionBit, marked);
  }

  /// A nondestructing object outlives its last reference, until this is switched off again.
  bool isNondestructing() const noexcept { return wordHas(nondestructingCount); }
  virtual void isNondestructingIs(bool nondestructing);

  /// Called when the last reference has gone, before the destructor. An override that keeps a new
  /// reference keeps the object alive.
  virtual void zeroReferencesIs(bool) {}

  /// The number of inconsistencies that the object finds in itself.
  virtual unsigned qorAuditErrors(unsigned /*level*/) const { return 0; }
  /// As qorAuditErrors, but a level with its top bit set skips the audit.
  virtual unsigned auditErrors(unsigned level) const;

  static QorType const* _fwkType();
  virtual QorType const* fwkType() const { return _fwkType(); }

 protected:
  PtrInterface() = default;
  virtual ~PtrInterface();

  /// The head of the chain of weak notifiees that name this object. Only an object that keeps one
  /// can tell them of its end (see NotifieeConst::releaseWeakNotifiees).
  virtual NotifieeConst** weakNotifiees() const { return nullptr; }

 private:
  void handleZeroRef() const noexcept;
};

}  // namespace Qor
