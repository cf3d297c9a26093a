// A scalar is one record that holds its current value.
#pragma once

#include "msdp/attrlog/IncomingRecord.h"

namespace Routing::Msdp {

template <class A>
struct ScalarLog {
  using Value = ValueOf<A>;
  static_assert(!std::derived_from<Value, Qor::String8>, "a string's row is of the kind String");

  static void write(StateAdapter& adapter) {
    if (adapter.gateChange(tagOf<A>) != StateAdapter::Gate::open) return;
    bool const now = adapter.mayWriteNow(tagOf<A>);
    // A change that cannot be written now is only marked as owed. The value is fetched on sending,
    // so 1, 2 and 3 set in the meantime go out later as a single 3.
    adapter.dirtyIs(tagOf<A>, !now);
    if (!now) return;

    Qor::NboAttrLog::MsgHeader header{.entityId = adapter.entityId(), .attrId = A::id};
    if constexpr (std::integral<Value>) {
      // An integer's header also carries its width, 2 for a 16-bit value; enums are not
      // std::integral and go without.
      header.encodedValue = 0;
      header.valueWidth = sizeof(Value);
    }
    writeRecord(adapter.nboAttrLogOut(), header, A::get(entityOf<A>(adapter)));
  }

  static void read(StateAdapter& adapter, IncomingRecord const& record) {
    // Read even when it will be dropped, so that the stream moves past it.
    Value const value = nextValue(adapter, record);
    if (record.isToBeApplied()) {
      A::set(entityOf<A>(adapter), value);
    } else if constexpr (!isArgument<A>) {
      callHandler<A>(adapter);
    }
  }

 private:
  static Value nextValue(StateAdapter const& adapter, IncomingRecord const& record) {
    if constexpr (std::is_enum_v<Value>) {
      // A newer peer may know more enumerators.
      auto const value = static_cast<Value>(record.in->nextU32());
      // Only counted: the unknown value is still returned and, if the record is applied, set.
      if (!isEnumerator(value) && adapter.streamDemuxer())
        adapter.streamDemuxer()->unknownEnumsInc(1);
      return value;
    } else {
      return record.next<Value>();
    }
  }
};

}  // namespace Routing::Msdp
