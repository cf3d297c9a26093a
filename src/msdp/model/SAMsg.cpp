/*
 * Prints an SA's source, group and RP in brackets, without its peer or times.
 */
#include "msdp/model/SAMsg.h"

#include <ostream>

namespace Routing::Msdp {

std::ostream& operator<<(std::ostream& stream, SAMsg const* sa) {
  return stream << "[ ( S:" << sa->sg().sAddr() << ", G:" << sa->sg().gAddr()
                << " ), RP:" << sa->rpAddr() << " ]";
}

}  // namespace Routing::Msdp
