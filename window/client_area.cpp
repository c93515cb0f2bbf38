#include "window/client_area.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPen>
#include <QRegion>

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

// A box fills its whole rectangle, which covers the line's end, and its
// style draws the frame on top. At a fractional scale the fill reaches a
// device pixel past the frame (Qt 6.8 draws the frame on whole device
// pixels inside the box's edge), and the line would stop short of the frame
// there. So each box draws the lines again in its outermost pixel, after its
// fill and before its frame.
bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QGroupBox*>(watched);
  if (event->type() == QEvent::Paint && box != nullptr && box->parentWidget() == this) {
    const QRect edge = box->rect();
    QPainter painter(box);
    painter.setClipRegion(QRegion(edge) - QRegion(edge.adjusted(1, 1, -1, -1)));
    painter.translate(-box->pos());
    painter.setPen(QPen(LineColour(), LineWidth(), Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(lines_);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace wiretools
