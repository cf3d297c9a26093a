// How long changes take from one process into another. The baseline sends packed structs, in
// 64 KiB writes, from one std::unordered_map into another.
//
// Both ends read one clock. The mirror answers with the time at which it had what it waited for.

#include <cstring>
#include <unordered_map>

#include "Bench.h"
#include "Processes.h"

namespace Bench {
namespace {

using namespace Qor::NboAttrLog;

constexpr int passes = 9;
constexpr unsigned singleChanges = 5'000;
constexpr unsigned changesPerBlock = 2'048;

/// What `lastHeard` is set to: `pass` on every entry, then this and up on one.
constexpr double firstSingleChange = 1'000;

// Has the same methods as PlainOwner, because `measure` is a template over both. The status is
// filled in the constructor, outside the timing; publishing it belongs to `sendAll` and is timed.
class LinkOwner {
 public:
  LinkOwner(Socket& socket, unsigned entries) : socket_(socket), status_(statusWith(entries)) {}

  void sendAll() {
    link_.publish(status_);
    socket_.write(link_);
  }
  void touchAll(double time, unsigned changesPerWrite) {
    unsigned changes = 0;
    for (RemoteSAMsg& sa : status_->saMsg()) {
      sa.lastHeardIs(time);
      // With 2,048 changes per write, 40,000 entries give 19 writes on the way and a last one for
      // the remaining 1,088 changes. With `changesPerWrite` equal to the number of entries, the
      // one write comes after the last change, and the write below finds nothing pending.
      if (++changes % changesPerWrite == 0) socket_.write(link_);
    }
    socket_.write(link_);
  }
  /// As a router does it: each SA is looked up, in the order of arrival.
  void touchByKey(double time) {
    for (unsigned n = 0; n < fullCache; ++n) {
      status_->saMsg(nthKey(n))->lastHeardIs(time);
      if ((n + 1) % changesPerBlock == 0) socket_.write(link_);
    }
    socket_.write(link_);
  }
  void touchOne(double time) {
    first_->lastHeardIs(time);
    socket_.write(link_);
  }

 private:
  Socket& socket_;
  Qor::Ptr<Status> status_;
  // Its initializer reads `status_`, which must therefore be declared before it.
  Qor::Ptr<RemoteSAMsg> first_ = status_->saMsg(nthKey(0));
  Link link_{Side::initiator, "mirror"};
};

// Drives the link by feeding it whatever the socket gives until a condition on the mirrored state
// holds. `awaitAll` has to come first: the other methods use `status_`, which is null until the
// owner's root is announced.
class LinkMirror {
 public:
  LinkMirror(Socket& socket, unsigned) : socket_(socket) {
    // The handler holds `this`, so the object must stay where it was constructed.
    link_.acceptorIs([this](Qor::Ptr<Qor::Entity> const& announced) {
      status_ = Qor::dynamicCast<Status>(announced);
      return Mount{announced};
    });
  }

  void awaitAll() {
    while (!link_.synced(status_)) link_.receive(socket_.read());
  }
  void prepare() {
    // Leaves `last_` at the final entry of the iteration. `awaitTouchAll` watches that one alone,
    // which keeps the check between reads cheap.
    for (RemoteSAMsg& sa : status_->saMsg()) last_ = &sa;
    // The same key as the owner's `first_`, the entry that `touchOne` changes.
    ear_->notifierIs(status_->saMsg(nthKey(0)));
    ear_->isRegisteredNotifieeIs(true);
  }
  // Comparing doubles exactly works because the times are small whole numbers, and each pass has
  // its own: 1 to 9 when writing on the way, 10 to 18 when writing afterwards.
  void awaitTouchAll(double time) {
    while (last_->lastHeard() != time) link_.receive(socket_.read());
  }
  double awaitTouchOne() {
    // 0 means not heard yet. The reactor itself reads the clock, so the time is that of the call
    // to it and not of the return from `receive`.
    ear_->heardAt = 0;
    while (ear_->heardAt == 0) link_.receive(socket_.read());
    return ear_->heardAt;
  }
  // Called only after the earlier figures are taken, so that they do not pay for 40,000 more
  // reactors.
  void listenToAll() {
    for (RemoteSAMsg& sa : status_->saMsg()) {
      auto const& counter = counters_.emplace_back(Qor::makePtr<Counter>(heard_));
      counter->notifierIs(&sa);
      counter->isRegisteredNotifieeIs(true);
    }
  }
  void awaitTouchByKey() {
    // Done when the count reaches 40,000, one call for each entry. Resetting it here is early
    // enough even though the owner may already be sending, since reactors run inside `receive`.
    for (heard_ = 0; heard_ < fullCache;) link_.receive(socket_.read());
  }

 private:
  struct Ear : RemoteSAMsg::Notifiee {
    void onLastHeard() override { heardAt = Qor::now(); }
    double heardAt = 0;
  };
  struct Counter : RemoteSAMsg::Notifiee {
    // Refers to the mirror's `heard_`, so all counters add to one number, which must outlive them.
    explicit Counter(unsigned& heard) : heard(heard) {}
    void onLastHeard() override { ++heard; }
    unsigned& heard;
  };

  Socket& socket_;
  Qor::Ptr<Status> status_;
  Qor::Ptr<RemoteSAMsg> last_;
  Qor::Ptr<Ear> ear_ = Qor::makePtr<Ear>();
  unsigned heard_ = 0;
  std::vector<Qor::Ptr<Counter>> counters_;
  Link link_{Side::acceptor, "owner"};
};

// The wire format as well as the stored value. Packing matters for the size: 4 * 4 + 2 * 8 + 4 is
// 36 bytes, which alignment would pad to 40.
struct __attribute__((packed)) PackedSa {
  std::uint32_t source, group, rpAddr, remote;
  double firstHeard, lastHeard;
  std::uint32_t inSAs;

  SGPair key() const { return {Velmo::IpAddr::fromHost(source), Velmo::IpAddr::fromHost(group)}; }
};
static_assert(sizeof(PackedSa) == 36);
using PlainCache = std::unordered_map<SGPair, PackedSa, KeyHash>;

class PlainOwner {
 public:
  PlainOwner(Socket& socket, unsigned entries) : socket_(socket) {
    for (unsigned n = 0; n < entries; ++n) {
      SGPair const sg = nthKey(n);
      cache_[sg] = {sg.sAddr().toHost(), sg.gAddr().toHost(), rp.toHost(), peer.toHost(), 0, 0, 1};
    }
    // 65,536 / 36 leaves room for 1,820 records. The capacity is what `touch` compares with to
    // decide that a block is full, and `clear` keeps it.
    block_.reserve(Socket::blockSize / sizeof(PackedSa));
  }

  // The baseline has no separate first transfer: sending everything is a pass that sets the time
  // to 0.
  void sendAll() { touchAll(0, 0); }
  void touchAll(double time, unsigned /*changesPerWrite*/) {
    for (auto& [sg, sa] : cache_) touch(sa, time);
    // Sends the partly filled last block. If it is empty, nothing is written.
    writeBlock();
  }
  void touchByKey(double time) {
    for (unsigned n = 0; n < fullCache; ++n) touch(cache_.at(nthKey(n)), time);
    writeBlock();
  }
  void touchOne(double time) {
    touch(cache_.begin()->second, time);
    writeBlock();
  }

 private:
  void touch(PackedSa& sa, double time) {
    sa.lastHeard = time;
    block_.push_back(sa);
    if (block_.size() == block_.capacity()) writeBlock();
  }
  void writeBlock() {
    socket_.write(std::as_bytes(std::span(block_)));
    block_.clear();
  }

  Socket& socket_;
  PlainCache cache_;
  std::vector<PackedSa> block_;
};

// Counts records instead of looking at their times. That is enough because the owner sends one
// record per change and waits for the answer before it starts the next pass.
class PlainMirror {
 public:
  PlainMirror(Socket& socket, unsigned entries) : socket_(socket), entries_(entries) {}

  void awaitAll() { receive(entries_); }
  void prepare() {}
  void awaitTouchAll(double) { receive(entries_); }
  double awaitTouchOne() {
    receive(1);
    return Qor::now();
  }
  void listenToAll() {}
  void awaitTouchByKey() { receive(entries_); }

 private:
  void receive(unsigned count) {
    while (count != 0) {
      auto const bytes = socket_.read();
      // A read can end inside a record: 65,536 bytes are 1,820 records and 16 bytes over. Those
      // stay in `unread_` and the next read completes them.
      unread_.insert(unread_.end(), bytes.begin(), bytes.end());
      auto at = unread_.begin();
      for (PackedSa sa{}; std::cmp_less_equal(sizeof sa, unread_.end() - at); at += sizeof sa) {
        // Copied out, because a record may start at any byte of the buffer.
        std::memcpy(&sa, &*at, sizeof sa);
        cache_[sa.key()] = sa;
        --count;
      }
      unread_.erase(unread_.begin(), at);
    }
  }

  Socket& socket_;
  unsigned entries_;
  PlainCache cache_;
  std::vector<std::byte> unread_;
};

enum Figure { firstTransfer, touchAll, touchAllThenWrite, touchOne, touchByKey };

/// One run in fresh processes: the medians of its passes, in seconds. Only a full cache is changed
/// after its first transfer.
template <class Owner, class Mirror>
Figures measure(unsigned entries) {
  // A cache of a million stops after its first transfer, on both sides alike.
  bool const changes = entries == fullCache;
  auto const owner = [&](Socket& socket) {
    Owner self(socket, entries);
    // Each round takes two numbers from the mirror: one when it is ready, and then the clock
    // reading at which it had everything. Both sides must therefore go through the same rounds in
    // the same order: 1 + 9 + 9 + 5,000 + 9.
    auto const timed = [&](int times, auto const& send) {
      std::vector<double> seconds;
      for (int n = 0; n < times; ++n) {
        socket.readNumber();  // The mirror is ready.
        double const start = Qor::now();
        send(n);
        seconds.push_back(socket.readNumber() - start);
      }
      return median(seconds);
    };
    // Fills the first slot, `firstTransfer`, and leaves the others at 0.
    Figures figures{timed(1, [&](int) { self.sendAll(); })};
    if (!changes) return figures;
    figures[touchAll] = timed(passes, [&](int n) { self.touchAll(1 + n, changesPerBlock); });
    figures[touchAllThenWrite] =
        timed(passes, [&](int n) { self.touchAll(1 + passes + n, entries); });
    figures[touchOne] = timed(singleChanges, [&](int n) { self.touchOne(firstSingleChange + n); });
    figures[touchByKey] = timed(passes, [&](int n) { self.touchByKey(1 + n); });
    return figures;
  };

  auto const mirror = [&](Socket& socket) {
    Mirror self(socket, entries);
    // The first number only says that the mirror is ready, so its value is ignored. What the
    // mirror does between two answers, such as `prepare` and `listenToAll`, is not timed, as the
    // owner is still waiting for that number.
    auto const answer = [&](auto const& await) {
      socket.writeNumber(0);
      socket.writeNumber(await());
    };
    // The comma makes the clock reading come after the wait.
    answer([&] { return self.awaitAll(), Qor::now(); });
    if (!changes) return;
    self.prepare();
    // Covers two of the owner's figures, `touchAll` and `touchAllThenWrite`, whose times run on
    // from 1 to 18.
    for (int n = 0; n < 2 * passes; ++n)
      answer([&] { return self.awaitTouchAll(1 + n), Qor::now(); });
    for (unsigned n = 0; n < singleChanges; ++n) answer([&] { return self.awaitTouchOne(); });
    self.listenToAll();
    for (int n = 0; n < passes; ++n) answer([&] { return self.awaitTouchByKey(), Qor::now(); });
  };

  return inTwoProcesses(owner, mirror);
}

/// The figures of each run.
using Runs = std::vector<Figures>;

std::vector<double> column(Runs const& runs, Figure figure, double scale) {
  std::vector<double> values;
  for (Figures const& figures : runs) values.push_back(figures[figure] * scale);
  return values;
}

}  // namespace

void benchMirror() {
  // Every third turn adds a cache of a million, against the library itself at 40,000 just before,
  // so that ratio is the code's own and has a limit.
  constexpr int runs = 9;
  constexpr int runsPerLarge = 3;
  constexpr unsigned million = 1'000'000;
  Runs plain, linked, large, largeBaseline;
  for (int run = 0; run < runs; ++run) {
    inTurns(
        run, [&] { plain.push_back(measure<PlainOwner, PlainMirror>(fullCache)); },
        [&] { linked.push_back(measure<LinkOwner, LinkMirror>(fullCache)); });
    // Holds for runs 0, 3 and 6. It has to follow `inTurns`, so that `linked.back()` is the result
    // of this same run and the two vectors stay paired.
    if (run % runsPerLarge == 0) {
      largeBaseline.push_back(linked.back());
      large.push_back(measure<LinkOwner, LinkMirror>(million));
    }
  }
  auto const report = [&](char const* what, Figure figure, char const* unit, double scale) {
    reportRatio(what, unit, column(linked, figure, scale), column(plain, figure, scale));
  };
  report("first transfer, until synced", firstTransfer, "ms", 1e3);
  report("lastHeardIs on every entry, writing on the way", touchAll, "ms", 1e3);
  report("lastHeardIs on every entry, writing afterwards", touchAllThenWrite, "ms", 1e3);
  report("lastHeardIs by key, with a reactor on every entry", touchByKey, "ms", 1e3);
  report("one change, until the mirror's reactor hears it", touchOne, "us", 1e6);
  // The scales turn seconds into nanoseconds per entry: 40 ms for 40,000 entries is 1,000 ns each.
  // A ratio of 1 means that the cost per entry does not grow with the cache.
  reportRatio("first transfer of 1,000,000, per entry (of 40,000)", "ns",
              column(large, firstTransfer, 1e9 / million),
              column(largeBaseline, firstTransfer, 1e9 / fullCache), 2);
}

}  // namespace Bench
