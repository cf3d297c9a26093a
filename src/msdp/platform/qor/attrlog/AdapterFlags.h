// The names of the bits in a stream adapter's flag word and in an output flow's data bits.
#pragma once

#include <cstdint>

#include "msdp/collections/Notifiee.h"

namespace Qor::AdapterFlag {

// Notification bits: given by the adapter's maker.

/// This end may not change the entity; a writer refuses.
inline constexpr std::uint32_t readOnly = 0x4;
/// The peer may not change the entity; the reader refuses.
inline constexpr std::uint32_t readOnlyProxy = 0x8;
/// The next change that the adapter hears came from the peer and must not be echoed.
inline constexpr std::uint32_t entityReactorActive = 0x10;
/// The parent's collection is being sent whole, and this child has not been named yet.
inline constexpr std::uint32_t markedForSweep = 0x20;
/// The adapter does not keep its entity alive.
inline constexpr std::uint32_t weak = 0x40;
/// The writers send nothing and owe nothing.
inline constexpr std::uint32_t muted = 0x100;
/// The entity was announced by a creation record, so it stays mirrored when it leaves its parent.
inline constexpr std::uint32_t root = 0x400;
/// A sync-mode record is being applied; the writers stand still.
inline constexpr std::uint32_t changingSyncMode = 0x2000;
/// The peer knows this child already, so its parent writes no child-add record for it.
inline constexpr std::uint32_t announced = 0x2000000;
/// Changes are left to the flush even when there is room.
inline constexpr std::uint32_t alwaysDefer = 0x8000000;

// State bits: the adapter's own.

/// Set exactly while the adapter has no output flow.
inline constexpr std::uint32_t noFlow = 0x100000;
/// The adapter's flush is running.
inline constexpr std::uint32_t flushing = 0x400000;
inline constexpr std::uint32_t enabled = PtrInterface::NotifieeConst::Qor_BitSet::enabled;

}  // namespace Qor::AdapterFlag

namespace Qor::FlowBit {

/// Keyed collections send their dirty keys only, never all their members.
inline constexpr std::uint8_t noFullTransfer = 0x04;
/// A member could not be announced; the flush stops where it is.
inline constexpr std::uint8_t paused = 0x10;

}  // namespace Qor::FlowBit
