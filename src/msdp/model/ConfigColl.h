/*
 * Keeps one Config per VRF, keyed by VRF name, and a legacy flag, and lets reactors hear of
 * changes to them. Reads go straight to the fields, while edits go through inherited helpers whose
 * Attr tag says which attribute is changing. The row table feeds MSDP_ENTITY, so a new attribute
 * needs a row there besides its field and accessors.
 */
#pragma once

#include "msdp/model/Config.h"

// clang-format off
#define MSDP_CONFIG_COLL_ATTRIBUTES(ROW)                       \
  ROW(Children, 258, vrfConfig,           VrfConfig)           \
  ROW(Scalar,   259, legacyConfig,        LegacyConfig)        \
  ROW(Default,  260, legacyConfigDefault, LegacyConfigDefault)
// clang-format on

namespace Routing::Msdp {

/// The root of the configuration tree.
class QOR_EXPORT ConfigColl : public SchemaEntity {
  MSDP_ENTITY(ConfigColl, SchemaEntity, MSDP_CONFIG_COLL_ATTRIBUTES, EntityName)

 public:
  explicit ConfigColl(Qor::Name name) : SchemaEntity(std::move(name)) {}

  /// The configuration of each VRF.
  using VrfConfigMap = ChildMap<Config, L3::VrfName>;
  VrfConfigMap const& vrfConfig() const { return vrfConfig_; }
  VrfConfigMap::Iterator vrfConfigIterator() { return VrfConfigMap::Iterator(&vrfConfig_); }
  Qor::Ptr<Config> vrfConfig(L3::VrfName const& vrf) const { return vrfConfig_[vrf]; }
  Qor::Ptr<Config> vrfConfigIs(L3::VrfName const& vrf) {
    return childIs<Attr::VrfConfig>(vrfConfig_, vrf);
  }
  Qor::Ptr<Config> newVrfConfig(L3::VrfName const& vrf) {
    return newChild<Attr::VrfConfig>(vrfConfig_, vrf);
  }
  Qor::Ptr<Config> vrfConfigDel(L3::VrfName const& vrf) {
    return childDel<Attr::VrfConfig>(vrfConfig_, vrf);
  }
  Qor::Ptr<Config> vrfConfigDel(VrfConfigMap::IteratorConst const& at) {
    return childDel<Attr::VrfConfig>(vrfConfig_, at);
  }
  void vrfConfigDelAll() { delAll<Attr::VrfConfig>(vrfConfig_); }
  // Names the VRF to the notification helper without touching the map itself.
  void vrfConfigNotify(L3::VrfName vrf) { notify<Attr::VrfConfig>(vrf); }

  /// Whether the configuration is in the legacy form. Nothing in this library acts on it.
  bool legacyConfig() const { return legacyConfig_; }
  void legacyConfigIs(bool legacy) { set<Attr::LegacyConfig>(legacyConfig_, legacy); }
  static constexpr bool legacyConfigDefault() { return true; }

  class NotifieeConst : public NotifieeConstOf<ConfigColl> {
   public:
    // The handlers do nothing by default, so a reactor overrides those it needs. Declaring just
    // one onVrfConfig overload in a subclass hides the other from name lookup there.
    virtual void onVrfConfig(L3::VrfName /*vrf*/) {}
    virtual void onVrfConfigqorImmediate() {}
    virtual void onVrfConfig() {}
    virtual void onLegacyConfig() {}
  };
  class Notifiee : public NotifieeOf<ConfigColl, NotifieeConst> {};

 private:
  VrfConfigMap vrfConfig_;
  // Starts from legacyConfigDefault(), so a new collection reports true until
  // legacyConfigIs(false).
  bool legacyConfig_ = legacyConfigDefault();
};

}  // namespace Routing::Msdp
