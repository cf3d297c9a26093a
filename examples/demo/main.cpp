// Two processes share the MSDP state of one VRF. The "cli" owns the configuration and mirrors the
// status; the "agent" mirrors the configuration, reacts to it, and owns the status. They lose their
// connection, both change things, and after reconnecting each hears only what differs.

#include <sys/wait.h>

#include <iostream>
#include <map>
#include <sstream>

#include "Connection.h"
#include "Dump.h"
#include "msdp/Msdp.h"

namespace {

using namespace Routing::Msdp;
using Qor::Ptr;
using Qor::NboAttrLog::Side;
using Velmo::IpAddr;

constexpr std::uint32_t saCount = 40'000;
IpAddr const east("192.0.2.1"), west("192.0.2.2"), north("192.0.2.3");

SGPair sa(std::uint32_t n) { return {IpAddr::fromHost(0x0a000000 + n), IpAddr("239.1.1.1")}; }

/// One write for each line, so that the lines of the two processes do not mix.
void say(auto const&... parts) {
  std::ostringstream line;
  (line << ... << parts) << '\n';
  std::cout << line.str() << std::flush;
}

/// A reactor hears its entity for as long as the result is kept.
template <class Reactor>
Ptr<Reactor> listenTo(Ptr<Qor::Entity> const& entity, auto const&... arguments) {
  auto reactor = Qor::makePtr<Reactor>(arguments...);
  reactor->notifierIs(entity);
  reactor->isRegisteredNotifieeIs(true);
  return reactor;
}

/// What a process has at the end. The two must agree.
struct State {
  Ptr<Config> config = configFactory("default");
  Ptr<Status> status = statusFactory("default");

  std::size_t digest() const {
    std::ostringstream text;
    dump(text, *config);
    dump(text, *status);
    return std::hash<std::string>()(text.str());
  }
};

// The agent.

class PeerConfigReactor : public PeerConfig::Notifiee {
 public:
  explicit PeerConfigReactor(Ptr<PeerStatus> peer) : peer_(std::move(peer)) {
    peer_->stateIs(PeerStatus::established);
  }

  void onShutdown() override {
    bool const down = notifier()->shutdown();
    say("agent: hears that peer ", peer_->remote(), down ? " is shut down" : " is enabled");
    peer_->stateIs(down ? PeerStatus::disabled : PeerStatus::established);
  }

 private:
  Ptr<PeerStatus> peer_;
};

class ConfigReactor : public Config::Notifiee {
 public:
  explicit ConfigReactor(Ptr<Status> status) : status_(std::move(status)) {}

  /// A handler is told which key has changed, and looks to see how. A new member of a mirror has
  /// only its constructor arguments yet: its own reactor hears the rest.
  void onPeerConfig(IpAddr remote) override {
    if (auto const peer = notifier()->peerConfig(remote)) {
      say("agent: hears of peer ", remote, ", to be reached from ", peer->connSrc());
      peers_[remote] = listenTo<PeerConfigReactor>(peer, status_->peerStatusIs(remote));
    } else {
      say("agent: hears that peer ", remote, " is deleted");
      peers_.erase(remote);
      status_->peerStatusDel(remote);
    }
  }

 private:
  Ptr<Status> status_;
  std::map<IpAddr, Ptr<PeerConfigReactor>> peers_;
};

State runAgent(int firstSocket, int secondSocket) {
  State const state;
  auto const& [config, status] = state;
  auto const reactor = listenTo<ConfigReactor>(config, status);
  for (std::uint32_t n = 0; n < saCount; ++n) status->saMsgIs(sa(n), east, east);

  auto const never = [] { return false; };
  Connection(firstSocket, Side::acceptor, "cli", status, config).runUntil(never);

  say("agent: on its own, drops one SA and learns another");
  status->saMsgDel(sa(0));
  status->saMsgIs(sa(saCount), east, east);

  Connection(secondSocket, Side::acceptor, "cli", status, config).runUntil(never);
  return state;
}

// The cli.

struct StatusReactor : Status::Notifiee {
  void onSaMsg(SGPair const& sg) override {
    if (++sasHeard <= saCount) return;  // Too many to print.
    say("cli:   hears that the SA from ", sg.sAddr(),
        notifier()->saMsg(sg) ? " is new" : " is gone");
  }

  std::uint32_t sasHeard = 0;
};

State runCli(int firstSocket, int secondSocket) {
  State const state;
  Ptr<Config> const& config = state.config;
  Ptr<Status> const& status = state.status;
  auto const reactor = listenTo<StatusReactor>(status);
  auto const peerIs = [&](IpAddr remote, PeerStatus::State wanted) {
    return status->peerStatus(remote) && status->peerStatus(remote)->state() == wanted;
  };

  config->peerConfigIs(east, "Loopback0");
  config->peerConfigIs(west, "Loopback0");
  {
    Connection agent(firstSocket, Side::initiator, "agent", config, status);
    agent.runUntil([&] { return agent.link().synced(status); });
    say("cli:   in sync, has heard of ", reactor->sasHeard, " SAs; adds peer ", north);

    config->peerConfigIs(north, "Loopback1");
    agent.runUntil([&] { return peerIs(north, PeerStatus::established); });
    say("cli:   sees that peer ", north, " is established\n\n-- the connection is lost --\n");
  }

  say("cli:   on its own, shuts down peer ", west, " and deletes peer ", north);
  config->peerConfig(west)->shutdownIs(true);
  config->peerConfigDel(north);

  // Reconnecting is a new link to the old mirror.
  Connection agent(secondSocket, Side::initiator, "agent", config, status);
  agent.runUntil([&] {
    return agent.link().synced(status) && peerIs(west, PeerStatus::disabled) &&
           !status->peerStatus(north);
  });
  std::uint32_t const differences = reactor->sasHeard - saCount;
  say("cli:   in sync again; of ", status->saMsg().size(), " SAs it has heard of ", differences);
  if (differences != 2) throw std::runtime_error("more was heard than had changed, or less");
  return state;
}

struct SocketPair {
  SocketPair() {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("no socket pair");
  }
  /// Each process keeps one end, so that it notices when the other closes.
  int keep(bool second) const {
    close(ends[!second]);
    return ends[second];
  }

  int ends[2];
};

}  // namespace

int main() try {
  SocketPair const first, second, check;
  pid_t const pid = fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    std::size_t const digest = runAgent(first.keep(true), second.keep(true)).digest();
    return write(check.keep(true), &digest, sizeof digest) == sizeof digest ? 0 : 1;
  }

  std::size_t const own = runCli(first.keep(false), second.keep(false)).digest();
  std::size_t agents = 0;
  bool const equal = read(check.keep(false), &agents, sizeof agents) > 0 && agents == own;
  say(equal ? "\nEach mirror equals its owner." : "\nA mirror differs from its owner.");
  int agentExit = 0;
  return equal && waitpid(pid, &agentExit, 0) == pid && agentExit == 0 ? 0 : 1;
} catch (std::exception const& error) {
  std::cerr << "msdp_demo: " << error.what() << '\n';
  return 1;
}
