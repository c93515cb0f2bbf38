#include "window/look/legible_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wiretools {

namespace {

// sRGB's transfer function undone: the channel's share of light.
double LinearChannel(int value) {
  const double encoded = value / 255.0;
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// As the screen gets it: 8 bits a channel.
QColor Drawn(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

// colour itself, or the one of its hue nearest in lightness that reaches
// least against background.
QColor NearestReaching(const QColor& colour, const QColor& background, double least) {
  const auto reaches = [&](const QColor& candidate) {
    return ContrastRatio(candidate, background) >= least;
  };
  if (reaches(colour)) {
    return colour;
  }
  const QColor hsl = colour.toHsl();
  // -1 for a grey, which stays a grey.
  const float hue = hsl.hslHueF();
  const float saturation = hsl.hslSaturationF();
  const int lightness = hsl.lightness();
  // On a tie, away from the background rather than across it.
  const int firstWay = RelativeLuminance(colour) >= RelativeLuminance(background) ? 1 : -1;
  for (int distance = 1; distance <= 255; ++distance) {
    for (const int way : {firstWay, -firstWay}) {
      const int candidateLightness = lightness + way * distance;
      if (candidateLightness < 0 || candidateLightness > 255) {
        continue;
      }
      const QColor candidate = Drawn(QColor::fromHslF(
          hue, saturation, static_cast<float>(candidateLightness) / 255.0F, hsl.alphaF()));
      if (reaches(candidate)) {
        return candidate;
      }
    }
  }
  // Not reached: lightness 255 is white and 0 black, and one of them reaches.
  return RelativeLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * LinearChannel(rgb.red()) + 0.7152 * LinearChannel(rgb.green()) +
         0.0722 * LinearChannel(rgb.blue());
}

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor LegibleTextColour(const QColor& text, const QColor& background) {
  return NearestReaching(text, background, kLeastTextContrast);
}

QColor VisibleBoundaryColour(const QColor& boundary, const QColor& background) {
  return NearestReaching(boundary, background, kLeastBoundaryContrast);
}

QPalette LegibleRoles(const QPalette& palette) {
  struct RolePair {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
  };
  static constexpr std::array<RolePair, 5> kPairs{{
      {QPalette::WindowText, QPalette::Window},
      {QPalette::Text, QPalette::Base},
      {QPalette::ButtonText, QPalette::Button},
      {QPalette::HighlightedText, QPalette::Highlight},
      {QPalette::ToolTipText, QPalette::ToolTipBase},
  }};
  // Disabled texts are left as the desktop dims them.
  QPalette roles;
  roles.setResolveMask(0);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (const RolePair& pair : kPairs) {
      const QColor text = palette.color(group, pair.text);
      const QColor legible = LegibleTextColour(text, palette.color(group, pair.background));
      if (legible != text) {
        roles.setColor(group, pair.text, legible);
      }
    }
  }
  return roles;
}

}  // namespace wiretools
