// What an SA costs in resident memory, measured in fresh processes.

#include <fstream>

#include "Bench.h"
#include "Processes.h"

namespace Bench {
namespace {

using namespace Qor::NboAttrLog;

// Skips word by word to the RssAnon label and takes the number after it as kibibytes. Without that
// label the reads fail and the result is 0.
double residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "RssAnon:") {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024;
}

enum Figure { alone, onOwner, onMirror, stalledGrowth };

Figures owner(Socket& socket) {
  Figures figures{};
  double const empty = residentBytes();
  auto const status = statusWith(fullCache);
  figures[alone] = (residentBytes() - empty) / fullCache;

  Link link(Side::initiator, "mirror");
  link.publish(status);
  socket.write(link);
  // Counted from `empty` too, so this includes the cache itself and not just the link's share.
  figures[onOwner] = (residentBytes() - empty) / fullCache;
  // Waits for the mirror, which answers once it is synced and then reads no more.
  figures[onMirror] = socket.readNumber();

  // From here on nobody reads. The reader counts as stalled once the output is full.
  auto const first = status->saMsg(nthKey(0));
  while (link.demuxer().owesNothing()) first->inSAsInc(1);
  // 10,000,000 / 40,000 gives 250 passes over the cache.
  constexpr unsigned passes = 10'000'000 / fullCache;
  double afterFirstPass = 0;
  for (unsigned pass = 0; pass < passes; ++pass) {
    for (RemoteSAMsg& sa : status->saMsg()) sa.lastHeardIs(pass);
    // Asks for output but never reports it as sent, so the link stays stalled through the passes.
    link.pending();
    // What the first pass allocates is not counted as growth: the 249 passes after it are held to
    // the limit of 0.
    if (pass == 0) afterFirstPass = residentBytes();
  }
  figures[stalledGrowth] = residentBytes() - afterFirstPass;
  return figures;
}

void mirror(Socket& socket) {
  double const empty = residentBytes();
  Qor::Ptr<Qor::Entity> root;
  Link link(Side::acceptor, "owner");
  link.acceptorIs([&](Qor::Ptr<Qor::Entity> const& announced) { return Mount{root = announced}; });
  while (!link.synced(root)) link.receive(socket.read());
  // Measured while `root` and the link are both alive, so it covers the two.
  socket.writeNumber((residentBytes() - empty) / fullCache);
}

}  // namespace

void benchMemory() {
  Figures const figures = inTwoProcesses(owner, mirror);
  reportFigure("memory per SA, alone", "bytes", figures[alone], 192);
  reportFigure("memory per SA, on an owner with one link", "bytes", figures[onOwner], 512);
  reportFigure("memory per SA, on its mirror", "bytes", figures[onMirror], 512);
  reportFigure("growth in 10,000,000 changes behind a stalled reader", "bytes",
               figures[stalledGrowth], 0);
}

}  // namespace Bench
