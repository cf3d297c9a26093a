/*
 * Walks one collection of an entity for callers that know neither the collection's type nor its
 * key's. A walk begins in start, and hasMember must hold before key, member or advance is called,
 * since these use the position untested. The walk keeps its owner alive, and with it the
 * collection that the position points into.
 */
#pragma once

#include "msdp/generic/AttributeOps.h"
#include "msdp/platform/qor/generic/AttributeIterator.h"

namespace Routing::Msdp {

/// The generic iterator over collection A, a hash map or a queue.
template <class A>
class MemberWalk final : public Qor::CollectionIterator {
  using Owner = typename A::Owner;
  using Position = typename ValueOf<A>::IteratorConst;

 public:
  /// At exactly the key, if one is given, or else at the first member.
  static Qor::GenericIf::IteratorHandle start(Qor::Entity const& entity, BoxedConst const* key) {
    auto const& owner = static_cast<Owner const&>(entity);
    auto const& collection = A::get(owner);
    if (!key) return std::make_unique<MemberWalk>(owner, collection.begin());
    auto const wanted = unboxKey<A>(*key);
    Position const found(&collection, wanted);
    // The position made from an absent key need not be empty, so its key is compared as well. A
    // miss gives an empty Position, for which hasMember is false.
    return std::make_unique<MemberWalk>(owner, found && found.key() == wanted ? found : Position());
  }

  MemberWalk(Owner const& owner, Position at) : owner_(&owner), at_(std::move(at)) {}

  bool walks(Qor::QorType const* type, Qor::AttributeId id) const override {
    return type == Owner::_fwkType() && id == A::id;
  }
  Qor::GenericIf::IteratorHandle clone() const override {
    return std::make_unique<MemberWalk>(*this);
  }
  bool hasMember() const override { return static_cast<bool>(at_); }

  BoxedConst key() const override { return wrap(at_.key(), true); }
  Boxed member(bool isConst) const override {
    // A child is handed out as the entity itself, while a queue or value map gives the value
    // inside its member.
    if constexpr (A::kind == Kind::Children) {
      return wrap(Qor::Ptr(at_.ptr()), isConst);
    } else {
      return wrap(at_->value(), isConst);
    }
  }
  void advance() override { ++at_; }

 private:
  // Declared before the position, so that it is released after it.
  Qor::Ptr<Owner const> owner_;
  Position at_;
};

}  // namespace Routing::Msdp
