/*
 * Prints one row of the table per call and flushes it. A ratio row shows one real run, the one
 * with the median ratio, instead of a separate median for each column. Exceeding a limit only adds
 * a mark to the row.
 */
#include <cstdio>
#include <functional>
#include <iterator>

#include "Bench.h"

namespace Bench {

void reportRatio(std::string const& what, char const* unit, std::vector<double> const& figures,
                 std::vector<double> const& baselines, std::optional<double> wanted) {
  std::vector<double> ratios;
  std::ranges::transform(figures, baselines, std::back_inserter(ratios), std::divides());
  // The median is itself one of the ratios, so an exact search finds it: of nine runs, the fifth
  // smallest.
  auto const run = std::ranges::find(ratios, median(ratios)) - ratios.begin();
  std::printf("%-52s %9.2f %-5s %9.2f %7.2f %7.2f %7.2f", what.c_str(), figures.at(run), unit,
              baselines.at(run), ratios[run], std::ranges::min(ratios), std::ranges::max(ratios));
  if (wanted) std::printf(" %7.1f%s", *wanted, ratios[run] > *wanted ? "  missed" : "");
  std::printf("\n");
  std::fflush(stdout);
}

void reportFigure(std::string const& what, char const* unit, double figure, double wanted) {
  std::printf("%-52s %9.4g %-5s %9s %7s %7s %7s %7.0f%s\n", what.c_str(), figure, unit, "", "", "",
              "", wanted, figure > wanted ? "  missed" : "");
  std::fflush(stdout);
}

}  // namespace Bench
