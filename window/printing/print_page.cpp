#include "window/printing/print_page.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace wiretools {

QByteArray RenderPage(const QImage& image, QSizeF paperMm, const QString& title) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // Qt writes both as PDF text strings, UTF-16 with a byte order mark.
  writer.setTitle(title);
  writer.setCreator(title);
  writer.setResolution(300);
  writer.setPageLayout(
      QPageLayout(QPageSize(paperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                  QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                  QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer)) {
    return {};
  }
  const QSize printedSize = image.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio);
  // Without this hint Qt's PDF engine stores a colour image as JPEG, which
  // smears the digits; with it the image goes in Flate-compressed, pixel for
  // pixel as taken. The scaling is the page's, done by the printer.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), printedSize), image);
  painter.end();
  buffer.close();
  return buffer.data();
}

}  // namespace wiretools
