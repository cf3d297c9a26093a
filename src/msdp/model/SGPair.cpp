/*
 * Turns a source and group pair into text and back with the shared field helpers, and writes it to
 * a log record.
 */
#include "msdp/model/SGPair.h"

namespace Routing::Msdp {

SGPair::SGPair(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end)
    : SGPair(sequenceToFields<SGPair>(it, end, Attr::Arguments())) {}

Qor::String8 valueToStrep(SGPair const& sg) { return fieldsToStrep(sg); }

SGPair sequenceToValue(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end,
                       SGPair*) {
  return {it, end};
}

std::ostream& operator<<(std::ostream& stream, SGPair const& sg) { return writeStrep(stream, sg); }

Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                 SGPair const& sg) {
  // Source first, because the constructor from a record reads sAddr_ before gAddr_.
  return out << sg.sAddr() << sg.gAddr();
}

}  // namespace Routing::Msdp
