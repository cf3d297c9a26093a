/*
 * Answers generic operations on the schema's value types, which are held by value inside their
 * wrappers. For a type with fields, attributeOp checks permission, then takes comparisons of the
 * whole value itself, offers the rest to the matching field and leaves what remains to the base.
 * The state wrapper knows a single attribute and throws for other identifiers.
 */
#include "msdp/generic/ValueWrappers.h"

namespace Routing::Msdp {
namespace {

/// The attribute of a value with fields that stands for all of it.
constexpr Qor::AttributeId wholeValue = 0;

constexpr Qor::AttributeId stateValue = 1;
constexpr char const* stateValueName = "value";

// Relies on the comparison operators being consecutive in OpId, with OpEqual first and OpIsDefault
// last.
bool isComparison(Op::OpId op) { return op >= Op::OpEqual && op <= Op::OpIsDefault; }

template <class X>
bool compare(X const& held, Op::OpId op, BoxedConst const& boxedOperand) {
  // OpIsDefault has no operand, so the box is not opened for it. It compares with X() and ends in
  // the switch's default branch, as equality does.
  X const operand = op == Op::OpIsDefault ? X() : Qor::unbox<X>(boxedOperand, "qorOpArg");
  switch (op) {
    case Op::OpNotEqual: return held != operand;
    case Op::OpGreater: return held > operand;
    case Op::OpLess: return held < operand;
    case Op::OpGreaterEqual: return held >= operand;
    case Op::OpLessEqual: return held <= operand;
    default: return held == operand;
  }
}

}  // namespace

template <class X>
Boxed FieldsWrapper<X>::GenericIf_Is(X const& value, bool isConst) {
  return Qor::makePtr<typename X::GenericIf_>(value, isConst);
}

template <class X>
Boxed FieldsWrapper<X>::genericIfListConstructor(BoxedConst const& list) {
  Qor::ArgumentReader reader(list);
  if (reader.atEnd()) return GenericIf_Is(X(), false);
  return GenericIf_Is(std::make_from_tuple<X>(readArguments<X>(reader, X::Attr::typeName)), false);
}

template <class X>
Qor::AttributeId FieldsWrapper<X>::attributeId(Qor::String8 name) const {
  return this->registeredAttributeId(name);
}

template <class X>
Boxed FieldsWrapper<X>::attributeOp(Op const& op, BoxedConst const& index, Boxed const& value) {
  // Comes before the comparison and the field look-up, so that neither runs when the operation is
  // refused.
  this->needPermissionFor(op);
  X const& held = this->val();
  bool const isConst = this->isConst();
  // The operand of a comparison arrives in the index, not in the value.
  if (op.id == wholeValue && isComparison(op.op)) return wrap(compare(held, op.op, index), isConst);

  Boxed field;
  X::Attr::Own::forEach([&]<class A>() {
    if (A::id == op.id) field = singleOp<A>(held, {A::name, op.op, index, value, isConst});
  });
  // A null box means that no field produced a result, as when the identifier is not in the type's
  // table.
  return field ? field : Qor::GenericIf::attributeOp(op, index, value);
}

template class FieldsWrapper<DefaultPeer>;
template class FieldsWrapper<SGPair>;

Qor::AttributeId PeerStatus::State_GenericIf_::attributeId(Qor::String8 name) const {
  // A name other than "value" is looked up by GenericIf.
  return name == stateValueName ? stateValue : GenericIf::attributeId(name);
}

Qor::String8 PeerStatus::State_GenericIf_::attributeString(Qor::AttributeId id) const {
  // The type's registered attributes are its enumerators, which the wrapper does not have.
  if (id != stateValue) throwUnknownAttrException("State");
  return stateValueName;
}

Boxed PeerStatus::State_GenericIf_::attributeOp(Op const& op, BoxedConst const&, Boxed const&) {
  if (op.id != stateValue) throwUnknownAttrException("State");
  // The operator and both arguments are ignored. The result is a new box, so that work on it
  // leaves this wrapper's state alone.
  return Qor::makePtr<State_GenericIf_>(val(), false);
}

}  // namespace Routing::Msdp
