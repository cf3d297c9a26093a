#include "msdp/platform/qor/generic/List.h"

namespace Qor {
namespace {

GenericIf::List const& listIn(Ptr<GenericIf const> const& wrapper) {
  auto const* const list = dynamic_cast<GenericIf::List_ const*>(wrapper.get());
  if (!list) GenericIf::throwTypeException("Qor::GenericIf::List_");
  return list->val();
}

}  // namespace

Ptr<GenericIf> GenericIf::list(std::vector<Ptr<GenericIf>> const& elements) {
  List list;
  for (auto const& element : elements) list.genericIfEnq(element);
  return makePtr<List_>(list, false);
}

String8 valueToStrep(GenericIf::List const& list) {
  String8 text;
  for (auto const& element : list.genericIf()) {
    if (!text.empty()) text += ", ";
    text += element.value() ? element.value()->strRep() : "null";
  }
  return "[" + text + "]";
}

ArgumentReader::ArgumentReader(Ptr<GenericIf const> const& list)
    : list_(listIn(list)), next_(list_.genericIf().begin()) {}

Ptr<GenericIf const> ArgumentReader::nextElement() {
  Ptr<GenericIf const> element = next_ ? next_->value() : nullptr;
  ++next_;
  return element;
}

void ArgumentReader::needEnd(char const* name) const {
  if (!atEnd()) GenericIf::throwUnknownArgException(name);
}

}  // namespace Qor
