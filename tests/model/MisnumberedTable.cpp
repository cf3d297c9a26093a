// Must not compile: FIRST_ID is the identifier of another row, or is out of order.

#include "msdp/model/SAMsg.h"

// clang-format off
#define MISNUMBERED_ATTRIBUTES(ROW)   \
  ROW(Scalar, FIRST_ID, first, First) \
  ROW(Scalar, 387,      last,  Last)
// clang-format on

namespace Routing::Msdp {

class Misnumbered : public SAMsg {
  MSDP_ENTITY(Misnumbered, SAMsg, MISNUMBERED_ATTRIBUTES, Sg, RpAddr)
};

}  // namespace Routing::Msdp
