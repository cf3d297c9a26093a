// Defaults that more than one attribute starts from.
#pragma once

#include <cstdint>

#include "msdp/collections/Export.h"

namespace Routing::Msdp {

QOR_EXPORT std::uint32_t maxSACacheSizeDefault();
QOR_EXPORT std::uint32_t maxRejectedSACacheSizeDefault();
/// The TCP port that RFC 3618 assigns to MSDP.
QOR_EXPORT std::uint16_t portDefault();

}  // namespace Routing::Msdp
