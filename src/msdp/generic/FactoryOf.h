// Each entity type's factory. Only a type that has one can be made from an argument list.
#pragma once

#include "msdp/model/Factories.h"

namespace Routing::Msdp {

template <class X>
inline constexpr auto factoryOf = nullptr;
// clang-format off
template <> inline constexpr auto factoryOf<ConfigColl> = &configCollFactory;
template <> inline constexpr auto factoryOf<ClearConfigColl> = &clearConfigCollFactory;
template <> inline constexpr auto factoryOf<StatusColl> = &statusCollFactory;
template <> inline constexpr auto factoryOf<PimStatusColl> = &pimStatusCollFactory;
template <> inline constexpr auto factoryOf<Config> = &configFactory;
template <> inline constexpr auto factoryOf<ClearConfig> = &clearConfigFactory;
template <> inline constexpr auto factoryOf<Status> = &statusFactory;
template <> inline constexpr auto factoryOf<PimStatus> = &pimStatusFactory;
template <> inline constexpr auto factoryOf<SAMsg> = &sAMsgFactory;
template <> inline constexpr auto factoryOf<RemoteSAMsg> = &remoteSAMsgFactory;
// clang-format on

template <class X>
concept HasFactory = !std::is_null_pointer_v<decltype(factoryOf<X>)>;

}  // namespace Routing::Msdp
