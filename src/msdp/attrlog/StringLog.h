// A string is a run of chunk records. What finds no room is parked in the flow, which shares the
// string's data, and the flush goes on from there.
#pragma once

#include "msdp/attrlog/IncomingRecord.h"

namespace Routing::Msdp {

/// Writes the value that `current` reads, or goes on with the parked one. True when nothing more is
/// owed.
QOR_EXPORT bool writeString(StateAdapter& adapter, AttributeTag const& attribute,
                            Qor::String8 (*current)(StateAdapter const&));

/// Reads one chunk, and gives the string when that was its last.
QOR_EXPORT std::optional<Qor::String8> readStringChunk(StateAdapter const& adapter,
                                                       Qor::AttributeId id,
                                                       IncomingRecord const& record);

template <class A>
struct StringLog {
  static bool transfer(StateAdapter& adapter) {
    return writeString(adapter, tagOf<A>,
                       [](StateAdapter const& own) { return A::get(entityOf<A>(own)); });
  }
  static void write(StateAdapter& adapter) { transfer(adapter); }

  static void read(StateAdapter& adapter, IncomingRecord const& record) {
    adapter.msgChannelModeIs(Qor::MsgChannel::Mode::receiving);
    if (!record.writeBack) {
      write(adapter);
    } else if (auto const whole = readStringChunk(adapter, A::id, record)) {
      A::set(entityOf<A>(adapter), *whole);
    }
  }
};

}  // namespace Routing::Msdp
