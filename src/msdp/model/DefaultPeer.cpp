/*
 * Turns a DefaultPeer into text and back through the shared field helpers, and writes it to a
 * record.
 */
#include "msdp/model/DefaultPeer.h"

namespace Routing::Msdp {

DefaultPeer::DefaultPeer(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end)
    : DefaultPeer(sequenceToFields<DefaultPeer>(it, end, Attr::Arguments())) {}

Qor::String8 valueToStrep(DefaultPeer const& peer) { return fieldsToStrep(peer); }

// The unnamed pointer is not read; its type alone selects this overload.
DefaultPeer sequenceToValue(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end,
                            DefaultPeer*) {
  return {it, end};
}

std::ostream& operator<<(std::ostream& stream, DefaultPeer const& peer) {
  return writeStrep(stream, peer);
}

Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                 DefaultPeer const& peer) {
  // Address first, then prefix: the record constructor reads them in that order.
  return out << peer.ip() << peer.prefix();
}

}  // namespace Routing::Msdp
