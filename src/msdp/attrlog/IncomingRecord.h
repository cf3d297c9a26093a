#pragma once

#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {

/// The record in hand, as the reader's frame passes it to the branch for its attribute.
struct IncomingRecord {
  /// Stands at the first value.
  Qor::Ptr<Qor::NboAttrLog::In> const& in;
  /// True: apply the record. False: drop its value, and send ours again.
  bool writeBack;
  /// The payload's length.
  unsigned size;
  /// The identifier was negated.
  bool isDeletion = false;
  /// Where a child's entity id stands, if an envelope has said so.
  std::optional<std::size_t> entityIdPosition = std::nullopt;

  template <class T>
  T next() const {
    return Qor::NboAttrLog::nextValue<T>(*in);
  }

  /// Whether to apply what has been read. Nothing is applied from a record that is too long.
  bool isToBeApplied() const {
    if (writeBack) in->requireEnd();
    return writeBack;
  }

  /// Moves forward within the record; anything else is malformed.
  void skipTo(std::size_t position) const {
    if (position < in->readPosition())
      Qor::NboAttrLog::throwMalformed("an offset points backwards");
    in->nextBytes(position - in->readPosition());
  }
};

}  // namespace Routing::Msdp
