#include "ui/widgets/design_scale.h"

#include <cstdint>

namespace kolvareno {

namespace {

int MulDivRounded(int value, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int ScaleDesignLength(int designPixels, int dpi) { return MulDivRounded(designPixels, dpi, 96); }

ScaledPlace ScalePlace(const Placement& design, ClientSize designClient, int dpi) {
  ScaledPlace scaled;
  scaled.place = {ScaleDesignLength(design.left, dpi), ScaleDesignLength(design.top, dpi),
                  ScaleDesignLength(design.width, dpi), ScaleDesignLength(design.height, dpi), design.anchor};
  const Placement& p = scaled.place;
  scaled.rightGap = ScaleDesignLength(designClient.width, dpi) - (p.left + p.width);
  scaled.bottomGap = ScaleDesignLength(designClient.height, dpi) - (p.top + p.height);
  return scaled;
}

int FontHeightForPoints(int points, int dpi) { return -MulDivRounded(points, dpi, 72); }

}  // namespace kolvareno
