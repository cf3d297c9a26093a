/*
 * Defines the operations that the state adapters share, and generates each entity type's adapter
 * constructor and factory method from one macro. The constructor starts a reactor on the entity,
 * which passes changes to the attribute writers. The templates here do the rest: they list the
 * attributes, open flows, write creation records and adopt announced arguments. Their bodies must
 * stand above the macro's use, which instantiates them.
 */
#include "msdp/attrlog/Adapters.h"

#include "msdp/platform/qor/attrlog/CreationRecord.h"
#include "msdp/stateadapter/EntityOperations.h"

namespace Routing::Msdp {

// Written through SchemaEntity's attribute, so one body serves every entity type.
void StateAdapter::onIsNondestructing() {
  AttributeLog<SchemaEntity::Attr::IsNondestructing>::write(*this);
}

template <class X>
std::span<LoggedAttribute const> AdapterOf<X>::attributes() const {
  return loggedAttributes<X>;
}

template <class X>
Qor::Ptr<Qor::NboAttrLog::FlowOut> AdapterOf<X>::flowOutIs(
    Qor::Ptr<Qor::NboAttrLog::Out> const& out, Qor::ConnectDesc const& desc, bool option,
    Qor::AttributeId start) {
  // The flow type is X's own, and its constructor takes the arguments in another order than this
  // method.
  return Qor::makePtr<typename X::QorNboAttrLogSa::FlowOut>(out, this, desc, option, start);
}

template <class X>
void AdapterOf<X>::doSerializeOrphan() {
  Qor::NboAttrLog::writeCreationRecord(
      *this, [](Qor::Ptr<Qor::NboAttrLog::Out> const& out, Qor::Entity const& entity) {
        // The callback receives a plain Entity; the unchecked cast relies on this adapter's entity
        // being an X.
        writeArguments(out, static_cast<X const&>(entity));
      });
  this->doThis();
}

template <class X>
void AdapterOf<X>::doAdoptArguments(Qor::Entity const& announced) {
  // The cast is to a reference, so an announced entity of another type throws std::bad_cast before
  // anything is adopted.
  adoptArguments(*notifier(), *this, argumentsOf(dynamic_cast<X const&>(announced)));
}

// The reactor is started in the constructor's body, as it needs a pointer to the adapter, whose
// base must be built by then.
#define MSDP_DEFINE_ADAPTER(Type, TABLE, level)                                            \
  template class AdapterOf<Type>;                                                          \
                                                                                           \
  Type::QorNboAttrLogSa::QorNboAttrLogSa(Qor_BitSet flags, Qor::Ptr<Type> const& entity,   \
                                         unsigned syncMode, Qor::Ptr<Out> const& out,      \
                                         Qor::PtrInterface* entry)                         \
      : AdapterOf(flags, syncMode, out, entry) {                                           \
    start(QorNboAttrLogSaAdapter_::QorNboAttrLogSaAdapter_Is(entity, this), entity.get()); \
  }                                                                                        \
                                                                                           \
  Qor::ValidPtr<Qor::Entity::QorNboAttrLogSa> Type::qorNboAttrLogSaIs(                     \
      Qor_BitSet flags, unsigned syncMode, Qor::Ptr<Qor::NboAttrLog::Out> const& out,      \
      Qor::PtrInterface* entry) {                                                          \
    return adapterIs(*this, flags, syncMode, out, entry);                                  \
  }
// Explicit instantiation emits the members here for other sources, which see only their
// declarations in AdapterOf.h.
MSDP_ENTITY_TYPES(MSDP_DEFINE_ADAPTER)
#undef MSDP_DEFINE_ADAPTER

}  // namespace Routing::Msdp
