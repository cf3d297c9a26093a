// write_seeds DIRECTORY: writes the inputs that each target starts from, into a folder of its name.

#include <filesystem>
#include <fstream>

#include "Framing.h"
#include "Input.h"
#include "Options.h"
#include "Samples.h"
#include "support/Records.h"

namespace Fuzz {
namespace {

using namespace Routing::Msdp;
using Entity = Qor::Ptr<Qor::Entity>;

class Folder {
 public:
  explicit Folder(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::create_directories(path_);
  }

  void add(std::string_view seed) {
    std::ofstream file(path_ / ("seed-" + std::to_string(++count_)), std::ios::binary);
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << seed << std::flush;
  }

  void addStream(unsigned options, std::string const& stream, char pieces = 0) {
    add(std::string{static_cast<char>(options), pieces} + stream);
  }

 private:
  std::filesystem::path path_;
  int count_ = 0;
};

std::string asText(std::span<std::byte const> bytes) {
  return {reinterpret_cast<char const*>(bytes.data()), bytes.size()};
}

std::string drain(Link& link) {
  std::string stream;
  for (auto bytes = link.pending(); !bytes.empty(); bytes = link.pending()) {
    stream += asText(bytes);
    link.sent(bytes.size());
  }
  return stream;
}

/// The first transfer of a tree, and then what `change` does to it.
std::string streamOf(Entity const& root, Side side, auto const& change,
                     Qor::NboAttrLog::Limits limits = {}) {
  Link link(side, "mirror", limits);
  link.publish(root);
  std::string const first = drain(link);
  change();
  return first + drain(link);
}

/// A child-add record for the first root, in an envelope, which only other writers use.
std::string envelope() {
  constexpr std::uint64_t rootId = 3;
  constexpr std::uint64_t childId = 99;
  constexpr std::uint16_t envelopeSize = 8;
  Testing::Bytes opening;
  opening.u16(envelopeSize).u16(0).s32(ClearConfigColl::Attr::VrfConfig::id).u32(0);
  return asText(
      Testing::childAddRecord(rootId, Qor::FwkAttr::memberEnvelope, opening.text("b"), childId)
          .bytes());
}

void writeMirrorSeeds(Folder folder) {
  using namespace MirrorOption;
  auto const add = [&](std::string const& stream) {
    for (int const options :
         {0, relay | repair, reconnect | relay, bothWrite | reconnect | meddle}) {
      folder.addStream(options, stream);
    }
    constexpr char smallPieces = 5;
    for (int const pace : {0x20, 0x40}) folder.addStream(relay | pace, stream, smallPieces);
  };
  for (std::size_t i = 0; i < Samples().roots().size(); ++i) {
    Samples const owned;
    add(streamOf(owned.roots()[i], Side::initiator, [&] { owned.change(); }));
  }

  // Entities of the lower levels, as roots.
  Samples const owned;
  auto const config = owned.config->vrfConfig("a");
  auto const status = owned.status->vrfStatus("a");
  for (Entity const& root : std::initializer_list<Entity>{
           config, config->peerConfig().begin().ptr(), config->meshGroup("a"), status,
           status->saMsg().begin().ptr(), status->peerStatus().begin().ptr()}) {
    add(streamOf(root, Side::initiator, [] {}));
  }

  // A queue that keeps changing, so that a lagging relay is caught in the middle of it.
  add(streamOf(config, Side::initiator, [&] {
    for (int round = 0; round < 20; ++round) config->defaultPeerEnq(config->defaultPeerDeq());
  }));

  // With a low limit even a short string takes two chunks.
  constexpr std::size_t maxValue = 100;
  auto const lengthen = [&] { config->originatorIdIs(std::string(maxValue, 'x').c_str()); };
  add(streamOf(config, Side::initiator, lengthen, {.maxValue = maxValue}));

  auto const group = config->meshGroup("a");
  add(streamOf(config, Side::initiator, [&] {
    group->isNondestructingIs(true);
    config->meshGroupDel("a");
  }));
  group->isNondestructingIs(false);

  add(streamOf(owned.clear, Side::initiator, [] {}) + envelope());
}

void writeOwnerSeeds(Folder folder) {
  using namespace OwnerOption;
  // A peer that is allowed to write says all that one that is not must never get through.
  Samples const owned;
  Samples const mirrors;
  Link owner(Side::initiator, "peer");
  Link peer(Side::acceptor, "owner");
  peer.acceptorIs([&](Entity const& root) {
    return Mount{mirrors.rootFor(root), Access::bothWrite};
  });
  for (auto const& root : owned.roots()) owner.publish(root, Access::bothWrite);
  std::string const ownRecords = drain(owner);
  peer.receive(std::as_bytes(std::span(ownRecords)));
  mirrors.change();

  // One by one, because the first that is refused ends the link.
  for (auto const& record : splitRecords(drain(peer) + ownRecords)) folder.addStream(0, record);
  for (auto const& root : Samples().roots()) {
    folder.addStream(accept | bystander, streamOf(root, Side::acceptor, [] {}));
  }
}

void writeTextSeeds(Folder folder) {
  Velmo::IpAddr const address("192.0.2.1");
  for (Qor::String8 const& text :
       {address.dotted(), valueToStrep(address), valueToStrep(Velmo::Prefix(address, 24)),
        valueToStrep(SGPair(address, address)), valueToStrep(DefaultPeer(address, "'\\\n")),
        valueToStrep(L3::VrfName("blue")), valueToStrep(PeerStatus::established),
        valueToStrep(Entity()), valueToStrep(configCollFactory("config"))}) {
    folder.add(text.view());
  }
  for (char const* number : {"true", "255", "-2147483648", "1.5e-300", "nan"}) folder.add(number);
}

}  // namespace
}  // namespace Fuzz

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::filesystem::path const directory = argv[1];
  Fuzz::writeMirrorSeeds(Fuzz::Folder(directory / "mirror"));
  Fuzz::writeOwnerSeeds(Fuzz::Folder(directory / "owner"));
  Fuzz::writeTextSeeds(Fuzz::Folder(directory / "text"));
}
