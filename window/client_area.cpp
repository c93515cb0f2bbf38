#include "window/client_area.h"

#include <QPainter>
#include <QPen>

#include "window/layout_tables.h"

namespace wiretools {

QColor ClientArea::LineColour() const {
  // Qt has no caption-bar role; the active selection colour is the one a
  // desktop scheme pairs with it (Highlight is the active caption on Windows'
  // classic scheme and the accent colour on current desktops).
  return palette().color(QPalette::Active, QPalette::Highlight);
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(LineColour(), kLineWidthPixels, Qt::SolidLine, Qt::RoundCap));
  painter.drawLines(lines_);
}

}  // namespace wiretools
