#pragma once

#include "msdp/model/SchemaEntity.h"
#include "msdp/platform/obu/VrfName.h"
#include "msdp/platform/velmo/IpAddr.h"

// clang-format off
#define MSDP_CLEAR_CONFIG_ATTRIBUTES(ROW)                    \
  ROW(Key,    258, vrfName,             VrfName)             \
  ROW(Scalar, 259, gAddrToClear,        GAddrToClear)        \
  ROW(Scalar, 260, clearGrpRequestTime, ClearGrpRequestTime)
// clang-format on

namespace Routing::Msdp {

/// An operator's request to drop one group's entries from a VRF's SA cache.
class QOR_EXPORT ClearConfig : public SchemaEntity, public Qor::HashMapMember<ClearConfig> {
  MSDP_ENTITY(ClearConfig, SchemaEntity, MSDP_CLEAR_CONFIG_ATTRIBUTES, VrfName)

 public:
  explicit ClearConfig(L3::VrfName vrfName) : vrfName_(std::move(vrfName)) {}

  L3::VrfName vrfName() const { return vrfName_; }
  L3::VrfName const& fwkKey() const { return vrfName_; }

  /// The group to clear.
  Velmo::IpAddr gAddrToClear() const { return gAddrToClear_; }
  void gAddrToClearIs(Velmo::IpAddr group) { set<Attr::GAddrToClear>(gAddrToClear_, group); }

  /// When the request was made, in seconds of Qor::now().
  double clearGrpRequestTime() const { return clearGrpRequestTime_; }
  void clearGrpRequestTimeIs(double const& time) {
    set<Attr::ClearGrpRequestTime>(clearGrpRequestTime_, time);
  }

  class NotifieeConst : public NotifieeConstOf<ClearConfig> {
   public:
    virtual void onGAddrToClear() {}
    virtual void onClearGrpRequestTime() {}
  };
  class Notifiee : public NotifieeOf<ClearConfig, NotifieeConst> {};

 private:
  L3::VrfName vrfName_;
  Velmo::IpAddr gAddrToClear_;
  double clearGrpRequestTime_ = 0.0;
};

}  // namespace Routing::Msdp
