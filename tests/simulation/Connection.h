// An unreliable way between two processes of the simulation: its reader stalls, its stream comes
// in any pieces, and it is lost and made again.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "simulation/Census.h"
#include "support/LinkPair.h"

namespace Testing {

/// A failure ends the run by an exception, as a link's own does.
inline void require(bool holds, std::string const& otherwise) {
  if (!holds) throw std::runtime_error(otherwise);
}

/// How often each of the situations that the simulation is for has come about, by name.
using Tally = std::map<std::string, std::uint64_t>;

/// What one process has.
struct Node {
  std::string name;
  /// A mirror's are null until they are first announced.
  Entities roots = Entities(4);
  /// Entities that its code has kept a pointer to.
  Entities held = {};
};

class Connection {
 public:
  using Access = Qor::NboAttrLog::Access;

  Connection(Node& from, Node& to, Access access, Dice& dice, Census& census, Tally& tally);
  Connection(Connection const&) = delete;
  Connection& operator=(Connection const&) = delete;

  std::string name() const { return from_.name + " to " + to_.name; }

  /// Chooses anew how fast the reader is.
  void repace();
  /// Publishes a tree or carries some bytes.
  void step(std::ostream& log);
  /// Loses whatever is on its way, and starts again with new links.
  void reconnect();
  /// Publishes and carries all that there is. False when there was nothing.
  bool drain();
  /// For idle links.
  void requireEqualEnds() const;

 private:
  using Link = Qor::NboAttrLog::Link;
  enum class Pace { stalled, trickling, uneven, prompt };

  bool publish(std::size_t tree);
  void crowd(Link& link, Routing::Msdp::Config& ballast);
  std::size_t pieceFor(Link& link);
  void requireSilentMirror() const;
  void countInterruptions();

  Node& from_;
  Node& to_;
  Access access_;
  Dice& dice_;
  Census& census_;
  Tally& tally_;

  Pace pace_ = Pace::prompt;
  std::unique_ptr<LinkPair> links_;
  /// A process may learn late that a connection is lost, and have both links for a while.
  std::unique_ptr<LinkPair> lost_;
  std::vector<bool> published_;
  /// Trees that the other end skips. They are there to fill the output.
  Qor::Ptr<Routing::Msdp::Config> nearBallast_;
  Qor::Ptr<Routing::Msdp::Config> farBallast_;
};

}  // namespace Testing
