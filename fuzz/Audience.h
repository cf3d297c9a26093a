#pragma once

#include "msdp/Msdp.h"

namespace Fuzz {

/// A reactor on every entity of some trees, those that are added later included.
class Audience {
 public:
  /// Meddling reactors answer some changes with changes of their own.
  enum class Manner { quiet, meddling };

  explicit Audience(Manner manner = Manner::quiet) : manner_(manner) {}
  Audience(Audience const&) = delete;
  /// Frees the entities that a record has made nondestructing.
  ~Audience();

  void watch(Qor::Ptr<Qor::Entity> const& root);
  std::size_t changesHeard() const { return changesHeard_; }

 private:
  template <class X>
  class Reactor;

  Manner manner_;
  std::size_t changesHeard_ = 0;
  std::vector<Qor::Ptr<Qor::Entity::NotifieeConst>> reactors_;
  std::vector<Qor::Ptr<Qor::Entity>> nondestructing_;
};

}  // namespace Fuzz
