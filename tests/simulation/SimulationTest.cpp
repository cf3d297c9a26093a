// Mirrors are exact under any schedule. One seed decides a whole run of this network:
//
//   partner <--> owner --> mirror
//                  `-----> relay --> leaf
//
// MSDP_SIMULATION_SECONDS=600  goes from seed to seed for that long, not just for a few seconds
// MSDP_SIMULATION_SEED=17      replays that seed and prints its steps; with the seconds as well, it
//                              is the first seed

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <list>
#include <optional>

#include "simulation/Connection.h"

namespace Testing {
namespace {

using namespace Routing::Msdp;
using Access = Connection::Access;

bool wrapsAndHasGap(Config const& config) {
  std::vector<int> indices;
  for (auto const& member : config.defaultPeer()) indices.push_back(member.qor_index());
  return !indices.empty() && indices.back() < indices.front() &&
         indices.back() + 256 - indices.front() >= std::ssize(indices);
}

class Run {
 public:
  Run(std::uint64_t seed, Tally& tally, std::ostream& log)
      : dice_(seed), editor_(dice_, log), tally_(tally), log_(log) {
    owner_.roots = makeRoots();
    for (auto const& root : owner_.roots) census_.watch(root);
    connect(owner_, partner_, Access::bothWrite);
    connect(owner_, mirror_, Access::ownerWrites);
    connect(owner_, relay_, Access::ownerWrites);
    connect(relay_, leaf_, Access::ownerWrites);
  }
  /// Also after a failure, which leak reports would bury.
  ~Run() { tearDown(); }

  void play() {
    constexpr int rounds = 12;
    for (int round = 0; round < rounds; ++round) {
      // Both ends may write once both have the trees.
      playRound(round > 0 && dice_.oneIn(3));
      settle();
      if (dice_.oneIn(3)) letGoOfRemoved();
    }
    tearDown();
    requireFreed(census_.alive());
  }

 private:
  void connect(Node& from, Node& to, Access access) {
    connections_.emplace_back(from, to, access, dice_, census_, tally_);
  }

  /// Deals each attribute to one of two writers. Some collections of children go to neither: they
  /// stay as they are, and their members' attributes are dealt in turn.
  static Rights shareOf(std::uint32_t deal, std::uint32_t writer) {
    return [=](int depth, Qor::AttributeId id) {
      std::uint32_t const lot = Qor::mixBits(deal + static_cast<std::uint32_t>(id * 4 + depth));
      if (depth == 0 && id != Qor::FwkAttr::isNondestructing && lot % 8 > 1) return Right::enter;
      return lot % 3 == 2 ? Right::enter : lot % 3 == writer ? Right::write : Right::none;
    };
  }

  void playRound(bool bothWrite) {
    log_ << (bothWrite ? "a round with two writers\n" : "a round with one writer\n");
    Rights const readOnly = [](int, Qor::AttributeId) { return Right::enter; };
    std::uint32_t const deal = dice_.word();
    Rights const ownerRights = bothWrite ? shareOf(deal, 0) : allRights;
    Rights partnerRights = bothWrite ? shareOf(deal, 1) : readOnly;

    editor_.refocus();
    for (Connection& connection : connections_) connection.repace();
    std::uint32_t const favourite = dice_.oneOf({0U, 0U, 0U, 0U, 1U, 2U, 2U, 3U});
    // A new link repairs whatever went wrong before it, so many rounds must do without.
    std::uint32_t const lossOneIn = dice_.oneOf({20U, 150U, 100'000U});

    for (auto steps = dice_.oneIn(4) ? dice_.size(5) : dice_.below(800); steps > 0; --steps) {
      std::uint32_t const tree = dice_.oneIn(4) ? dice_.below(4) : favourite;
      Connection& connection = *std::next(connections_.begin(), dice_.below(connections_.size()));
      std::uint32_t const choice = dice_.below(20);
      if (dice_.oneIn(lossOneIn)) {
        log_ << connection.name() << ": lost";
        connection.reconnect();
        ++tally_["connections lost"];
        // The owner's first transfer writes every attribute, the partner's too.
        if (&connection == &connections_.front()) partnerRights = readOnly;
      } else if (choice < 11) {
        connection.step(log_);
      } else if (choice < 17) {
        bool const partner = bothWrite && dice_.oneIn(2);
        change(partner ? partner_ : owner_, tree, partner ? partnerRights : ownerRights);
      } else if (choice < 18) {
        change(*nodes_[dice_.below(nodes_.size())], tree, readOnly);
      } else {
        changeRemoved(dice_.oneIn(2) ? owner_ : *nodes_[dice_.below(nodes_.size())]);
      }
      log_ << std::endl;
      ++tally_["steps"];
    }
  }

  void change(Node& node, std::uint32_t tree, Rights const& rights) {
    if (!node.roots[tree]) return;
    log_ << node.name << ": ";
    Qor::Ptr<Qor::Entity> entity = editor_.change(*node.roots[tree], rights);
    if (!entity->parent() || !dice_.oneIn(3)) return;

    constexpr std::size_t mostHeld = 12;
    if (node.held.size() == mostHeld) node.held.erase(node.held.begin() + dice_.below(mostHeld));
    node.held.push_back(std::move(entity));
  }

  /// What has left its tree is anybody's to change, on a read-only mirror too.
  void changeRemoved(Node& node) {
    Entities removed = node.held;
    std::erase_if(removed, [&](auto const& entity) { return isInTree(entity); });
    if (removed.empty()) return;
    log_ << node.name << ", removed: ";
    editor_.change(*removed[dice_.below(removed.size())], allRights);
    ++tally_["changes to removed children"];
  }

  bool isInTree(Qor::Ptr<Qor::Entity> entity) const {
    while (entity->parent()) entity = entity->parent();
    return std::ranges::any_of(
        nodes_, [&](Node const* node) { return std::ranges::count(node->roots, entity) > 0; });
  }

  void settle() {
    log_ << "settling" << std::endl;
    constexpr int endless = 10'000;
    int turns = 0;
    for (bool busy = true; busy; ++turns) {
      require(turns < endless, "the links never fall idle");
      busy = false;
      for (Connection& connection : connections_) busy |= connection.drain();
    }
    for (Connection const& connection : connections_) connection.requireEqualEnds();

    for (Config const& config : static_cast<ConfigColl&>(*owner_.roots.front()).vrfConfig()) {
      if (wrapsAndHasGap(config)) ++tally_["queues that wrap and have a gap"];
    }
  }

  Entities removed() {
    Entities entities = census_.alive();
    std::erase_if(entities, [&](auto const& entity) { return isInTree(entity); });
    return entities;
  }

  /// No link may keep what has left the trees.
  void letGoOfRemoved() {
    log_ << "letting go" << std::endl;
    for (Node* node : nodes_) node->held.clear();
    for (auto const& entity : removed()) entity->isNondestructingIs(false);
    requireFreed(removed());
  }

  static void requireFreed(Entities const& left) {
    if (!left.empty()) require(false, (left.front()->fullName() + " is not freed").charPtr());
  }

  void tearDown() {
    if (dice_.oneIn(2)) connections_.clear();
    for (Node* node : nodes_) *node = {};
    connections_.clear();
    for (auto const& entity : census_.alive()) entity->isNondestructingIs(false);
  }

  Dice dice_;
  Editor editor_;
  Census census_;
  Tally& tally_;
  std::ostream& log_;
  Node owner_{"owner"}, partner_{"partner"}, mirror_{"mirror"}, relay_{"relay"}, leaf_{"leaf"};
  std::vector<Node*> const nodes_{&owner_, &partner_, &mirror_, &relay_, &leaf_};
  /// The first is the one on which both ends write.
  std::list<Connection> connections_;
};

std::optional<std::uint64_t> setting(char const* name) {
  char const* const text = std::getenv(name);
  return text ? std::optional(std::stoull(text)) : std::nullopt;
}

void play(std::uint64_t seed, Tally& tally, std::ostream& log) {
  // Beforehand, or a crash or a hang would not say which it was.
  std::cout << "seed " << seed << std::endl;
  try {
    Run(seed, tally, log).play();
  } catch (std::exception const& error) {
    ADD_FAILURE() << error.what() << "\nTo replay: MSDP_SIMULATION_SEED=" << seed;
  }
  ++tally["runs"];
}

TEST(Simulation, IdleMirrorsEqualTheirOwnersAndAllIsFreed) {
  auto const firstSeed = setting("MSDP_SIMULATION_SEED");
  auto const seconds = setting("MSDP_SIMULATION_SECONDS");
  Tally tally;
  if (firstSeed && !seconds) return play(*firstSeed, tally, std::cout);

  // However slow the build is, there are enough runs to meet every situation below.
  constexpr std::uint64_t fewestRuns = 8;
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(3));
  std::ostream nowhere(nullptr);
  for (auto seed = firstSeed.value_or(1);
       tally["runs"] < fewestRuns || std::chrono::steady_clock::now() < end; ++seed) {
    play(seed, tally, nowhere);
    if (HasFailure()) return;
  }

  for (auto const& [what, count] : tally) std::cout << what << ": " << count << '\n';
  for (char const* situation :
       {"connections lost", "changes to removed children", "queues that wrap and have a gap",
        "owner to mirror: string interrupted", "owner to mirror: collection interrupted",
        "owner to mirror: queue interrupted", "owner to partner: queue interrupted",
        "owner to relay: queue interrupted", "relay to leaf: string interrupted",
        "relay to leaf: collection interrupted", "relay to leaf: queue interrupted"}) {
    EXPECT_GT(tally[situation], 0U) << situation;
  }
}

}  // namespace
}  // namespace Testing
