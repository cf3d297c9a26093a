// One end of a link over a pipe, for joining two builds of the library:
//
//   stream_peer 64 owner owner.txt | stream_peer 32 mirror mirror.txt
//
// The owner publishes random trees and goes on changing them. Each end finishes by writing the
// text of its trees to the file.

#include <cstdio>
#include <fstream>
#include <iostream>

#include "msdp/platform/qor/attrlog/Link.h"
#include "simulation/Census.h"
#include "support/TreeText.h"

namespace {

using namespace Qor::NboAttrLog;
using Testing::Entities;

void sendAll(Link& link) {
  for (auto bytes = link.pending(); !bytes.empty(); bytes = link.pending()) {
    if (std::fwrite(bytes.data(), bytes.size(), 1, stdout) != 1) {
      throw std::runtime_error("the mirror has stopped reading");
    }
    link.sent(bytes.size());
  }
}

/// Many trees, since each shows only the last value of each attribute.
Entities own(Testing::Census& census) {
  Link link(Side::initiator, "mirror");
  Testing::Dice dice(1);
  std::ostream nowhere(nullptr);
  Testing::Editor editor(dice, nowhere);
  Entities all;
  for (int set = 0; set < 10; ++set) {
    for (auto const& root : Testing::makeRoots()) {
      census.watch(root);
      for (int round = 0; round < 4; ++round) {
        if (round == 2) link.publish(root);
        editor.refocus();
        for (int change = 0; change < 200; ++change) editor.change(*root, Testing::allRights);
        sendAll(link);
      }
      all.push_back(root);
    }
  }
  return all;
}

Entities mirror(Testing::Census& census) {
  Link link(Side::acceptor, "owner");
  Entities roots;
  link.acceptorIs([&](auto const& announced) {
    census.watch(announced);
    return Mount{roots.emplace_back(announced)};
  });
  std::byte bytes[4096];
  while (std::size_t const count = std::fread(bytes, 1, sizeof bytes, stdin)) {
    link.receive({bytes, count});
  }
  for (auto const& root : roots) {
    if (!link.synced(root)) throw std::runtime_error("a tree is not synced");
  }
  return roots;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 4) throw std::runtime_error("usage: stream_peer BITS owner|mirror FILE");
  if (std::stoul(argv[1]) != 8 * sizeof(void*)) throw std::runtime_error("built for another width");
  bool const owns = std::string_view(argv[2]) == "owner";

  Testing::Census census;
  std::ofstream file(argv[3]);
  for (auto const& root : owns ? own(census) : mirror(census)) file << Testing::treeText(root);
  for (auto const& entity : census.alive()) entity->isNondestructingIs(false);
  return file.flush() ? 0 : 1;
} catch (std::exception const& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
