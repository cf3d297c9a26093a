// Random changes to the trees, by the calls that a user has. It walks the attribute tables, so a
// new attribute is changed too. It never adds a member silently.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "simulation/Dice.h"

namespace Testing {

using Entities = std::vector<Qor::Ptr<Qor::Entity>>;

/// One empty root of each of the four trees.
Entities makeRoots();

enum class Right {
  none,
  /// For a collection of children: to go on into its members, but not to add or remove any.
  enter,
  /// Including all that is below.
  write,
};
/// By the entity's distance from its root, and the attribute.
using Rights = std::function<Right(int depth, Qor::AttributeId)>;

inline Right allRights(int, Qor::AttributeId) { return Right::write; }

class Editor {
 public:
  /// Each change is named on `log`.
  Editor(Dice& dice, std::ostream& log) : dice_(dice), log_(log) {}

  /// Chooses anew which attributes get most of the changes, and from how many keys. Faults hide
  /// where one thing is changed again and again.
  void refocus();

  /// Makes one change at or below the entity, if the rights allow the one that it chooses. Gives
  /// the last entity on its way down.
  Qor::Ptr<Qor::Entity> change(Qor::Entity& entity, Rights const& rights, int depth = 0);

 private:
  template <class E>
  Qor::Ptr<Qor::Entity> changeAttribute(E& entity, Rights const& rights, int depth);
  template <class A>
  Qor::Ptr<Qor::Entity> changeChildren(typename A::Owner& entity, Rights const& rights, int depth);
  template <class A>
  void changeKeyed(typename A::Owner& entity);
  template <class A>
  void setMember(typename A::Owner& entity, Routing::Msdp::KeyOf<A> const& key);
  void changeQueue(Routing::Msdp::Config& config);
  void changeQueueIndices(Routing::Msdp::Config& config);
  std::uint8_t queueIndex(Routing::Msdp::Config const& config);
  std::uint32_t weight(Routing::Msdp::Kind kind, Qor::AttributeId id) const;

  Dice& dice_;
  std::ostream& log_;
  std::uint32_t focus_ = 0;
  std::uint32_t keys_ = 4;
};

}  // namespace Testing
