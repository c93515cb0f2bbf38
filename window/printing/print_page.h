// The one page of a print job: the window's image on the destination's paper.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace wiretools {

// The same margin on every side, wider than any printer's unprintable border,
// so that no printer clips the image.
inline constexpr double kPageMarginMm = 10.0;

// A PDF of one page of paperMm: the image at the top-left corner of the area
// inside the margins, as large as its aspect ratio allows, stored without
// loss at its own pixels. Empty when the page could not be painted.
QByteArray RenderPage(const QImage& image, QSizeF paperMm, const QString& title);

}  // namespace wiretools
