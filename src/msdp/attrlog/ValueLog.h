// A member of a collection of values is one record: its key and its value, or under the negated
// identifier its key alone.
#pragma once

#include "msdp/attrlog/CollectionLog.h"

namespace Routing::Msdp {

/// For keyed values and for the queue. `Log` supplies writeElement and apply.
template <class A, class Log>
struct ElementLog : CollectionLog<A, Log> {
  using Key = KeyOf<A>;
  using Value = typename ValueOf<A>::Value;
  using Member = typename ValueOf<A>::Member;

  static void writeMember(StateAdapter& adapter, Key const& key, Member const* member) {
    Log::writeElement(adapter, key, member ? member->value() : Value(), !member);
  }

  static void read(StateAdapter& adapter, IncomingRecord const& record) {
    if (record.isDeletion) return Log::readDeletion(adapter, record);
    auto const key = record.next<Key>();
    auto const value = record.next<Value>();
    if (!record.isToBeApplied()) return callHandler<A>(adapter, key);

    auto const& collection = Log::members(adapter);
    Log::apply(adapter, key, value);
    // A reactor may have deleted it again.
    if (Member const* const member = collection[key]) member->qorMarkedForDeletionIs(false);
  }

  static void mark(StateAdapter const&, Member const& member) {
    member.qorMarkedForDeletionIs(true);
  }
  static bool isStale(StateAdapter const&, Member const& member) {
    return member.qorMarkedForDeletion();
  }

 protected:
  static void send(StateAdapter const& adapter, Key const& key, Value const& value,
                   bool isDeletion) {
    if (isDeletion) {
      writeRecord(adapter.nboAttrLogOut(), Log::header(adapter, true), key);
    } else {
      writeRecord(adapter.nboAttrLogOut(), Log::header(adapter, false), key, value);
    }
  }
};

template <class A>
struct ValueLog : ElementLog<A, ValueLog<A>> {
  using Value = typename ValueOf<A>::Value;

  static void writeElement(StateAdapter& adapter, KeyOf<A> const& key, Value const& value,
                           bool isDeletion) {
    if (adapter.gateChange(tagOf<A>) != StateAdapter::Gate::open) return;
    if (!adapter.mayWriteNow(tagOf<A>)) return ValueLog::owe(adapter, key);
    ValueLog::send(adapter, key, value, isDeletion);
    ValueLog::forget(adapter, key);
  }

  static void apply(StateAdapter const& adapter, KeyOf<A> const& key, Value const& value) {
    A::set(entityOf<A>(adapter), key, value);
  }
};

}  // namespace Routing::Msdp
