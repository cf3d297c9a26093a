// The names that tests use for records which they build, or expect, by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "msdp/platform/qor/attrlog/Link.h"
#include "support/Records.h"

namespace Routing::Msdp::Test {

using Testing::Bytes;
using Testing::childAddRecord;
using Testing::creationRecord;
using Testing::markerRecord;
using Testing::plainRecord;
using Testing::Record;
using Records = std::vector<Record>;
using Adapter = Qor::Entity::QorNboAttrLogSa;
namespace Flag = Qor::AdapterFlag;

/// The first entity ids that an initiator draws.
inline constexpr std::uint64_t root = 3, child = 5, otherChild = 7;

inline Record beginOf(int attrId, std::uint64_t id = root) {
  return markerRecord(id, attrId, Record::begin);
}
inline Record abortOf(int attrId, std::uint64_t id = root) {
  return markerRecord(id, attrId, Record::abort);
}
inline Record commitOf(int attrId, std::uint64_t id = root) {
  return markerRecord(id, attrId, Record::commit);
}

}  // namespace Routing::Msdp::Test
