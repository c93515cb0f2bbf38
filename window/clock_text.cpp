#include "window/clock_text.h"

#include <QGlyphRun>
#include <QLabel>
#include <QLocale>
#include <QTextLayout>
#include <QTime>

#include <string_view>

#include "window/layout_tables.h"
#include "window/look/label_auto_size.h"

namespace wiretools {

namespace {

// One character of a date-time pattern; quoted ones are literal text.
struct PatternChar {
  QChar ch;
  bool quoted;
};

using PatternChars = std::vector<PatternChar>;

PatternChars ParsePattern(const QString& pattern) {
  PatternChars chars;
  const qsizetype n = pattern.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    if (c != u'\'') {
      chars.push_back({c, false});
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == u'\'') {  // '' outside quotes: one apostrophe
      chars.push_back({c, true});
      i += 2;
      continue;
    }
    ++i;
    while (i < n) {
      if (pattern[i] == u'\'') {
        if (i + 1 < n && pattern[i + 1] == u'\'') {
          chars.push_back({pattern[i], true});
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      chars.push_back({pattern[i], true});
      ++i;
    }
  }
  return chars;
}

QString WritePattern(const PatternChars& chars) {
  QString pattern;
  bool inQuotes = false;
  for (const PatternChar& pc : chars) {
    // An apostrophe is written '' both inside and outside quotes, so it never
    // opens or closes a quoted run (a closing quote before '' would read as
    // an escaped apostrophe).
    if (pc.ch == u'\'') {
      pattern += u"''";
      continue;
    }
    if (pc.quoted != inQuotes) {
      pattern += u'\'';
      inQuotes = pc.quoted;
    }
    pattern += pc.ch;
  }
  if (inQuotes) {
    pattern += u'\'';
  }
  return pattern;
}

bool Is(const PatternChar& pc, char16_t ch) {
  return !pc.quoted && pc.ch == ch;
}

bool IsBlank(const PatternChar& pc) {
  return !pc.quoted && pc.ch.isSpace();
}

// What is left at either end once a field has gone: blanks and the comma
// that set the field apart ("h:mm:ss AP, t").
bool IsLooseSeparator(const PatternChar& pc) {
  return IsBlank(pc) || Is(pc, u',');
}

bool IsOpening(const PatternChar& pc) {
  return Is(pc, u'(') || Is(pc, u'[');
}

bool Closes(const PatternChar& opening, const PatternChar& pc) {
  return (opening.ch == u'(' && Is(pc, u')')) || (opening.ch == u'[' && Is(pc, u']'));
}

bool IsAsciiLetter(const PatternChar& pc) {
  return !pc.quoted && ((pc.ch >= u'a' && pc.ch <= u'z') || (pc.ch >= u'A' && pc.ch <= u'Z'));
}

bool IsDayPeriodStart(const PatternChar& pc) {
  return Is(pc, u'A') || Is(pc, u'a');
}

bool IsDayPeriodEnd(const PatternChar& pc) {
  return Is(pc, u'P') || Is(pc, u'p');
}

// After a field has been taken out: brackets left empty go, blanks collapse
// to one, and no blank or comma is left at either end.
PatternChars Tidy(const PatternChars& chars) {
  PatternChars unbracketed;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (IsOpening(chars[i])) {
      std::size_t j = i + 1;
      while (j < chars.size() && IsBlank(chars[j])) {
        ++j;
      }
      if (j < chars.size() && Closes(chars[i], chars[j])) {
        i = j;
        continue;
      }
    }
    unbracketed.push_back(chars[i]);
  }
  PatternChars result;
  for (const PatternChar& pc : unbracketed) {
    if (IsBlank(pc) && (result.empty() || IsBlank(result.back()))) {
      continue;
    }
    result.push_back(pc);
  }
  while (!result.empty() && IsLooseSeparator(result.back())) {
    result.pop_back();
  }
  std::size_t first = 0;
  while (first < result.size() && IsLooseSeparator(result[first])) {
    ++first;
  }
  result.erase(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(first));
  return result;
}

PatternChars WithoutDayPeriod24Hours(const PatternChars& chars) {
  PatternChars result;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (IsDayPeriodStart(chars[i])) {
      if (i + 1 < chars.size() && IsDayPeriodEnd(chars[i + 1])) {
        ++i;
      }
      continue;
    }
    PatternChar pc = chars[i];
    if (Is(pc, u'h')) {
      pc.ch = u'H';
    }
    result.push_back(pc);
  }
  return Tidy(result);
}

// True when every glyph of text, drawn in font with Qt's font merging,
// exists: no missing-glyph boxes.
bool FontDraws(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  for (const QGlyphRun& run : runs) {
    for (const quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) {  // the missing-glyph box of every font
        return false;
      }
    }
  }
  return true;
}

}  // namespace

QString TimePatternWithoutZone(const QString& pattern) {
  PatternChars chars;
  for (const PatternChar& pc : ParsePattern(pattern)) {
    if (!Is(pc, u't')) {
      chars.push_back(pc);
    }
  }
  return WritePattern(Tidy(chars));
}

QString QtTimePattern(const QString& pattern) {
  const PatternChars chars = ParsePattern(pattern);
  PatternChars result;
  bool removed = false;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const PatternChar& pc = chars[i];
    if (!IsAsciiLetter(pc)) {
      result.push_back(pc);
      continue;
    }
    // A run of the same letter is one field.
    std::size_t end = i + 1;
    while (end < chars.size() && Is(chars[end], pc.ch.unicode())) {
      ++end;
    }
    const std::size_t length = end - i;
    const auto repeat = [&result, length](char16_t letter, std::size_t most) {
      for (std::size_t k = 0; k < length && k < most; ++k) {
        result.push_back({QChar(letter), false});
      }
    };
    const char16_t letter = pc.ch.unicode();
    switch (letter) {
      case u'h':
      case u'H':
      case u'm':
      case u's':
        repeat(letter, 2);
        break;
      case u'z':  // milliseconds
        repeat(letter, 3);
        break;
      case u't':  // the zone
        repeat(letter, 4);
        break;
      case u'A':
      case u'a':
        result.push_back(pc);
        if (end < chars.size() && IsDayPeriodEnd(chars[end])) {
          result.push_back(chars[end]);
          ++end;
        }
        break;
      case u'B':
      case u'b':
        result.push_back({QChar(u'A'), false});
        result.push_back({QChar(u'P'), false});
        break;
      case u'k':
        repeat(u'H', 2);
        break;
      case u'K':
        repeat(u'h', 2);
        break;
      default:
        // Zone letters of other notations (v, V, O, X, x, Z), date and era
        // letters, a P without its A: nothing Qt writes for a time of day.
        removed = true;
        break;
    }
    i = end - 1;
  }
  return WritePattern(removed ? Tidy(result) : result);
}

QString LongTimeText(const QLocale& locale, QTime time) {
  return locale.toString(
      time, QtTimePattern(TimePatternWithoutZone(locale.timeFormat(QLocale::LongFormat))));
}

std::vector<ClockFormat> ClockFormats(const QLocale& locale) {
  const QString longPattern =
      QtTimePattern(TimePatternWithoutZone(locale.timeFormat(QLocale::LongFormat)));
  std::vector<ClockFormat> formats{{locale, longPattern}};
  const auto add = [&formats](const ClockFormat& format) {
    for (const ClockFormat& known : formats) {
      if (known.locale == format.locale && known.pattern == format.pattern) {
        return;
      }
    }
    formats.push_back(format);
  };
  add({locale, WritePattern(WithoutDayPeriod24Hours(ParsePattern(longPattern)))});
  add({QLocale::c(), QStringLiteral("HH:mm:ss")});
  return formats;
}

QSize ClockRoom(const QLabel& clock) {
  const QWidget* parent = clock.parentWidget();
  if (parent == nullptr) {
    return clock.size();
  }
  static const ClockNeighbours kNeighbours = ClockNeighboursInTables();
  const auto named = [parent](std::string_view name) -> const QWidget* {
    if (name.empty()) {
      return nullptr;
    }
    return parent->findChild<QWidget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
        Qt::FindDirectChildrenOnly);
  };
  const QWidget* toTheRight = named(kNeighbours.right);
  const QWidget* below = named(kNeighbours.below);
  const int right = toTheRight != nullptr ? toTheRight->x() : parent->width();
  const int bottom = below != nullptr ? below->y() : parent->height();
  return {right - clock.x(), bottom - clock.y()};
}

namespace {

// Times whose texts are as wide as any: every hour (one and two digits, AM
// and PM) with minutes and seconds that take every digit.
std::vector<QTime> WidestTimeCandidates() {
  std::vector<QTime> times;
  for (int hour = 0; hour < 24; ++hour) {
    for (const int minute : {0, 11, 22, 33, 44, 55, 56, 57, 58, 59}) {
      times.emplace_back(hour, minute, minute);
    }
  }
  return times;
}

bool FitsAllDay(QLabel& clock, const QString& head, const ClockFormat& format, QSize room) {
  static const std::vector<QTime> kTimes = WidestTimeCandidates();
  const auto fits = [room](QSize size) {
    return size.width() <= room.width() && size.height() <= room.height();
  };
  QString widest;
  int widestWidth = -1;
  QString everyText;
  for (const QTime time : kTimes) {
    const QString text = format.Text(time);
    everyText += text;
    clock.setText(head + text);
    const QSize lineBox = clock.sizeHint();
    if (!fits(lineBox)) {
      return false;
    }
    if (lineBox.width() > widestWidth) {
      widestWidth = lineBox.width();
      widest = text;
    }
  }
  // The ink of the glyphs reaches past their line box by a pixel or two at
  // most: the widest text tells whether that still fits.
  clock.setText(head + widest);
  return fits(AutoSize(clock)) && FontDraws(clock.font(), everyText);
}

}  // namespace

void ClockCaptions::Show(QLabel& clock, const QString& caption, const ClockReading& reading) {
  const QString longText = LongTimeText(reading.locale, reading.time);
  if (!caption.endsWith(longText)) {
    clock.setText(caption);
    return;
  }
  const QString head = caption.chopped(longText.size());
  const QSize room = ClockRoom(clock);
  const QString key = reading.locale.name() + u'\n' + head + u'\n' + clock.font().toString() +
                      u'\n' + QString::number(room.width()) + u'x' + QString::number(room.height());
  if (key != key_) {
    key_ = key;
    formats_ = ClockFormats(reading.locale);
    chosen_ = formats_.size() - 1;
    for (std::size_t i = 0; i + 1 < formats_.size(); ++i) {
      if (FitsAllDay(clock, head, formats_[i], room)) {
        chosen_ = i;
        break;
      }
    }
  }
  clock.setText(head + formats_[chosen_].Text(reading.time));
}

}  // namespace wiretools
