/*
 * Creates the root collections, the per-VRF entities and the SA messages through makePtr. Names
 * and VRF names arrive by value and are moved on, so a caller's temporary is not copied here.
 */
#include "msdp/model/Factories.h"

namespace Routing::Msdp {

Qor::Ptr<ConfigColl> configCollFactory(Qor::Name name) {
  return Qor::makePtr<ConfigColl>(std::move(name));
}

Qor::Ptr<ClearConfigColl> clearConfigCollFactory(Qor::Name name) {
  return Qor::makePtr<ClearConfigColl>(std::move(name));
}

Qor::Ptr<StatusColl> statusCollFactory(Qor::Name name) {
  return Qor::makePtr<StatusColl>(std::move(name));
}

Qor::Ptr<PimStatusColl> pimStatusCollFactory(Qor::Name name) {
  return Qor::makePtr<PimStatusColl>(std::move(name));
}

// Adds the result to no collection; for an entry in a ConfigColl, go through its newVrfConfig or
// vrfConfigIs.
Qor::Ptr<Config> configFactory(L3::VrfName vrfName) {
  return Qor::makePtr<Config>(std::move(vrfName));
}

Qor::Ptr<ClearConfig> clearConfigFactory(L3::VrfName vrfName) {
  return Qor::makePtr<ClearConfig>(std::move(vrfName));
}

Qor::Ptr<Status> statusFactory(L3::VrfName vrfName) {
  return Qor::makePtr<Status>(std::move(vrfName));
}

Qor::Ptr<PimStatus> pimStatusFactory(L3::VrfName vrfName) {
  return Qor::makePtr<PimStatus>(std::move(vrfName));
}

Qor::Ptr<SAMsg> sAMsgFactory(SGPair const& sg, Velmo::IpAddr rpAddr) {
  return Qor::makePtr<SAMsg>(sg, rpAddr);
}

// Both addresses have the same type, so swapping rpAddr and remote would still compile.
Qor::Ptr<RemoteSAMsg> remoteSAMsgFactory(SGPair const& sg, Velmo::IpAddr rpAddr,
                                         Velmo::IpAddr remote) {
  return Qor::makePtr<RemoteSAMsg>(sg, rpAddr, remote);
}

}  // namespace Routing::Msdp
