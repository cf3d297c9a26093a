// Any bytes, into the link of a sole owner. They change nothing in its trees, and do not disturb
// its other links.

#include "Audience.h"
#include "Options.h"
#include "Relay.h"
#include "Samples.h"

namespace Fuzz {
namespace {

// Joins the texts of all roots in their fixed order, so that one comparison covers every tree.
std::string textOf(Samples const& samples) {
  std::string text;
  for (auto const& root : samples.roots()) text += treeText(root);
  return text;
}

void run(Input const& input) {
  using namespace OwnerOption;
  Samples const owned;
  std::string const before = textOf(owned);
  // Two audiences, because changes in the trees taken from the peer are legitimate and must not
  // count against the owner's.
  Audience ofOwned;
  Audience ofAccepted;
  std::optional<Relay> other;
  if (input.has(bystander)) other.emplace();
  Link link(Side::initiator, "fuzzer", lowLimits);
  for (auto const& root : owned.roots()) {
    ofOwned.watch(root);
    link.publish(root);
    if (other) other->publish(root);
  }
  if (input.has(accept)) {
    link.acceptorIs([&](Qor::Ptr<Qor::Entity> const& announced) {
      ofAccepted.watch(announced);
      return Mount{announced};
    });
  }
  // Nobody reads this link: its pending bytes are just marked as written.
  if (!input.has(early)) link.sent(link.pending().size());

  input.feed(link, [] {});
  // Both checks must come before owned.change(), which alters the trees and wakes the same
  // reactors.
  requireEqual(ofOwned.changesHeard(), 0U, "the owner's reactors hear nothing");
  requireEqual(textOf(owned), before, "the owner's trees are as they were");

  // Gives the other link fresh changes to carry after the input, so that requireExact() tests more
  // than the first transfer.
  owned.change();
  if (other) other->requireExact();
}

}  // namespace
}  // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size >= Fuzz::Input::prefixSize) Fuzz::run({data, size});
  return 0;
}
