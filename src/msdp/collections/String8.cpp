/*
 * Builds and frees the block behind a string: a small header, the bytes and a closing NUL in one
 * allocation. Construction from bytes and concatenation go through join, which gives null for zero
 * bytes, so emptiness is a test of the pointer. A block starts with one reference, and the handle
 * that drops the last one frees it.
 */
#include "msdp/collections/String8.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <new>
#include <ostream>
#include <string>

#include "msdp/collections/Bits.h"
#include "msdp/collections/Exception.h"

namespace Qor {

// A negative position turns into a huge one in the cast, so it gives the empty string too.
String8::String8(IteratorConst const& from)
    : String8(from.string().substr(static_cast<std::size_t>(from.position()))) {}

String8::Data* String8::join(std::string_view head, std::string_view tail) {
  // Iterators keep their position in 31 bits.
  constexpr std::size_t maxSize = std::numeric_limits<std::int32_t>::max();
  std::size_t const size = head.size() + tail.size();
  if (size == 0) return nullptr;
  if (size > maxSize) throwRangeException("string of 2 GiB or more");

  auto* data = new (::operator new(sizeof(Data) + size + 1))
      Data{.references = 1, .size = static_cast<std::uint32_t>(size)};
  *std::ranges::copy(tail, std::ranges::copy(head, data->bytes()).out).out = '\0';
  return data;
}

void String8::release(Data* data) noexcept {
  // fetch_sub gives the count before the drop, so 1 means that no other handle is left.
  if (data->references.fetch_sub(1, std::memory_order_acq_rel) == 1) ::operator delete(data);
}

String8 String8::substr(std::size_t position, std::size_t count) const {
  if (position >= size()) return {};
  if (position == 0 && count >= size()) return *this;
  return view().substr(position, count);
}

std::uint32_t String8::hash() const noexcept {
  // FNV-1a, whose weak low bits the final mix repairs.
  constexpr std::uint32_t offsetBasis = 2166136261;
  constexpr std::uint32_t prime = 16777619;
  std::uint32_t hash = offsetBasis;
  for (char const byte : view()) hash = (hash ^ static_cast<unsigned char>(byte)) * prime;
  return mixBits(hash);
}

String8 format(char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  // Measures only: nothing is written, and the length leaves out the NUL. The call uses up the
  // argument list, hence the second va_start.
  int const length = std::vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);
  if (length < 0) throwRangeException("text cannot be formatted");

  std::string text(static_cast<std::size_t>(length), '\0');
  va_start(arguments, pattern);
  static_cast<void>(std::vsnprintf(text.data(), text.size() + 1, pattern, arguments));
  va_end(arguments);
  return std::string_view(text);
}

std::ostream& operator<<(std::ostream& stream, String8 const& string) {
  return stream << string.view();
}

}  // namespace Qor
