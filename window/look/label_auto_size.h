// Auto-size for labels: exactly as large as the caption on one line in its
// font, and as large as the ink of its glyphs where they reach past that.
#pragma once

#include <QSize>

class QLabel;

namespace wiretools {

// The size the label takes for its current text and font.
QSize AutoSize(const QLabel& label);

// Resizes the label to AutoSize, from the same top-left corner.
void AutoSizeLabel(QLabel& label);

}  // namespace wiretools
