// What a state adapter needs to know of its entity's type, written once for all thirteen.
#pragma once

#include "msdp/attrlog/AttributeLog.h"

namespace Routing::Msdp {

/// An adapter's ear on its entity. It decides nothing: each change goes to the attribute's writer.
template <class X>
class QOR_EXPORT AdapterReactor final : public OwnedReactor<X, StateAdapter, AdapterReactor<X>> {
 public:
  using OwnedReactor<X, StateAdapter, AdapterReactor>::OwnedReactor;

  static Qor::Ptr<AdapterReactor> QorNboAttrLogSaAdapter_Is(Qor::Ptr<X> const& entity,
                                                            Qor::Ptr<StateAdapter> const& adapter) {
    return Qor::makePtr<AdapterReactor>(entity, adapter);
  }

  template <class A>
  void heard(auto const&... key) {
    if (StateAdapter* const adapter = this->owner()) AttributeLog<A>::write(*adapter, key...);
  }
  template <class A>
  void heardWhole() {}
};

/// The base of X::QorNboAttrLogSa. The operations without a body are in Adapters.cpp.
template <class X>
class QOR_EXPORT AdapterOf : public X::Super::QorNboAttrLogSa {
  using Base = typename X::Super::QorNboAttrLogSa;

 public:
  using QorNboAttrLogSaAdapter_ = AdapterReactor<X>;

  Qor::Ptr<X> notifier() const { return static_cast<X*>(this->qorNotifierEntity()); }

  std::span<LoggedAttribute const> attributes() const override;
  Qor::Ptr<Qor::NboAttrLog::FlowOut> flowOutIs(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                               Qor::ConnectDesc const& desc, bool option,
                                               Qor::AttributeId start) override;
  void doSerializeOrphan() override;
  void doAdoptArguments(Qor::Entity const& announced) override;

 protected:
  AdapterOf(Qor::Entity::Qor_BitSet flags, unsigned syncMode,
            Qor::Ptr<Qor::NboAttrLog::Out> const& out, Qor::PtrInterface* entry)
      : Base(flags, syncMode, out, entry) {}
};

}  // namespace Routing::Msdp
