/*
 * Supplies shared starting values; PeerConfig takes its connPort default from portDefault().
 */
#include "msdp/model/Defaults.h"

namespace Routing::Msdp {

std::uint32_t maxSACacheSizeDefault() { return 40000; }
std::uint32_t maxRejectedSACacheSizeDefault() { return 40000; }
std::uint16_t portDefault() { return 639; }

}  // namespace Routing::Msdp
