// The record that announces a parentless entity: its types, its constructor arguments, its id.
#pragma once

#include "msdp/platform/qor/attrlog/EntityAdapter.h"

namespace Qor::NboAttrLog {

/// Writes the adapter's entity's record. `writeArguments` puts the constructor arguments out.
QOR_EXPORT void writeCreationRecord(StreamAdapter const& adapter,
                                    void (*writeArguments)(Ptr<Out> const&, Entity const&));

struct Announcement {
  /// Built from the record; nobody else has it yet.
  Ptr<Entity> entity;
  EntityId id;
};

/// Reads the payload in hand. A type that is not registered here is a RangeException.
Announcement readCreationRecord(Ptr<In> const& in);

}  // namespace Qor::NboAttrLog
