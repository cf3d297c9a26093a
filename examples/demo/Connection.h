// A link does no I/O. This is all that it takes to run one over a socket.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "msdp/Msdp.h"

class Connection {
 public:
  /// Takes over the socket. Publishes `owned`, and keeps `mirror` equal to what the peer publishes.
  Connection(int socket, Qor::NboAttrLog::Side side, char const* peerName,
             Qor::Ptr<Qor::Entity> const& owned, Qor::Ptr<Qor::Entity> const& mirror)
      : socket_(socket), link_(side, peerName) {
    link_.publish(owned);
    link_.acceptorIs([mirror](auto const&) { return Qor::NboAttrLog::Mount{mirror}; });
  }
  Connection(Connection const&) = delete;
  ~Connection() { close(socket_); }

  Qor::NboAttrLog::Link const& link() const { return link_; }

  /// Carries bytes until `done()` holds and all is sent, or until the peer has gone. Reactors run
  /// in here.
  void runUntil(auto const& done) {
    while ((!done() || !link_.pending().empty()) && step()) {
    }
  }

 private:
  bool step() {
    constexpr int timeoutMs = 30'000;
    pollfd ready = {.fd = socket_, .events = POLLIN, .revents = 0};
    if (!link_.pending().empty()) ready.events |= POLLOUT;
    if (poll(&ready, 1, timeoutMs) == 0) throw std::runtime_error("the peer is silent");

    if (ready.revents & POLLOUT) {
      auto const bytes = link_.pending();
      ssize_t const count = send(socket_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (count > 0) link_.sent(count);
    }
    std::array<std::byte, 64 << 10> buffer;
    ssize_t const count = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count > 0) link_.receive(std::span(buffer).first(count));
    return count > 0 || (count < 0 && errno == EAGAIN);
  }

  int socket_;
  Qor::NboAttrLog::Link link_;
};
