// The one header that a user of the MSDP shared-state library needs.
#pragma once

#include "msdp/model/Factories.h"
#include "msdp/platform/qor/EntityText.h"
