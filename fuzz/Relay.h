#pragma once

#include "Audience.h"
#include "Input.h"
#include "Require.h"
#include "support/LinkPair.h"
#include "support/TreeText.h"

namespace Fuzz {

using Testing::treeText;

/// A sound link, with a mirror at its far end, beside the one that is given the input.
class Relay {
 public:
  Relay() {
    links_.far.acceptorIs([this](Qor::Ptr<Qor::Entity> const& announced) {
      mirrors_.push_back(announced);
      audience_.watch(announced);
      return Mount{announced};
    });
  }

  void publish(Qor::Ptr<Qor::Entity> const& root) {
    roots_.push_back(root);
    links_.near.publish(root);
  }

  /// Fills the link to where it starts to owe changes. Each step then makes room for `pace` bytes.
  void congest(std::size_t pace) {
    auto const ballast = Routing::Msdp::configFactory("ballast");
    ballast->originatorIdIs(std::string(out().room() - out().maxMessageSize(), 'x').c_str());
    publish(ballast);
    pace_ = pace;
  }

  /// Carries all that is pending, unless the link is congested.
  void step() {
    std::size_t const wanted = out().maxMessageSize();
    std::size_t const lacking = wanted - std::min(wanted, out().room());
    Testing::carry(links_.near, links_.far, pace_ ? lacking + *pace_ : SIZE_MAX);
  }

  /// Also throws if this link has failed.
  void requireExact() {
    links_.pump();
    requireEqual(mirrors_.size(), roots_.size(), "every tree has a mirror");
    for (std::size_t i = 0; i < roots_.size(); ++i) {
      requireEqual(treeText(mirrors_[i]), treeText(roots_[i]), "the other link's mirror is exact");
    }
  }

 private:
  Qor::NboAttrLog::Out const& out() const { return *links_.near.demuxer().out(); }

  std::optional<std::size_t> pace_;
  std::vector<Qor::Ptr<Qor::Entity>> roots_;
  std::vector<Qor::Ptr<Qor::Entity>> mirrors_;
  Audience audience_;
  Testing::LinkPair links_{lowLimits};
};

}  // namespace Fuzz
