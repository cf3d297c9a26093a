// A string attribute travels in chunks, one to a record, so that a long one can wait for room. A
// chunk is the string's whole length, the chunk's offset in it, and as many bytes as remain in the
// record.
#pragma once

#include <string>

#include "msdp/platform/qor/attrlog/Out.h"

namespace Qor {

/// A string that is being received. It grows with what arrives, not with what is announced.
class QOR_EXPORT String8::Iterator {
 public:
  /// How many bytes are still to come; 0 when the string is complete.
  std::size_t position() const noexcept { return length_ - bytes_.size(); }
  String8 string() const { return std::string_view(bytes_); }

  /// Appends the chunk that fills the input. One that does not fit on is malformed.
  void readChunk(NboAttrLog::In& in);

 private:
  std::string bytes_;
  std::size_t length_ = 0;
};

/// Writes the next chunk, an empty one at the end, and moves the iterator past it.
QOR_EXPORT Ptr<Connection::Out> const& operator<<(Ptr<Connection::Out> const& out,
                                                  String8::IteratorConst& rest);

inline Ptr<Connection::In> const& operator>>(Ptr<Connection::In> const& in,
                                             String8::Iterator& partial) {
  partial.readChunk(*in);
  return in;
}

}  // namespace Qor
