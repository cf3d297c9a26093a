// The one header that a user of the MSDP shared-state library needs.
#pragma once

#include "msdp/model/Factories.h"
#include "msdp/platform/qor/EntityText.h"
#include "msdp/platform/qor/attrlog/Link.h"
#include "msdp/platform/qor/generic/Generic.h"
#include "msdp/platform/qor/types/Builtin.h"
#include "msdp/platform/qor/types/IntrospectionReactor.h"
