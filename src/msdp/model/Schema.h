// Every entity type of the schema, for the layers that do something for each.
#pragma once

#include "msdp/model/ClearConfigColl.h"
#include "msdp/model/ConfigColl.h"
#include "msdp/model/PimStatusColl.h"
#include "msdp/model/StatusColl.h"

// TYPE(class, its table, its Attr::level), in the order of registration: a type comes after its
// base and after its children.
// clang-format off
#define MSDP_ENTITY_TYPES(TYPE)                               \
  TYPE(SAMsg,           MSDP_SA_MSG_ATTRIBUTES,            0) \
  TYPE(RemoteSAMsg,     MSDP_REMOTE_SA_MSG_ATTRIBUTES,     1) \
  TYPE(MeshGroup,       MSDP_MESH_GROUP_ATTRIBUTES,        0) \
  TYPE(PeerConfig,      MSDP_PEER_CONFIG_ATTRIBUTES,       0) \
  TYPE(PeerStatus,      MSDP_PEER_STATUS_ATTRIBUTES,       0) \
  TYPE(Config,          MSDP_CONFIG_ATTRIBUTES,            0) \
  TYPE(ConfigColl,      MSDP_CONFIG_COLL_ATTRIBUTES,       0) \
  TYPE(ClearConfig,     MSDP_CLEAR_CONFIG_ATTRIBUTES,      0) \
  TYPE(ClearConfigColl, MSDP_CLEAR_CONFIG_COLL_ATTRIBUTES, 0) \
  TYPE(Status,          MSDP_STATUS_ATTRIBUTES,            0) \
  TYPE(StatusColl,      MSDP_STATUS_COLL_ATTRIBUTES,       0) \
  TYPE(PimStatus,       MSDP_PIM_STATUS_ATTRIBUTES,        0) \
  TYPE(PimStatusColl,   MSDP_PIM_STATUS_COLL_ATTRIBUTES,   0)
// clang-format on

namespace Routing::Msdp {

#define MSDP_LIST_ITEM(Type, TABLE, level) +List<Type>()
using EntityTypes = decltype(List<>() MSDP_ENTITY_TYPES(MSDP_LIST_ITEM));
#undef MSDP_LIST_ITEM

}  // namespace Routing::Msdp
