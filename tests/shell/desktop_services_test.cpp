// The Qt desktop services on their own: the time text and the message box as
// the user gets it (printing has its own test).
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include "tests/support/locale_data.h"
#include "window/qt_desktop_services.h"

namespace wiretools {

// Checks the desktop services from the inside out: first the pattern rewriting, then the text for
// a given locale and time, then the service call, which takes neither. Qt Test runs a slot once
// for each row its _data partner adds, and the slot fetches the row's columns by name. The message
// box check arms its inspection and a guard timer before the blocking call, because the box can be
// examined only while that call is still running.
class DesktopServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void timePatternWithoutZone_data();
  void timePatternWithoutZone();
  void longTimeText_data();
  void longTimeText();
  void timeOfDayFollowsTheDesktopRegion();
  void messageBox_data();
  void messageBox();
};

void DesktopServicesTest::timePatternWithoutZone_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QString>("expected");
  QTest::newRow("zone last") << "h:mm:ss AP t"
                             << "h:mm:ss AP";
  QTest::newRow("zone first") << "t HH:mm:ss"
                              << "HH:mm:ss";
  QTest::newRow("zone in brackets") << "Bh:mm:ss [t]"
                                    << "Bh:mm:ss";
  QTest::newRow("zone in parentheses") << "H:mm:ss (t)"
                                       << "H:mm:ss";
  QTest::newRow("long zone field") << "HH:mm:ss tttt"
                                   << "HH:mm:ss";
  // Just the unquoted t and the space before it go; the quoted letter and the full stop after it
  // are literal text and stay.
  QTest::newRow("quoted literal kept") << "H:mm:ss 'ч'. t"
                                       << "H:mm:ss 'ч'.";
  // The t inside the quotes is text, not a zone field, so a plain search for the letter would
  // damage the pattern.
  QTest::newRow("quoted t kept") << "HH 'at' mm t"
                                 << "HH 'at' mm";
  QTest::newRow("escaped apostrophe in quotes") << "h 'o''clock' AP t"
                                                << "h 'o''clock' AP";
  // The two apostrophes open and close nothing, so the t that follows counts as unquoted and is
  // removed.
  QTest::newRow("apostrophe outside quotes") << "h''mm t"
                                             << "h''mm";
  // Brackets go only when they enclose the zone, as in the row "zone in brackets".
  QTest::newRow("brackets around time kept") << "[HH:mm:ss] t"
                                             << "[HH:mm:ss]";
  QTest::newRow("no zone") << "HH:mm:ss"
                           << "HH:mm:ss";
}

void DesktopServicesTest::timePatternWithoutZone() {
  QFETCH(QString, pattern);
  QFETCH(QString, expected);
  QCOMPARE(TimePatternWithoutZone(pattern), expected);
}

void DesktopServicesTest::longTimeText_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QTime>("time");
  QTest::addColumn<QString>("expected");
  // en_US: the space before AM/PM is the release's locale data's.
  QTest::newRow("en_US afternoon") << "en_US" << QTime(14, 5, 9) << "2:05:09" + AmPmSpace() + "PM";
  QTest::newRow("en_US morning") << "en_US" << QTime(9, 30, 0) << "9:30:00" + AmPmSpace() + "AM";
  // Hour 0 reads as 12 on a twelve-hour clock, so one second past midnight is 12:00:01 AM.
  QTest::newRow("en_US midnight") << "en_US" << QTime(0, 0, 1) << "12:00:01" + AmPmSpace() + "AM";
  QTest::newRow("de_DE") << "de_DE" << QTime(14, 5, 9) << "14:05:09";
  QTest::newRow("zh_CN afternoon") << "zh_CN" << QTime(14, 5, 9) << "14:05:09";
  QTest::newRow("zh_CN morning") << "zh_CN" << QTime(7, 0, 59) << "07:00:59";
  QTest::newRow("ko_KR marker first") << "ko_KR" << QTime(14, 5, 9) << "오후 2시 5분 9초";
  QTest::newRow("ja_JP") << "ja_JP" << QTime(14, 5, 9) << "14時05分09秒";
  QTest::newRow("bg_BG literal suffix") << "bg_BG" << QTime(14, 5, 9) << "14:05:09 ч.";
  QTest::newRow("fa_IR zone in parentheses") << "fa_IR" << QTime(14, 5, 9) << "۱۴:۰۵:۰۹";
  QTest::newRow("C") << "C" << QTime(23, 59, 59) << "23:59:59";
}

void DesktopServicesTest::longTimeText() {
  QFETCH(QString, locale);
  QFETCH(QTime, time);
  QFETCH(QString, expected);
  QCOMPARE(LongTimeText(QLocale(locale), time), expected);
}

// CTest runs this with LC_TIME=en_US.UTF-8.
void DesktopServicesTest::timeOfDayFollowsTheDesktopRegion() {
  // LC_ALL overrides LC_TIME, so with it set the region could differ from the one the pattern
  // below expects.
  if (qEnvironmentVariable("LC_TIME") != u"en_US.UTF-8" ||
      !qEnvironmentVariable("LC_ALL").isEmpty()) {
    QSKIP("needs LC_TIME=en_US.UTF-8 and no LC_ALL");
  }
  const QString text = QtDesktopServices().TimeOfDayText();
  // The time is not known beforehand, so the shape is matched: 2:05:09 with PM passes, 14:05:09
  // fails on its hour, and the end anchor rejects a trailing zone.
  static const QRegularExpression kUsLongTime(
      QStringLiteral("^(1[0-2]|[1-9]):[0-5]\\d:[0-5]\\d") + AmPmSpace() + QStringLiteral("[AP]M$"));
  QVERIFY2(kUsLongTime.match(text).hasMatch(), qPrintable(text));
}

void DesktopServicesTest::messageBox_data() {
  QTest::addColumn<QString>("prompt");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("closingKey");  // 0: the OK button is clicked
  QTest::newRow("paragraphs, OK") << QStringLiteral("第一段\n\r\n\r第二段")
                                  << QStringLiteral("导线换算程序") << 0;
  QTest::newRow("farewell, Enter") << QStringLiteral("祝您工作更轻松！谢谢您的使用！再见！")
                                   << QStringLiteral("导线换算程序") << int{Qt::Key_Return};
  // The tags and the entity must reach the user as typed, which is why the inspection also
  // requires the plain text format.
  QTest::newRow("markup stays text, Escape")
      << QStringLiteral("<b>1 < 2</b> &amp;") << QStringLiteral("caption") << int{Qt::Key_Escape};
}

void DesktopServicesTest::messageBox() {
  QFETCH(QString, prompt);
  QFETCH(QString, caption);
  QFETCH(int, closingKey);

  QWidget owner;
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));

  bool inspected = false;
  // The zero timer fires once an event loop runs, here the box's own, so it must be queued before
  // ShowMessageBox. Capturing locals by reference works because that call blocks until the box
  // closes.
  QTimer::singleShot(0, this, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    // A failed check returns from the lambda alone, so this flag tells the outer function that the
    // box was found.
    inspected = true;
    QCOMPARE(box->parentWidget(), &owner);
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->text(), prompt);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
    QVERIFY(box->buttons().front()->icon().isNull());
    QVERIFY(box->informativeText().isEmpty());
    QVERIFY(box->detailedText().isEmpty());
    // The label the user reads holds the prompt itself.
    bool labelFound = false;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      labelFound = labelFound || label->text() == prompt;
    }
    QVERIFY(labelFound);
    if (closingKey == 0) {
      QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    } else {
      QTest::keyClick(box, static_cast<Qt::Key>(closingKey));
    }
  });
  // Closes the box should the checks above stop short of it.
  QTimer guard;
  guard.setInterval(2000);
  connect(&guard, &QTimer::timeout, this, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
    }
  });
  guard.start();

  QtDesktopServices().ShowMessageBox(&owner, prompt, caption);
  QVERIFY(inspected);
  // The call must not return with a modal window still open.
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

}  // namespace wiretools

QTEST_MAIN(wiretools::DesktopServicesTest)
#include "desktop_services_test.moc"
