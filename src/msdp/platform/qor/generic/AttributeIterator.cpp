/*
 * Walks a collection attribute through its entity's wrapper. The two functions that start a walk
 * refuse every id here. The other operations take the record of a walk and pass it through
 * iteratorOf before they touch its iterator, so a record from another type throws instead of being
 * misread.
 */
#include "msdp/platform/qor/generic/AttributeIterator.h"

namespace Qor {

CollectionIterator::~CollectionIterator() = default;

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorConst(AttributeId id) const {
  throwUnknownId(id);
}

GenericIf::AttributeIteratorConst GenericIf::attributeIteratorKeyConst(
    AttributeId id, Ptr<GenericIf const> const&) const {
  throwUnknownId(id);
}

// Compares types, not wrappers: a record made by another wrapper of the same type is accepted. A
// null iterator passes as well and stands for the end.
CollectionIterator* GenericIf::iteratorOf(AttributeIteratorConst const& record) const {
  CollectionIterator* const iterator = record.iterator_.get();
  if (!record.owner_ || record.owner_->type() != type() ||
      (iterator && !iterator->walks(type(), record.id_))) {
    throwTypeException("Qor::GenericIf::AttributeIteratorConst");
  }
  return iterator;
}

bool GenericIf::attributeIterator_nonNull(AttributeIteratorConst const& record) const {
  CollectionIterator const* const iterator = iteratorOf(record);
  return iterator && iterator->hasMember();
}

Ptr<GenericIf const> GenericIf::attributeIterator_iterKey(
    AttributeIteratorConst const& record) const {
  return attributeIterator_nonNull(record) ? record.iterator_->key() : nullptr;
}

// Whether the member comes out const depends on the record's owner, not on the wrapper that is
// asked.
Ptr<GenericIf> GenericIf::attributeIterator_iterObj(AttributeIteratorConst const& record) {
  if (!attributeIterator_nonNull(record)) return nullptr;
  return record.iterator_->member(record.owner_->isConst());
}

Ptr<GenericIf const> GenericIf::attributeIterator_iterObj(
    AttributeIteratorConst const& record) const {
  return const_cast<GenericIf*>(this)->attributeIterator_iterObj(record);
}

// Moves the record's own iterator, which is mutable for this, so the returned handle is null. At
// the end nothing happens.
GenericIf::IteratorHandle GenericIf::attributeIterator_iterInc(
    AttributeIteratorConst const& record) const {
  if (attributeIterator_nonNull(record)) record.iterator_->advance();
  return nullptr;
}

GenericIf::IteratorHandle GenericIf::attributeIterator_iterClone(
    AttributeIteratorConst const& record) const {
  CollectionIterator const* const iterator = iteratorOf(record);
  return iterator ? iterator->clone() : nullptr;
}

// The record then reads as being at the end, and a second call does nothing.
GenericIf::IteratorHandle GenericIf::attributeIterator_iterDel(
    AttributeIteratorConst const& record) const {
  if (iteratorOf(record)) record.iterator_.reset();
  return nullptr;
}

}  // namespace Qor
