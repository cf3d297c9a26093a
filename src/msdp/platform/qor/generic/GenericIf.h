// A generic wrapper: a value or an entity, for code that does not know its class.
//
// Wrappers come from type descriptors (QorType::genericIf) and from each other's operations. That
// of a value, a box, holds a copy; that of an entity holds a reference. Whatever a const wrapper
// hands out is const too. Errors.h has the exceptions.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "msdp/collections/Notifiee.h"
#include "msdp/platform/qor/generic/Errors.h"

namespace Qor {

class ActivityConfig;
class ActivitySm;
class CollectionIterator;

class QOR_EXPORT GenericIf : public PtrInterface::Notifiee {
 public:
  class AttributeIteratorConst;
  class List;
  class List_;

  struct AttributeOp {
    enum OpId : std::int32_t {
      OpRead = 0,      ///< A single value, or the member at the index.
      OpCount = 1,     ///< The number of members.
      OpVersion = 2,   ///< A number that grows with every insertion and removal.
      OpContains = 3,  ///< Whether there is a member at the index.

      /// Sets a single value or the value at the index. For child entities it takes no index but a
      /// list of constructor arguments, and gives the child, new or not.
      OpWrite = 128,
      OpDelete = 129,   ///< Removes the member at the index and gives it.
      OpEnqueue = 130,  ///< Appends the value to a queue.
      OpDequeue = 131,  ///< Removes the head of a queue and gives it.

      // On attribute 0 of a value with fields. The other value is passed as the index.
      OpEqual = 256,
      OpNotEqual = 257,
      OpGreater = 258,
      OpLess = 259,
      OpGreaterEqual = 260,
      OpLessEqual = 261,
      OpIsDefault = 262,
    };

    bool isModifying() const { return op >= OpWrite && op < OpEqual; }

    AttributeId id;
    OpId op;
  };

  /// An argument list. Its elements may be null.
  static Ptr<GenericIf> list(std::vector<Ptr<GenericIf>> const& elements);

  ~GenericIf() override;

  bool isConst() const { return isConst_; }
  virtual QorType const* type() const = 0;
  /// The address of what is wrapped, if that is of type `wanted`. See also unbox.
  virtual void const* voidPtrIs(Ptr<QorType const> const& wanted) const = 0;
  /// The text form, which the type's descriptor reads back.
  virtual String8 strRep() const = 0;
  /// A new wrapper of the same entity or of an equal value, as const as this one, with no observer.
  virtual Ptr<GenericIf> clone() = 0;
  Ptr<GenericIf> clone() const { return const_cast<GenericIf*>(this)->clone(); }

  virtual AttributeId attributeId(String8 name) const;
  virtual String8 attributeString(AttributeId id) const;
  /// Gives null when there is nothing to give back, and for an absent child entity. An absent value
  /// reads as its type's zero.
  virtual Ptr<GenericIf> attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                                     Ptr<GenericIf> const& value);

  // Walking a collection. The record, AttributeIteratorConst, survives any change of it. A record
  // that was made for another type or attribute is a TypeException.

  using IteratorHandle = std::unique_ptr<CollectionIterator>;

  /// At the first member.
  virtual AttributeIteratorConst attributeIteratorConst(AttributeId id) const;
  /// At the member with this key; at the end when there is none.
  virtual AttributeIteratorConst attributeIteratorKeyConst(AttributeId id,
                                                           Ptr<GenericIf const> const& key) const;
  bool attributeIterator_nonNull(AttributeIteratorConst const& record) const;
  /// Always a const wrapper. Null at the end.
  Ptr<GenericIf const> attributeIterator_iterKey(AttributeIteratorConst const& record) const;
  /// As const as the record's owner. Null at the end.
  Ptr<GenericIf> attributeIterator_iterObj(AttributeIteratorConst const& record);
  Ptr<GenericIf const> attributeIterator_iterObj(AttributeIteratorConst const& record) const;
  /// Does nothing at the end. Gives a null handle.
  IteratorHandle attributeIterator_iterInc(AttributeIteratorConst const& record) const;
  /// A copy of the record's collection iterator, from which another record can be made.
  IteratorHandle attributeIterator_iterClone(AttributeIteratorConst const& record) const;
  /// Frees the collection iterator early, leaving the record at the end. Gives a null handle.
  IteratorHandle attributeIterator_iterDel(AttributeIteratorConst const& record) const;

  // Hearing an entity's changes.

  /// `key` names the member of a collection that has changed; it is null for a whole attribute.
  using Observer = std::function<void(AttributeId, Ptr<GenericIf const> const& key)>;
  /// The observer may release this wrapper. If it throws while a change is being made, the
  /// exception is dropped like that of any handler.
  void observerIs(Observer observer);

  /// While true, changes are held back. False replays them in identifier order, one callback for
  /// each attribute: with the key if just one member changed. An exception from the observer
  /// passes, and what has not been replayed stays held for the next call with false.
  void notificationsHeldIs(bool held);

  /// Replays every attribute, and of each collection what is held back.
  static constexpr AttributeId everyAttribute = -1;
  /// Replays every attribute, and each collection as a whole.
  static constexpr AttributeId everyAttributeWhole = -2;
  /// What handleNotification is to replay: an attribute, or one of the two above.
  AttributeId pendingAttributeId() const { return pendingAttributeId_; }
  void pendingAttributeIdIs(AttributeId id) { pendingAttributeId_ = id; }
  /// Replays what is pending and resets it to 0. The base has nothing to replay.
  virtual void handleNotification(ActivityConfig* config);

  /// The generic callbacks. They call the observer.
  virtual void onAttribute(AttributeId id);
  virtual void onAttribute(AttributeId id, Ptr<GenericIf const> const& key);

  [[noreturn]] static void throwConstException(char const* text);
  [[noreturn]] static void throwTypeException(char const* name);
  [[noreturn]] static void throwBadIndexAttrException(char const* name);
  [[noreturn]] static void throwUnknownArgException(char const* name);
  [[noreturn]] static void throwUnknownAttrException(char const* name);
  [[noreturn]] static void throwOpNotSupportedException(char const* name, AttributeOp::OpId op,
                                                        bool /*unused*/);

 protected:
  explicit GenericIf(bool isConst);

  /// Throws for a modifying operation on a const wrapper.
  void needPermissionFor(AttributeOp const& op) const;
  /// The identifier that the type has registered under `name`, or else GenericIf::attributeId.
  AttributeId registeredAttributeId(String8 const& name) const;
  /// The exception for a voidPtrIs that asks for another type.
  [[noreturn]] void throwNotOfType() const;

  /// The gate: true when the change is held back, to be replayed. For a member of a collection,
  /// `count` is the number of the collection's changes that are waiting.
  bool qorOnAttribute(AttributeId id, std::uint8_t* count);
  /// Tells the gate that a replay has reached this attribute, so it is owed no more.
  void redispatch(AttributeId id);

 private:
  /// Made on first use, since most wrappers are never observed.
  ActivitySm* actsm();
  /// Null when the record's has been freed.
  CollectionIterator* iteratorOf(AttributeIteratorConst const& record) const;
  [[noreturn]] void throwUnknownId(AttributeId id) const;

  bool isConst_;
  AttributeId pendingAttributeId_ = 0;
  std::unique_ptr<ActivitySm> activity_;
};

}  // namespace Qor
