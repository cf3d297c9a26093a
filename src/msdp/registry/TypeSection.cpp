// The section .qor.type, from which a tool learns the library's types without loading it: their
// qualified names, each ended by a NUL, last bound first. Readers skip empty strings.
#include <algorithm>

#include "msdp/registry/SchemaTypes.h"

namespace Routing::Msdp {
namespace {

constexpr std::size_t sectionAlignment = 32;
/// An entry of this many bytes or more, its NUL included, starts on a boundary.
constexpr std::size_t longEntry = 31;
constexpr std::size_t longEntryAlignment = 8;

/// Calls `place(offset, localName)` for each entry, and gives the size of the section.
constexpr std::size_t layOut(auto place) {
  auto names = SchemaTypes::apply([]<class... T>() { return std::array{localName<T>()...}; });
  std::ranges::reverse(names);
  std::size_t offset = 0;
  for (std::string_view const name : names) {
    std::size_t const size = namespacePrefix.size() + name.size() + 1;
    while (size >= longEntry && offset % longEntryAlignment != 0) ++offset;
    place(offset, name);
    offset += size;
  }
  return offset;
}

constexpr auto sectionBytes() {
  std::array<char, layOut([](std::size_t, std::string_view) {})> bytes{};
  layOut([&](std::size_t offset, std::string_view name) {
    std::ranges::copy(name, std::ranges::copy(namespacePrefix, &bytes[offset]).out);
  });
  return bytes;
}

// Nothing refers to it: `used` keeps it from the compiler, and `retain` from the linker.
#ifdef __clang__
[[clang::no_sanitize("address")]]  // A red zone would lengthen the section.
#endif
[[gnu::section(".qor.type"), gnu::aligned(sectionAlignment), gnu::used,
  gnu::retain]] constinit auto typeSection = sectionBytes();

}  // namespace
}  // namespace Routing::Msdp
