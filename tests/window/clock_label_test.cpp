// The clock label Lbt in the desktop's regional formats: the pattern letters
// Qt leaves unexpanded, the formats the clock falls back to, and what the real
// window shows for each locale at a fixed time, in the fonts it has set,
// clear of the skin-effect box and the brand logo.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <optional>

#include "tests/support/locale_data.h"
#include "tests/support/recording_desktop_services.h"
#include "window/clock_text.h"
#include "window/look/label_auto_size.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

// The desktop's clock stopped at one time in one locale.
class FixedClockServices : public RecordingDesktopServices {
 public:
  QString TimeOfDayText() override { return LongTimeText(locale, time); }
  std::optional<ClockReading> ReadClock() override { return ClockReading{locale, time}; }

  QLocale locale = QLocale::c();
  QTime time;
};

// The text with the locale's AM/PM words and the pattern's quoted literals
// taken out: what is left of Latin letters there came from the pattern.
QString StrayLetters(const QLocale& locale, const QString& text) {
  QStringList words{locale.amText(), locale.pmText()};
  const QString pattern = locale.timeFormat(QLocale::LongFormat);
  for (qsizetype open = pattern.indexOf(u'\''); open >= 0;) {
    const qsizetype close = pattern.indexOf(u'\'', open + 1);
    if (close < 0) {
      break;
    }
    words.append(pattern.mid(open + 1, close - open - 1));
    open = pattern.indexOf(u'\'', close + 1);
  }
  // Longest first, so that a short word does not break up a longer one.
  std::sort(words.begin(), words.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QString rest = text;
  for (const QString& word : words) {
    if (!word.isEmpty()) {
      rest.remove(word, Qt::CaseInsensitive);  // AP writes the words in capitals
    }
  }
  QString letters;
  for (const QChar c : rest) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
      letters += c;
    }
  }
  return letters;
}

// Whether some installed face has glyphs for all of chars: Qt's fallback
// then finds one of them for the clock.
bool InstalledFaceDraws(const QString& chars) {
  const QStringList families = QFontDatabase::families(QFontDatabase::Arabic);
  return std::any_of(families.begin(), families.end(), [&chars](const QString& family) {
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    return std::all_of(chars.begin(), chars.end(),
                       [&metrics](QChar c) { return metrics.inFont(c); });
  });
}

}  // namespace

class ClockLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void qtTimePattern_data();
  void qtTimePattern();
  void clockFormats_data();
  void clockFormats();
  void noLocaleShowsAPatternLetter();
  void captionPerLocale_data();
  void captionPerLocale();
};

void ClockLabelTest::qtTimePattern_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QString>("expected");
  QTest::newRow("zh_TW day period B") << "Bh:mm:ss"
                                      << "APh:mm:ss";
  QTest::newRow("long day period BBBB") << "h:mm:ss BBBB"
                                        << "h:mm:ss AP";
  QTest::newRow("am/pm/noon b") << "h:mm:ss b"
                                << "h:mm:ss AP";
  QTest::newRow("hour 1-24 k") << "k:mm:ss"
                               << "H:mm:ss";
  QTest::newRow("hour 01-24 kk") << "kk:mm:ss"
                                 << "HH:mm:ss";
  QTest::newRow("hour 0-11 K") << "K:mm:ss a"
                               << "h:mm:ss a";
  QTest::newRow("Qt's own letters stay") << "hh:mm:ss.zzz ap t"
                                         << "hh:mm:ss.zzz ap t";
  QTest::newRow("zone of another notation") << "HH:mm:ss v"
                                            << "HH:mm:ss";
  QTest::newRow("zone first, bracketed") << "(VVVV) HH:mm:ss"
                                         << "HH:mm:ss";
  QTest::newRow("date and era letters") << "G HH:mm:ss E"
                                        << "HH:mm:ss";
  QTest::newRow("P without its A") << "HH:mm:ss P"
                                   << "HH:mm:ss";
  QTest::newRow("quoted letters are text") << "H 'Bk' mm"
                                           << "H 'Bk' mm";
  QTest::newRow("other scripts are text") << "H時mm分ss秒"
                                          << "H時mm分ss秒";
}

void ClockLabelTest::qtTimePattern() {
  QFETCH(QString, pattern);
  QFETCH(QString, expected);
  QCOMPARE(QtTimePattern(pattern), expected);
}

// The locale data decides the patterns, and Qt 6.8's (Debian 13) differs from
// Qt 6.4's (Debian 12): "Ap" for the locale's own AM/PM case, and a narrow
// no-break space before it. A row whose patterns depend on the release names
// both; the 24-hour patterns derived from them are the same on both.
namespace {
QStringList Cldr(const QStringList& qt64, const QStringList& qt68) {
  return ByLocaleData(qt64, qt68);
}
}  // namespace

void ClockLabelTest::clockFormats_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QStringList>("patterns");  // the C locale's "HH:mm:ss" last
  QTest::newRow("C") << "C" << QStringList{"HH:mm:ss"};
  QTest::newRow("de_DE") << "de_DE" << QStringList{"HH:mm:ss", "HH:mm:ss"};
  QTest::newRow("zh_TW") << "zh_TW"
                         << Cldr({"APh:mm:ss", "H:mm:ss", "HH:mm:ss"},
                                 {"Aph:mm:ss", "H:mm:ss", "HH:mm:ss"});
  QTest::newRow("en_US") << "en_US"
                         << Cldr({"h:mm:ss AP", "H:mm:ss", "HH:mm:ss"},
                                 {"h:mm:ss\u202FAp", "H:mm:ss", "HH:mm:ss"});
  QTest::newRow("ko_KR") << "ko_KR"
                         << Cldr({"AP h시 m분 s초", "H시 m분 s초", "HH:mm:ss"},
                                 {"Ap h시 m분 s초", "H시 m분 s초", "HH:mm:ss"});
  QTest::newRow("ar_EG") << "ar_EG"
                         << Cldr({"h:mm:ss AP", "H:mm:ss", "HH:mm:ss"},
                                 {"h:mm:ss Ap", "H:mm:ss", "HH:mm:ss"});
  QTest::newRow("gu_IN two-digit 12 hours")
      << "gu_IN"
      << Cldr({"hh:mm:ss AP", "HH:mm:ss", "HH:mm:ss"}, {"hh:mm:ss Ap", "HH:mm:ss", "HH:mm:ss"});
  QTest::newRow("sq_AL comma before the zone")
      << "sq_AL"
      << Cldr({"h:mm:ss AP", "H:mm:ss", "HH:mm:ss"},
              {"h:mm:ss\u202FAp", "H:mm:ss", "HH:mm:ss"});
  QTest::newRow("bg_BG quoted suffix") << "bg_BG" << QStringList{"H:mm:ss 'ч'.", "HH:mm:ss"};
}

void ClockLabelTest::clockFormats() {
  QFETCH(QString, locale);
  QFETCH(QStringList, patterns);
  QStringList got;
  QStringList gotLocales;
  for (const ClockFormat& format : ClockFormats(QLocale(locale))) {
    got.append(format.pattern);
    gotLocales.append(format.locale.name());
  }
  QCOMPARE(got, patterns);
  // The last is the C locale's, whatever digits the locale writes.
  QCOMPARE(gotLocales.back(), QStringLiteral("C"));
  gotLocales.removeLast();
  for (const QString& name : gotLocales) {
    QCOMPARE(name, QLocale(locale).name());
  }
}

// Every locale Qt knows, morning and afternoon, in every format the clock
// may use: no letter of the pattern shows through.
void ClockLabelTest::noLocaleShowsAPatternLetter() {
  const QList<QLocale> locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  QVERIFY(locales.size() > 300);
  for (const QLocale& locale : locales) {
    for (const QTime time : {QTime(7, 11, 50), QTime(19, 11, 47)}) {
      for (const ClockFormat& format : ClockFormats(locale)) {
        const QString text = format.Text(time);
        QVERIFY2(StrayLetters(format.locale, text).isEmpty(),
                 qPrintable(locale.name() + u' ' + format.pattern + u' ' + text));
      }
    }
  }
}

void ClockLabelTest::captionPerLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QTime>("time");
  QTest::addColumn<bool>("fallbackFonts");  // false: the label's face alone
  QTest::addColumn<QString>("expected");
  // Where the long format fits at any time of day it stays; the 12-hour
  // formats of 24 points with AM/PM words do not, and show the locale's
  // 24-hour form in its own digits; where that is too large as well, the
  // clock writes "HH:mm:ss".
  const QTime morning(7, 11, 50);
  const QTime evening(19, 11, 47);
  QTest::newRow("C") << "C" << morning << true << "现在是：07:11:50";
  QTest::newRow("zh_CN") << "zh_CN" << evening << true << "现在是：19:11:47";
  QTest::newRow("zh_TW morning, no B") << "zh_TW" << morning << true << "现在是：7:11:50";
  QTest::newRow("zh_TW evening") << "zh_TW" << evening << true << "现在是：19:11:47";
  QTest::newRow("zh_HK morning, last digit shown")
      << "zh_HK" << morning << true << "现在是：7:11:50";
  QTest::newRow("zh_HK evening") << "zh_HK" << evening << true << "现在是：19:11:47";
  QTest::newRow("en_US morning, no AM") << "en_US" << morning << true << "现在是：7:11:50";
  QTest::newRow("en_US evening, 24 hours") << "en_US" << evening << true << "现在是：19:11:47";
  QTest::newRow("en_US midnight") << "en_US" << QTime(0, 0, 1) << true << "现在是：0:00:01";
  QTest::newRow("en_GB") << "en_GB" << morning << true << "现在是：07:11:50";
  QTest::newRow("de_DE") << "de_DE" << evening << true << "现在是：19:11:47";
  QTest::newRow("ja_JP, too wide with 時分秒") << "ja_JP" << morning << true << "现在是：07:11:50";
  QTest::newRow("ko_KR, too wide with 시분초") << "ko_KR" << evening << true << "现在是：19:11:47";
  // Digits of other scripts where an installed face draws them (with the
  // Noto fonts, say), else the Latin "HH:mm:ss".
  const bool arabicDigits = InstalledFaceDraws(QStringLiteral("٠١٢٣٤٥٦٧٨٩"));
  const bool persianDigits = InstalledFaceDraws(QStringLiteral("۰۱۲۳۴۵۶۷۸۹"));
  QTest::newRow("ar_EG morning, Arabic-Indic digits")
      << "ar_EG" << morning << true << (arabicDigits ? "现在是：٧:١١:٥٠" : "现在是：07:11:50");
  QTest::newRow("ar_EG evening") << "ar_EG" << evening << true
                                 << (arabicDigits ? "现在是：١٩:١١:٤٧" : "现在是：19:11:47");
  QTest::newRow("ar_EG, no face for its digits")
      << "ar_EG" << evening << false << "现在是：19:11:47";
  QTest::newRow("fa_IR, zone in parentheses")
      << "fa_IR" << evening << true << (persianDigits ? "现在是：۱۹:۱۱:۴۷" : "现在是：19:11:47");
  QTest::newRow("my_MM, digits too tall") << "my_MM" << morning << true << "现在是：07:11:50";
}

void ClockLabelTest::captionPerLocale() {
  QFETCH(QString, locale);
  QFETCH(QTime, time);
  QFETCH(bool, fallbackFonts);
  QFETCH(QString, expected);

  FixedClockServices services;
  services.locale = QLocale(locale);
  services.time = time;
  MainWindow window(services);
  auto* clock = window.findChild<QLabel*>(QStringLiteral("Lbt"));
  QVERIFY(clock != nullptr);
  if (!fallbackFonts) {
    QFont font = clock->font();
    font.setStyleStrategy(QFont::NoFontMerging);
    clock->setFont(font);
  }
  window.Model().Tim1Timer();
  QCOMPARE(clock->text(), expected);

  // Sized to its whole text in the font the tick set, and clear of the
  // skin-effect box on its right and the brand logo below.
  QCOMPARE(clock->font().pointSizeF(), 24.0);
  QCOMPARE(clock->size(), AutoSize(*clock));
  QVERIFY(clock->width() >= clock->sizeHint().width());
  QVERIFY(clock->width() >= clock->fontMetrics().horizontalAdvance(clock->text()));
  const auto* box = window.findChild<QGroupBox*>(QStringLiteral("Frame4"));
  const auto* logo = window.findChild<QLabel*>(QStringLiteral("Label5_1"));
  QVERIFY(box != nullptr && logo != nullptr);
  QVERIFY2(clock->geometry().right() < box->x(),
           qPrintable(QStringLiteral("clock ends at %1, the box starts at %2")
                          .arg(clock->geometry().right())
                          .arg(box->x())));
  QVERIFY2(clock->geometry().bottom() < logo->y(),
           qPrintable(QStringLiteral("clock ends at %1, the logo starts at %2")
                          .arg(clock->geometry().bottom())
                          .arg(logo->y())));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::ClockLabelTest)
#include "clock_label_test.moc"
