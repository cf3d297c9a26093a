/*
 * Cuts a string into chunks that fit a record and joins them again at the other end. Both sides
 * keep their place in an iterator between records, so other records may come between two chunks.
 */
#include "msdp/platform/qor/attrlog/StringChunk.h"

namespace Qor {

void String8::Iterator::readChunk(NboAttrLog::In& in) {
  std::size_t const length = in.nextU32();
  std::size_t const offset = in.nextU32();
  in.requireWithinMaxValue(length);
  // With nothing outstanding, a new length may be announced; midway it must be repeated. Holding 6
  // of 10 bytes, the reader wants length 10, offset 6 and at most 4 bytes.
  bool const sameString = position() == 0 || length == length_;
  if (!sameString || offset != bytes_.size() || in.bytesLeft() > length - offset) {
    NboAttrLog::throwMalformed("a chunk that does not continue its string");
  }
  bytes_ += in.nextView(in.bytesLeft());
  length_ = length;
}

Ptr<Connection::Out> const& operator<<(Ptr<Connection::Out> const& out,
                                       String8::IteratorConst& rest) {
  constexpr std::size_t chunkHeaderSize = 2 * sizeof(std::uint32_t);
  std::string_view const whole = rest.string().view();
  out->requireWithinMaxValue(whole.size());

  // The lower bound leaves room for one byte of text, so each chunk of an unfinished string makes
  // progress. If messages may have 1040 bytes and maxValue is larger, the payload is 1024 and the
  // text 1016; 2000 bytes travel as 1016 and 984.
  std::size_t const payloadSize = std::clamp(out->maxValue(), chunkHeaderSize + 1,
                                             out->maxMessageSize() - NboAttrLog::MsgHeader::size);
  // substr throws for an offset beyond the end, hence the min.
  std::size_t const offset = std::min(static_cast<std::size_t>(rest.position()), whole.size());
  std::string_view const chunk = whole.substr(offset, payloadSize - chunkHeaderSize);
  out << static_cast<std::uint32_t>(whole.size()) << static_cast<std::uint32_t>(offset);
  out->putBytes(chunk);
  rest += chunk.size();
  return out;
}

}  // namespace Qor
