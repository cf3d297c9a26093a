// The argument list from which an object is constructed generically. Make one with GenericIf::list.
#pragma once

#include "msdp/collections/LinkedQueue.h"
#include "msdp/platform/qor/generic/Box.h"

namespace Qor {

class QOR_EXPORT GenericIf::List {
 public:
  class QorGenericIf : public LinkedQueueElement<QorGenericIf, Ptr<GenericIf>> {
   public:
    using LinkedQueueElement::LinkedQueueElement;
  };
  using Queue = LinkedQueue<QorGenericIf, GenericIf, Ptr<GenericIf>>;

  Queue const& genericIf() const { return elements_; }
  void genericIfEnq(Ptr<GenericIf> element) { elements_.enq(std::move(element)); }

  static QorType const* _fwkType();

 private:
  Queue elements_;
};

/// The elements' text forms in brackets. It has no parser, as it does not give their types.
QOR_EXPORT String8 valueToStrep(GenericIf::List const& list);

class QOR_EXPORT GenericIf::List_ final : public BoxOf<List, List_> {
 public:
  using BoxOf::BoxOf;
};

/// Takes a constructor's arguments from a list, in order.
class QOR_EXPORT ArgumentReader {
 public:
  /// Anything but a list is a TypeException.
  explicit ArgumentReader(Ptr<GenericIf const> const& list);

  bool atEnd() const { return !next_; }
  /// One that is missing or null is a TypeException with its name.
  template <class T>
  T next(char const* name) {
    return unbox<T>(nextElement(), name);
  }
  /// An element that is left over is an UnknownArgException with this name.
  void needEnd(char const* name) const;

 private:
  Ptr<GenericIf const> nextElement();

  GenericIf::List list_;
  GenericIf::List::Queue::Iterator next_;
};

}  // namespace Qor
