#include "window/client_area.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "window/layout_tables.h"

namespace wiretools {

QColor ClientArea::LineColour() const {
  // Qt has no caption-bar role; the active selection colour is the one a
  // desktop scheme pairs with it (Highlight is the active caption on Windows'
  // classic scheme and the accent colour on current desktops).
  return palette().color(QPalette::Active, QPalette::Highlight);
}

int ClientArea::LineWidth() const {
  // Part of the layout, which follows the logical resolution like the end
  // points do (Qt's device pixel ratio scales both alike on top).
  return std::max(1, static_cast<int>(std::lround(kLineWidthPixels * logicalDpiY() / 96.0)));
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(LineColour(), LineWidth(), Qt::SolidLine, Qt::RoundCap));
  painter.drawLines(lines_);
}

}  // namespace wiretools
