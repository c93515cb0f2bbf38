#include "window/look/label_auto_size.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wiretools {

namespace {

// The right and bottom edges, in device pixels, of the ink of the label's
// text drawn from the top-left corner in its font at its device pixel ratio.
QSize InkExtent(const QLabel& label, QSize lineBox) {
  const qreal ratio = label.devicePixelRatioF();
  // Room for glyphs that reach well past the line box.
  const QSize logical = lineBox * 2 + QSize(8, 8);
  QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_Grayscale8);
  image.setDevicePixelRatio(ratio);
  // Points become pixels at the label's logical resolution, as on the screen.
  image.setDotsPerMeterX(static_cast<int>(std::lround(label.logicalDpiX() / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(label.logicalDpiY() / 0.0254)));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), logical),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.text());
  }
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      // Anti-aliased edges too: a cut through them shows as a hard edge.
      if (line[x] < 240) {
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
    }
  }
  return {right, bottom};
}

}  // namespace

QSize AutoSize(const QLabel& label) {
  // The line box of the text, which Qt measures in the font's logical
  // metrics. At a scale factor such as 1.25 or 1.5 the glyphs are drawn at a
  // size whose rounding differs, and some (full-width brackets in the Song
  // substitute) then reach a pixel or two below it, where the label would
  // cut them off: the label grows to their ink.
  // At a ratio of 1 the metrics are those of the glyphs as drawn.
  const QSize lineBox = label.sizeHint();
  const qreal ratio = label.devicePixelRatioF();
  if (label.text().isEmpty() || ratio == 1.0) {
    return lineBox;
  }
  const QMargins margins = label.contentsMargins();
  const QSize ink = InkExtent(label, lineBox);
  const int inkWidth = static_cast<int>(std::ceil(ink.width() / ratio));
  const int inkHeight = static_cast<int>(std::ceil(ink.height() / ratio));
  return {std::max(lineBox.width(), inkWidth + margins.left() + margins.right()),
          std::max(lineBox.height(), inkHeight + margins.top() + margins.bottom())};
}

void AutoSizeLabel(QLabel& label) {
  label.resize(AutoSize(label));
}

}  // namespace wiretools
