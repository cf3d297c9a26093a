// Any bytes, into the link of a mirror. Whatever they make of it, a relay passes that on exactly,
// and a new link to a true owner repairs it.

#include "Audience.h"
#include "Options.h"
#include "Relay.h"
#include "Samples.h"

namespace Fuzz {
namespace {

using Entity = Qor::Ptr<Qor::Entity>;

// Compares against fresh samples, which no input has touched.
void requireRepair(std::vector<Entity> const& mirrors) {
  Samples const owned;
  for (Entity const& mirror : mirrors) {
    Entity const root = owned.rootFor(mirror);
    // rootFor() returns the mirror itself if no sample has its type. Then, or if the names differ,
    // there is no owner to repair it from.
    if (root == mirror || root->name() != mirror->name()) continue;
    // The pair is a temporary, so its links are gone before the trees are compared.
    Testing::LinkPair(lowLimits).mirror(root, Access::ownerWrites, mirror);
    requireEqual(treeText(mirror), treeText(root), "a new link repairs the mirror");
  }
}

void run(Input const& input) {
  using namespace MirrorOption;
  std::vector<Entity> mirrors;
  Audience audience(input.has(meddle) ? Audience::Manner::meddling : Audience::Manner::quiet);
  std::optional<Samples> const old = input.has(reconnect) ? std::optional(Samples()) : std::nullopt;
  std::optional<Relay> onward;
  if (input.has(relay)) onward.emplace();
  // The masked bits are the pace itself: 0x20 gives 32 bytes a step, 0xe0 gives 224.
  if (onward && input.has(lag)) onward->congest(input.bits(lag));
  {
    Link link(Side::acceptor, "fuzzer", lowLimits);
    link.acceptorIs([&](Entity const& announced) {
      Entity const mirror = old ? old->rootFor(announced) : announced;
      // With old trees, two announcements of one type give the same root, which must be watched
      // and published just once.
      if (std::ranges::count(mirrors, mirror) == 0) {
        mirrors.push_back(mirror);
        audience.watch(mirror);
        if (onward) onward->publish(mirror);
      }
      return Mount{mirror, input.has(bothWrite) ? Access::bothWrite : Access::ownerWrites};
    });
    input.feed(link, [&] {
      if (onward) onward->step();
    });
  }
  if (onward) onward->requireExact();
  // Meddling reactors are still attached here and would alter the mirror during the repair, so
  // equality could not be required.
  if (input.has(repair) && !input.has(meddle)) requireRepair(mirrors);
}

}  // namespace
}  // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // Input reads its two leading bytes unchecked, so shorter data is skipped.
  if (size >= Fuzz::Input::prefixSize) Fuzz::run({data, size});
  return 0;
}
