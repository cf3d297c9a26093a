// A place in a collection that is walked through its entity's wrapper:
//
//   for (auto at = wrapper->attributeIteratorConst(id); wrapper->attributeIterator_nonNull(at);
//        wrapper->attributeIterator_iterInc(at)) { ... }
#pragma once

#include "msdp/platform/qor/generic/GenericIf.h"

namespace Qor {

/// The iterator of one collection attribute. It keeps its collection alive.
class QOR_EXPORT CollectionIterator {
 public:
  virtual ~CollectionIterator();

  virtual bool walks(QorType const* type, AttributeId id) const = 0;
  virtual GenericIf::IteratorHandle clone() const = 0;
  virtual bool hasMember() const = 0;

  // These three need a current member.
  virtual Ptr<GenericIf const> key() const = 0;
  virtual Ptr<GenericIf> member(bool isConst) const = 0;
  virtual void advance() = 0;
};

/// Owns its collection iterator. A copy goes on by itself from the same member.
class GenericIf::AttributeIteratorConst {
 public:
  /// A null handle stands for the end.
  AttributeIteratorConst(Ptr<GenericIf const> owner, AttributeId id, IteratorHandle iterator)
      : owner_(std::move(owner)), id_(id), iterator_(std::move(iterator)) {}
  AttributeIteratorConst(AttributeIteratorConst const& other)
      : AttributeIteratorConst(other.owner_, other.id_,
                               other.iterator_ ? other.iterator_->clone() : nullptr) {}
  AttributeIteratorConst(AttributeIteratorConst&&) noexcept = default;
  AttributeIteratorConst& operator=(AttributeIteratorConst const& other) {
    return *this = AttributeIteratorConst(other);
  }
  AttributeIteratorConst& operator=(AttributeIteratorConst&&) noexcept = default;

  Ptr<GenericIf const> const& owner() const { return owner_; }
  AttributeId attributeId() const { return id_; }

 private:
  friend class GenericIf;

  Ptr<GenericIf const> owner_;
  AttributeId id_;
  mutable IteratorHandle iterator_;
};

}  // namespace Qor
