/*
 * Forks an owner and a mirror, joins them by a stream socket pair, and hands the owner's figures
 * back through shared memory. Link output, plain bytes and single numbers share the stream without
 * framing, so both sides must agree on what comes next. A failed check ends the process in which
 * it happens, and the parent treats a child's failure as its own.
 */
#include "Processes.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace Bench {
namespace {

void require(bool succeeded, char const* what) {
  if (succeeded) return;
  std::perror(what);
  std::_Exit(EXIT_FAILURE);
}

/// To the nth core that this process may use, counted from the last.
void pinToCore(int nth) {
  cpu_set_t cores;
  require(sched_getaffinity(0, sizeof cores, &cores) == 0, "sched_getaffinity");
  for (int core = CPU_SETSIZE - 1; core >= 0; --core) {
    // `nth` counts down only on cores that are in the set. With cores 0 to 7, 0 gives core 7 and 2
    // gives core 5. If there are too few, the loop runs out and the process stays unpinned.
    if (!CPU_ISSET(core, &cores) || nth-- != 0) continue;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    require(sched_setaffinity(0, sizeof cores, &cores) == 0, "sched_setaffinity");
    return;
  }
}

}  // namespace

void Socket::write(std::span<std::byte const> bytes) const {
  while (!bytes.empty()) {
    ssize_t const count = ::write(descriptor_, bytes.data(), std::min(bytes.size(), blockSize));
    require(count > 0, "write");
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
}

void Socket::write(Qor::NboAttrLog::Link& link) const {
  // Asks for `pending` again after each block, because reporting bytes as sent changes what is
  // left.
  for (auto bytes = link.pending(); !bytes.empty(); bytes = link.pending()) {
    bytes = bytes.first(std::min(bytes.size(), blockSize));
    write(bytes);
    link.sent(bytes.size());
  }
}

std::span<std::byte const> Socket::read() {
  ssize_t const count = ::read(descriptor_, block_.data(), block_.size());
  require(count >= 0, "read");
  return {block_.data(), static_cast<std::size_t>(count)};
}

void Socket::writeNumber(double number) const { write(std::as_bytes(std::span(&number, 1))); }

double Socket::readNumber() const {
  double number = 0;
  require(recv(descriptor_, &number, sizeof number, MSG_WAITALL) == sizeof number, "recv");
  return number;
}

Figures inTwoProcesses(std::function<Figures(Socket&)> const& owner,
                       std::function<void(Socket&)> const& mirror) {
  // An ordinary variable would be copied by `fork`, and the parent would not see what the child
  // stores.
  void* const shared =
      mmap(nullptr, sizeof(Figures), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  require(shared != MAP_FAILED, "mmap");
  std::array<int, 2> ends{};
  require(socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) == 0, "socketpair");

  for (int const side : {0, 1}) {
    pid_t const child = fork();
    require(child >= 0, "fork");
    if (child != 0) continue;
    close(ends[1 - side]);
    // Two apart, because neighbours are often two threads of one core.
    pinToCore(2 * side);
    Socket socket(ends[side]);
    if (side == 0) *static_cast<Figures*>(shared) = owner(socket);
    if (side == 1) mirror(socket);
    // Keeps the child from going on with the loop and returning into the caller's code.
    std::_Exit(EXIT_SUCCESS);
  }

  // The parent gives up both ends before it waits. Otherwise a child whose partner has died would
  // not see the stream end.
  for (int const end : ends) close(end);
  for (int status = 0; wait(&status) > 0;) require(status == 0, "a benchmark process failed");
  Figures const figures = *static_cast<Figures*>(shared);
  munmap(shared, sizeof(Figures));
  return figures;
}

}  // namespace Bench
