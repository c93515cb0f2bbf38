// The time of day as the clock label Lbt shows it: the desktop's long-time
// format where it can be drawn and fits beside the skin-effect box, else a
// shorter form of the same time.
#pragma once

#include <QLocale>
#include <QSize>
#include <QString>
#include <QTime>

#include <cstddef>
#include <vector>

class QLabel;

namespace wiretools {

// The time pattern without its time-zone field (t, tt, ...), and without the
// brackets and blanks that only framed it; quoted literal text is kept.
QString TimePatternWithoutZone(const QString& pattern);

// The pattern in the letters Qt's formatter expands. Qt passes any other
// letter through as text, and its locale data still holds some from the
// regional formats: the day period B or b becomes the locale's AM/PM text
// (AP), the hours k (1-24) and K (0-11) become H and h, and every other
// letter (zones in other notations, dates, eras) is dropped.
QString QtTimePattern(const QString& pattern);

// The time in the locale's long time format, without the time zone.
QString LongTimeText(const QLocale& locale, QTime time);

// The desktop's regional settings and a time of day, as the clock reads them.
struct ClockReading {
  QLocale locale;
  QTime time;
};

// One way of writing the time: a pattern of Qt's formatter, in a locale's
// digits and AM/PM texts.
struct ClockFormat {
  QLocale locale;
  QString pattern;

  QString Text(QTime time) const { return locale.toString(time, pattern); }
};

// The formats the clock may use for a locale, in the order it tries them,
// without repeats:
//   1. the locale's long time format (as LongTimeText);
//   2. the same without its morning/afternoon word, in 24 hours, in the
//      locale's digits and separators ("h:mm:ss AP" gives "H:mm:ss");
//   3. "HH:mm:ss" in Latin digits, which every font draws in little room.
std::vector<ClockFormat> ClockFormats(const QLocale& locale);

// The room of the clock label from its top-left corner: to the controls the
// layout tables place on its right and below it, the skin-effect box and the
// brand's line (ClockNeighboursInTables), or else its parent's edges.
QSize ClockRoom(const QLabel& clock);

// Writes the clock's caption: the given caption ends with the time in the
// locale's long format; the clock shows it in the first of ClockFormats with
// which the label, sized to its text, fits in its room at every time of day,
// and whose glyphs the label's font (with Qt's fallback fonts) all has. So the
// clock keeps one format all day rather than switching at noon or at 10
// o'clock. Where none fits, the last is used. The choice is kept while the
// locale, the text before the time, the font and the room stay the same.
class ClockCaptions {
 public:
  void Show(QLabel& clock, const QString& caption, const ClockReading& reading);

 private:
  QString key_;
  std::vector<ClockFormat> formats_;
  std::size_t chosen_ = 0;
};

}  // namespace wiretools
