/*
 * Mirrors one config tree from an owning link to an accepting one within a single process, and
 * prints each peer as it comes and goes at the mirror.
 */
#include <iostream>

#include "msdp/Msdp.h"

using namespace Routing::Msdp;
using namespace Qor::NboAttrLog;

struct PeerReactor : Config::Notifiee {
  void onPeerConfig(Velmo::IpAddr remote) override {
    // One callback serves both changes: the lookup finds the peer after an add and nothing after a
    // delete.
    std::cout << "peer " << remote << (notifier()->peerConfig(remote) ? " added\n" : " deleted\n");
  }
};

int main() {
  auto config = configFactory("default");
  config->peerConfigIs(Velmo::IpAddr("192.0.2.1"), "Loopback0");
  Link ownerEnd(Side::initiator, "agent");
  ownerEnd.publish(config);

  auto mirror = configFactory("default");
  // Registered before any bytes are carried, so that the first transfer is heard too.
  auto reactor = Qor::makePtr<PeerReactor>();
  reactor->notifierIs(mirror);
  reactor->isRegisteredNotifieeIs(true);
  Link mirrorEnd(Side::acceptor, "cli");
  mirrorEnd.acceptorIs([&](auto const& /*announced*/) { return Mount{mirror}; });

  auto carryBytes = [&] {  // Between two processes, a socket does this.
    for (auto bytes = ownerEnd.pending(); !bytes.empty(); bytes = ownerEnd.pending()) {
      mirrorEnd.receive(bytes);
      ownerEnd.sent(bytes.size());
    }
  };
  carryBytes();  // peer 192.0.2.1 added
  config->peerConfigDel(Velmo::IpAddr("192.0.2.1"));
  carryBytes();  // peer 192.0.2.1 deleted
}
