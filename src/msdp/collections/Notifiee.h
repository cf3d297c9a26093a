// The base of everything that listens to an object, its notifier.
//
// A strong notifiee holds a reference on its notifier. A weak one holds none, and has no notifier
// any more once that is gone. The notifier never holds its notifiees: keep a Ptr to yours.
#pragma once

#include <cstdint>

#include "msdp/collections/AttributeId.h"
#include "msdp/collections/Ptr.h"
#include "msdp/collections/String8.h"

namespace Qor {

class QOR_EXPORT PtrInterface::NotifieeConst : public PtrInterface {
 public:
  /// The flag word. Its notification bits are chosen by whoever makes the notifiee; the others
  /// are its own state. A stream adapter's bits are named in attrlog/AdapterFlags.h.
  class Qor_BitSet {
   public:
    /// It was registered when its notification was switched off.
    static constexpr std::uint32_t wasRegistered = 0x80000;
    /// Set from birth; a stream adapter writes nothing without it.
    static constexpr std::uint32_t enabled = 0x4000000;

    constexpr Qor_BitSet(std::uint32_t bits = 0) noexcept : bits_(bits) {}
    static constexpr Qor_BitSet notificationBitMask() noexcept { return 0xfa8fffff; }

    constexpr std::uint32_t value() const noexcept { return bits_; }
    /// Whether any of the bits is set.
    constexpr bool has(std::uint32_t bits) const noexcept { return (bits_ & bits) != 0; }
    constexpr void bitsIs(std::uint32_t bits, bool on) noexcept {
      bits_ = on ? bits_ | bits : bits_ & ~bits;
    }
    /// Takes the notification bits from `flags` and keeps the others.
    constexpr void notificationFlagsIs(Qor_BitSet flags) noexcept {
      std::uint32_t const mask = notificationBitMask().bits_;
      bits_ = (flags.bits_ & mask) | (bits_ & ~mask);
    }

    friend constexpr Qor_BitSet operator&(Qor_BitSet a, Qor_BitSet b) noexcept {
      return a.bits_ & b.bits_;
    }
    friend constexpr bool operator==(Qor_BitSet, Qor_BitSet) noexcept = default;

   private:
    std::uint32_t bits_;
  };

  ~NotifieeConst() override;

  Ptr<PtrInterface const> notifier() const { return notifier_; }
  virtual void notifierIs(Ptr<PtrInterface const> const& notifier);

  /// Only an entity tells weak notifiees of its end; any other notifier must outlive them.
  bool isWeakReference() const { return weak_; }
  void isWeakReferenceIs(bool weak);

  bool isRegisteredNotifiee() const { return registered_; }
  virtual void isRegisteredNotifieeIs(bool registered) const { registered_ = registered; }

  /// Switching off unregisters the notifiee; switching on registers it again if it was registered.
  void hasNotificationActiveIs(bool active) override;

  /// A zombie is marked for deletion. Notifiees that own a reactor switch it off as well.
  virtual void qorDoZombieReactors(bool zombie) { qorMarkedForDeletionIs(zombie); }

  Qor_BitSet qor_bitSet() const { return flags_; }
  void qor_bitSetIs(Qor_BitSet flags) { flags_ = flags; }
  void notificationFlagsIs(Qor_BitSet flags) { flags_.notificationFlagsIs(flags); }
  bool hasFlag(std::uint32_t bits) const { return flags_.has(bits); }
  void flagIs(std::uint32_t bits, bool on) { flags_.bitsIs(bits, on); }

  /// The one on whose behalf this notifiee listens: itself, unless it has an owner.
  virtual NotifieeConst* qorRawReactor() const { return const_cast<NotifieeConst*>(this); }
  virtual Ptr<NotifieeConst> qorReactor() const { return qorRawReactor(); }
  virtual bool isStreamAdapter() const { return false; }

  virtual String8 name() const { return {}; }

  /// One of this notifiee's handlers threw; std::current_exception() is that exception. By default
  /// it is dropped. An exception from here leaves the operation that made the change; it is
  /// dropped if the notifier is dying.
  virtual void onNotificationException(AttributeId /*id*/) { onNotificationException(); }
  virtual void onNotificationException() {}

  /// The notifier has lost its last reference and is about to be destroyed.
  virtual void onZeroReferences() {}

  /// For stream adapters: the notifier has been taken out of its parent's collection.
  virtual void qorOnNotifierRemoved() {}

  /// Leaves every notifiee of a notifier's chain without a notifier. For its destructor.
  static void releaseWeakNotifiees(NotifieeConst*& chain) noexcept;

 protected:
  NotifieeConst() { wordBitIs(notificationActiveBit, true); }

  PtrInterface const* rawNotifier() const { return notifier_; }
  /// Stores the notifier, with the reference or the place in its chain that goes with it.
  void storeNotifier(PtrInterface const* notifier) noexcept;

  /// This weak notifiee's notifier has been destroyed.
  virtual void qorOnNotifierGone() noexcept {}

 private:
  void holdNotifier() noexcept;
  /// Undoes holdNotifier. A reference is handed to the caller, who drops it when all is in order.
  Ptr<PtrInterface const> letGoOfNotifier() noexcept;

  Qor_BitSet flags_ = Qor_BitSet::enabled;
  PtrInterface const* notifier_ = nullptr;
  NotifieeConst* nextWeak_ = nullptr;
  bool weak_ = false;
  mutable bool registered_ = false;
};

class QOR_EXPORT PtrInterface::Notifiee : public PtrInterface::NotifieeConst {};

}  // namespace Qor
