// What a tool finds in the library's file. It is read here, in the build's own word size, so that
// the tests need no tools for the target.
#include <cxxabi.h>
#include <gmock/gmock.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "registry/ExpectedSchema.h"

namespace {

using testing::Contains;
using testing::StartsWith;

// Keeps the whole file in memory and reads structures out of it by offset. A section is found
// through the header at offset 0, then the section table, then the names in the string section
// that e_shstrndx selects.
class ElfFile {
 public:
  // A path that cannot be opened leaves bytes_ empty. The header then reads as zeros with no
  // sections, so the failure shows up later as the "no section" exception.
  explicit ElfFile(char const* path)
      : bytes_((std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str()) {}

  ElfW(Shdr) section(std::string const& name) const {
    auto const header = read<ElfW(Ehdr)>(0, sizeof(ElfW(Ehdr))).front();
    auto const sections = read<ElfW(Shdr)>(header.e_shoff, header.e_shnum * sizeof(ElfW(Shdr)));
    for (auto const& section : sections) {
      if (text(sections.at(header.e_shstrndx), section.sh_name) == name) return section;
    }
    throw std::runtime_error("no section " + name);
  }

  template <class T>
  std::vector<T> contents(std::string const& name) const {
    return read<T>(section(name).sh_offset, section(name).sh_size);
  }

  /// Demangled.
  std::vector<std::string> exportedSymbols() const {
    // The st_name offsets of .dynsym count from the start of .dynstr, not from the section-name
    // strings used in section().
    auto const strings = section(".dynstr");
    std::vector<std::string> names;
    for (auto const& symbol : contents<ElfW(Sym)>(".dynsym")) {
      // An undefined symbol is one the library imports, so it is no part of what it exports.
      if (symbol.st_shndx == SHN_UNDEF) continue;
      char const* const raw = text(strings, symbol.st_name);
      // The demangler allocates with malloc, hence std::free as the deleter. It returns null for a
      // name that is not mangled, such as a C function, and the raw name is kept then.
      std::unique_ptr<char, void (*)(void*)> const plain(
          abi::__cxa_demangle(raw, nullptr, nullptr, nullptr), std::free);
      names.emplace_back(plain ? plain.get() : raw);
    }
    return names;
  }

 private:
  // Both arguments are in bytes. The size must be a multiple of sizeof(T), because the vector is
  // sized by the division while size bytes are copied. An offset beyond the end of the file throws
  // std::out_of_range.
  template <class T>
  std::vector<T> read(std::size_t offset, std::size_t size) const {
    std::vector<T> items(size / sizeof(T));
    bytes_.copy(reinterpret_cast<char*>(items.data()), size, offset);
    return items;
  }
  // The pointer leads into bytes_ and lives no longer than this object, so results that leave the
  // class are copied into strings.
  char const* text(ElfW(Shdr) const& strings, std::size_t offset) const {
    return &bytes_.at(strings.sh_offset + offset);
  }

  std::string bytes_;
};

TEST(LibraryFile, TypeSectionListsTheTypesEvenAfterGarbageCollection) {
  // Each offset is the previous one plus the 15 characters of "Routing::Msdp::", the name and its
  // terminator: PimStatusColl takes 15 + 13 + 1 = 29. The exception is Status, which ends at 102
  // while the next name starts at 104; the two bytes between stay zero. The order is that of
  // expectedSchema reversed, but with PeerStatus::State last.
  constexpr std::pair<std::size_t, char const*> entries[] = {
      {0, "PimStatusColl"},     {29, "PimStatus"},
      {54, "StatusColl"},       {80, "Status"},
      {104, "ClearConfigColl"}, {135, "ClearConfig"},
      {162, "ConfigColl"},      {188, "Config"},
      {210, "PeerStatus"},      {236, "PeerConfig"},
      {262, "MeshGroup"},       {287, "RemoteSAMsg"},
      {314, "SAMsg"},           {335, "SGPair"},
      {357, "DefaultPeer"},     {384, "PeerStatus::State"}};
  // The last name starts at 384 and takes 15 + 17 + 1 = 33 bytes, which gives 417. The vector
  // starts zeroed, so gaps compare as zero bytes.
  std::vector<char> expected(417);
  for (auto const& [offset, name] : entries) {
    std::strcpy(&expected[offset], (std::string("Routing::Msdp::") + name).c_str());
  }

  for (char const* path : {MSDP_LIBRARY, COLLECTED_SECTION_LIBRARY}) {
    SCOPED_TRACE(path);
    ElfFile const file(path);
    EXPECT_EQ(file.contents<char>(".qor.type"), expected);
    auto const section = file.section(".qor.type");
    EXPECT_EQ(section.sh_addralign, 32U);
    EXPECT_TRUE(section.sh_flags & SHF_ALLOC);
    EXPECT_TRUE(section.sh_flags & SHF_WRITE);
  }
}

// With this flag the dynamic loader keeps the library mapped after dlclose. The schema test
// depends on it, since it closes its handle before it uses the types.
TEST(LibraryFile, IsMarkedNeverToBeUnloaded) {
  EXPECT_THAT(ElfFile(MSDP_LIBRARY).contents<ElfW(Dyn)>(".dynamic"),
              Contains(testing::Truly([](ElfW(Dyn) const& entry) {
                // The tag is tested first because it decides what d_un means in an entry.
                return entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_NODELETE) != 0;
              })));
}

TEST(LibraryFile, ExportsThePublicInterface) {
  std::vector<std::string> wanted = {"configFactory(",
                                     "configCollFactory(",
                                     "clearConfigFactory(",
                                     "clearConfigCollFactory(",
                                     "statusFactory(",
                                     "statusCollFactory(",
                                     "pimStatusFactory(",
                                     "pimStatusCollFactory(",
                                     "sAMsgFactory(",
                                     "remoteSAMsgFactory(",
                                     "valueToStrep(",
                                     "stringValue(",
                                     "sequenceToValue(",
                                     "maxSACacheSizeDefault(",
                                     "maxRejectedSACacheSizeDefault(",
                                     "portDefault("};
  auto const symbols = ElfFile(MSDP_LIBRARY).exportedSymbols();
  for (auto const& type : expectedSchema) {
    // The enumeration has no accessor of its own scope; PeerStatus carries it.
    wanted.push_back(type.name == "PeerStatus::State" ? "PeerStatus::_fwkType_State("
                                                      : type.name + "::_fwkType(");
    if (type.superType.empty()) continue;
    for (char const* part :
         {"", "::NotifieeConst", "::QorNboAttrLogSa", "::QorNboAttrLogSa::FlowOut"}) {
      EXPECT_THAT(symbols, Contains("typeinfo for Routing::Msdp::" + type.name + part));
    }
  }
  // The opening parenthesis ends the name without fixing the parameters, so "statusFactory(" is
  // not satisfied by statusCollFactory.
  for (auto const& name : wanted) {
    EXPECT_THAT(symbols, Contains(StartsWith("Routing::Msdp::" + name)));
  }
}

TEST(LibraryFile, HidesTheRegistrationTheDescriptorsAndTheWrappers) {
  for (auto const& symbol : ElfFile(MSDP_LIBRARY).exportedSymbols()) {
    EXPECT_THAT(symbol,
                testing::Not(testing::ContainsRegex(
                    "Routing::Msdp::[A-Za-z_:]*(qorInitMsdp|_Type|Descriptor|GenericIf_)")));
  }
}

}  // namespace
