// Entities without a parent. Each factory only constructs, and hands over the one reference.
// Mesh groups and peers have none: they are made through their parent's collection.
#pragma once

#include "msdp/model/Schema.h"

namespace Routing::Msdp {

QOR_EXPORT Qor::Ptr<ConfigColl> configCollFactory(Qor::Name name);
QOR_EXPORT Qor::Ptr<ClearConfigColl> clearConfigCollFactory(Qor::Name name);
QOR_EXPORT Qor::Ptr<StatusColl> statusCollFactory(Qor::Name name);
QOR_EXPORT Qor::Ptr<PimStatusColl> pimStatusCollFactory(Qor::Name name);

QOR_EXPORT Qor::Ptr<Config> configFactory(L3::VrfName vrfName);
QOR_EXPORT Qor::Ptr<ClearConfig> clearConfigFactory(L3::VrfName vrfName);
QOR_EXPORT Qor::Ptr<Status> statusFactory(L3::VrfName vrfName);
QOR_EXPORT Qor::Ptr<PimStatus> pimStatusFactory(L3::VrfName vrfName);

QOR_EXPORT Qor::Ptr<SAMsg> sAMsgFactory(SGPair const& sg, Velmo::IpAddr rpAddr);
QOR_EXPORT Qor::Ptr<RemoteSAMsg> remoteSAMsgFactory(SGPair const& sg, Velmo::IpAddr rpAddr,
                                                    Velmo::IpAddr remote);

}  // namespace Routing::Msdp
