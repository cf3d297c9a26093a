// Small trees that have every kind of attribute, for the seeds and for the targets to start from.
#pragma once

#include "msdp/Msdp.h"

namespace Fuzz {

struct Samples {
  Samples();

  /// Sets, adds and deletes something of every kind.
  void change() const;

  std::vector<Qor::Ptr<Qor::Entity>> roots() const { return {config, status, pim, clear}; }
  /// The root of the announced entity's type, or else that entity.
  Qor::Ptr<Qor::Entity> rootFor(Qor::Ptr<Qor::Entity> const& announced) const;

  Qor::Ptr<Routing::Msdp::ConfigColl> config = Routing::Msdp::configCollFactory("config");
  Qor::Ptr<Routing::Msdp::StatusColl> status = Routing::Msdp::statusCollFactory("status");
  Qor::Ptr<Routing::Msdp::PimStatusColl> pim = Routing::Msdp::pimStatusCollFactory("pim");
  Qor::Ptr<Routing::Msdp::ClearConfigColl> clear = Routing::Msdp::clearConfigCollFactory("clear");
};

}  // namespace Fuzz
