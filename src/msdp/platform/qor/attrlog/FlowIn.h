// An inbound flow: the transfer that is open for one entity, and the part of a string that has
// arrived. The demultiplexer keeps at most one for each entity id.
#pragma once

#include <optional>

#include "msdp/platform/qor/attrlog/StringChunk.h"

namespace Qor::NboAttrLog {

class FlowIn : public PtrInterface {
 public:
  AttributeId aid() const noexcept { return aid_; }
  void aidIs(AttributeId id) noexcept { aid_ = id; }

  /// Set when the attribute's commit marker has arrived.
  bool handlingTransaction() const noexcept { return handlingTransaction_; }
  void handlingTransactionIs(bool handling) noexcept { handlingTransaction_ = handling; }

  String8::Iterator* iter() noexcept { return partial_ ? &*partial_ : nullptr; }
  void iterIs(std::optional<String8::Iterator> partial) { partial_ = std::move(partial); }

 private:
  AttributeId aid_ = 0;
  bool handlingTransaction_ = false;
  std::optional<String8::Iterator> partial_;
};

inline void qorFlowInIteratorIs(FlowIn* flow, AttributeId id, String8::Iterator partial) {
  QOR_ASSERT(!flow->iter(), "!rrc->iter()");
  flow->aidIs(id);
  flow->iterIs(std::move(partial));
}

/// The partial string, whichever attribute it belongs to. Without one, an empty one is started for
/// `id`, unless `lookupOnly`.
inline String8::Iterator* qorFlowInIterator(FlowIn* flow, AttributeId id, bool lookupOnly) {
  if (!flow->iter() && !lookupOnly) qorFlowInIteratorIs(flow, id, String8::Iterator());
  return flow->iter();
}

inline void qorFlowInIteratorDel(FlowIn* flow, AttributeId /*id*/) {
  if (!flow->iter()) return;
  flow->iterIs(std::nullopt);
  flow->aidIs(0);
}

}  // namespace Qor::NboAttrLog
