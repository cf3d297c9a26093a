// The wrappers of the schema's three value types.
#pragma once

#include "msdp/generic/AttributeOps.h"
#include "msdp/model/Schema.h"

namespace Routing::Msdp {

/// The wrapper of a value with fields. They are read-only; attribute 0 takes the comparisons.
template <class X>
class FieldsWrapper : public Qor::BoxOf<X, typename X::GenericIf_> {
 public:
  using FieldsWrapper::BoxOf::BoxOf;

  static Boxed GenericIf_Is(X const& value, bool isConst);
  /// An empty list gives the default value. The wrapper is never const.
  static Boxed genericIfListConstructor(BoxedConst const& list);

  Qor::AttributeId attributeId(Qor::String8 name) const final;
  Boxed attributeOp(Op const& op, BoxedConst const& index, Boxed const& value) final;
};

class DefaultPeer::GenericIf_ final : public FieldsWrapper<DefaultPeer> {
 public:
  using FieldsWrapper::FieldsWrapper;
};

class SGPair::GenericIf_ final : public FieldsWrapper<SGPair> {
 public:
  using FieldsWrapper::FieldsWrapper;
};

extern template class FieldsWrapper<DefaultPeer>;
extern template class FieldsWrapper<SGPair>;

/// Its one attribute is "value", on which every operation gives a copy that is not const.
class PeerStatus::State_GenericIf_ final : public Qor::BoxOf<State, State_GenericIf_> {
 public:
  using BoxOf::BoxOf;

  Qor::AttributeId attributeId(Qor::String8 name) const override;
  Qor::String8 attributeString(Qor::AttributeId id) const override;
  Boxed attributeOp(Op const& op, BoxedConst const& index, Boxed const& value) override;
};

}  // namespace Routing::Msdp
