#include <cstdio>

#include "Bench.h"

namespace Bench {

void reportRatio(std::string const& what, char const* unit, double figure, double baseline,
                 std::optional<double> wanted) {
  double const ratio = figure / baseline;
  std::printf("%-52s %9.2f %-5s %9.2f %7.2f", what.c_str(), figure, unit, baseline, ratio);
  if (wanted) std::printf(" %7.1f%s", *wanted, ratio > *wanted ? "  missed" : "");
  std::printf("\n");
  std::fflush(stdout);
}

void reportFigure(std::string const& what, char const* unit, double figure, double wanted) {
  std::printf("%-52s %9.0f %-5s %9s %7s %7.0f%s\n", what.c_str(), figure, unit, "", "", wanted,
              figure > wanted ? "  missed" : "");
  std::fflush(stdout);
}

}  // namespace Bench
