// All that a client needs to build, read, change and hear objects by reflection alone:
//
//   auto const* type = Qor::QorType::typeNode("Some::Type");
//   auto object = type->genericIf(Qor::GenericIf::list({Qor::box(Qor::Name("x"))}).get(), false);
//   Qor::GenericIf::AttributeOp const write{object->attributeId("period"),
//                                           Qor::GenericIf::AttributeOp::OpWrite};
//   object->attributeOp(write, nullptr, Qor::box(30.0));
#pragma once

#include "msdp/platform/qor/generic/AttributeIterator.h"
#include "msdp/platform/qor/generic/GenericIfEntity.h"
#include "msdp/platform/qor/generic/List.h"
