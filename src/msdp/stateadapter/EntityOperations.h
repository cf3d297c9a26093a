// How an entity finds and makes its state adapters. It keeps no table of them: their reactors stand
// in its notifiee list.
#pragma once

#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {

/// The first of the entity's adapters that matches, or null. `matches` must not add or remove any.
Qor::Entity::QorNboAttrLogSa* findAdapter(Qor::Entity const& entity, auto const& matches) {
  for (Qor::Entity::NotifieeConst const& notifiee : entity.notifiees()) {
    auto* const reactor = notifiee.qorRawReactor();
    if (!reactor || !reactor->isStreamAdapter()) continue;
    auto& adapter = static_cast<Qor::Entity::QorNboAttrLogSa&>(*reactor);
    if (matches(adapter)) return &adapter;
  }
  return nullptr;
}

/// X::qorNboAttrLogSaIs.
template <class X>
Qor::Ptr<Qor::Entity::QorNboAttrLogSa> adapterIs(X& entity, Qor::Entity::Qor_BitSet flags,
                                                 unsigned syncMode,
                                                 Qor::ValidPtr<Qor::NboAttrLog::Out> const& out,
                                                 Qor::PtrInterface* entry) {
  using Adapter = typename X::QorNboAttrLogSa;
  if (auto found = entity.qorNboAttrLogSa(out)) {
    if (dynamic_cast<Adapter*>(found.get())) {
      found->notificationFlagsIs(flags);
      return found;
    }
    entity.qorNboAttrLogSaDel(out);
  }
  return Qor::makePtr<Adapter>(flags, &entity, syncMode, out, entry);
}

}  // namespace Routing::Msdp
