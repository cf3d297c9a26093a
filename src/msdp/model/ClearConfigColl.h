/*
 * Keeps at most one clear request for each VRF, as ClearConfig children in a map keyed by VRF
 * name. The table's single row gives the descriptor Attr::VrfConfig, which the methods that add,
 * remove or notify pass to SchemaEntity's helpers to say which collection is meant.
 */
#pragma once

#include "msdp/model/ClearConfig.h"

// clang-format off
#define MSDP_CLEAR_CONFIG_COLL_ATTRIBUTES(ROW) \
  ROW(Children, 258, vrfConfig, VrfConfig)
// clang-format on

namespace Routing::Msdp {

/// The root of the operators' clear requests.
class QOR_EXPORT ClearConfigColl : public SchemaEntity {
  // EntityName stands for the constructor's argument. It has no row in the table above, whereas
  // ClearConfig's VrfName does.
  MSDP_ENTITY(ClearConfigColl, SchemaEntity, MSDP_CLEAR_CONFIG_COLL_ATTRIBUTES, EntityName)

 public:
  explicit ClearConfigColl(Qor::Name name) : SchemaEntity(std::move(name)) {}

  /// The latest request for each VRF.
  using VrfConfigMap = ChildMap<ClearConfig, L3::VrfName>;
  VrfConfigMap const& vrfConfig() const { return vrfConfig_; }
  VrfConfigMap::Iterator vrfConfigIterator() { return VrfConfigMap::Iterator(&vrfConfig_); }
  Qor::Ptr<ClearConfig> vrfConfig(L3::VrfName const& vrf) const { return vrfConfig_[vrf]; }
  Qor::Ptr<ClearConfig> vrfConfigIs(L3::VrfName const& vrf) {
    return childIs<Attr::VrfConfig>(vrfConfig_, vrf);
  }
  Qor::Ptr<ClearConfig> newVrfConfig(L3::VrfName const& vrf) {
    return newChild<Attr::VrfConfig>(vrfConfig_, vrf);
  }
  Qor::Ptr<ClearConfig> vrfConfigDel(L3::VrfName const& vrf) {
    return childDel<Attr::VrfConfig>(vrfConfig_, vrf);
  }
  Qor::Ptr<ClearConfig> vrfConfigDel(VrfConfigMap::IteratorConst const& at) {
    return childDel<Attr::VrfConfig>(vrfConfig_, at);
  }
  void vrfConfigDelAll() { delAll<Attr::VrfConfig>(vrfConfig_); }
  // Taken by value, so that the key stays valid even if a handler removes the member it was read
  // from.
  void vrfConfigNotify(L3::VrfName vrf) { notify<Attr::VrfConfig>(vrf); }

  class NotifieeConst : public NotifieeConstOf<ClearConfigColl> {
   public:
    // The descriptor's handle calls onVrfConfig with a key or without, so both overloads must
    // exist. A reactor that overrides one of them hides the other from calls made through its own
    // type.
    virtual void onVrfConfig(L3::VrfName /*vrf*/) {}
    virtual void onVrfConfigqorImmediate() {}
    virtual void onVrfConfig() {}
  };
  class Notifiee : public NotifieeOf<ClearConfigColl, NotifieeConst> {};

 private:
  VrfConfigMap vrfConfig_;
};

}  // namespace Routing::Msdp
