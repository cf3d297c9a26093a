/*
 * Creates a config through the root and returns 0 if its hold time reads back as 90.
 */
#include <msdp/Msdp.h>

int main() {
  auto const root = Routing::Msdp::configCollFactory("config");
  root->vrfConfigIs(L3::VrfName("red"))->saHoldtimeIs(90);
  return root->vrfConfig(L3::VrfName("red"))->saHoldtime() == 90 ? 0 : 1;
}
