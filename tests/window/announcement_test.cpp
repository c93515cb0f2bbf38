// What a screen reader is told after a calculation, without the focus
// moving: one notification per event, with the values that changed, in the
// interface's language.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/support/recording_desktop_services.h"
#include "window/language/interface_language.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

// Every notification of the window, by the name it had when it was shown,
// read through its accessible interface as the bridge to AT-SPI reads it.
struct Notifications {
  explicit Notifications(MainWindow& window) {
    auto* announcer = window.findChild<Announcer*>();
    QVERIFY(announcer != nullptr);
    QObject::connect(announcer, &Announcer::Announced, announcer, [this, announcer] {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer);
      if (accessible != nullptr && accessible->role() == QAccessible::Notification) {
        names.append(accessible->text(QAccessible::Name));
      }
    });
  }
  QStringList names;
};

}  // namespace

class AnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void resultsAnnounced_data();
  void resultsAnnounced();
  void clockTicksAreSilent();
};

void AnnouncementTest::cleanup() {
  UseInterfaceLanguage(InterfaceLanguage::Chinese);
}

void AnnouncementTest::resultsAnnounced_data() {
  QTest::addColumn<bool>("english");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  QTest::newRow("diameter, Chinese")
      << false << "TxtWireD" << "1"
      << QStringLiteral("截面积 0.785 平方毫米，导体电阻 0.022293 欧姆每米，重量 7.025750 克，"
                        "电阻 0.022293 欧姆，线规 18.2# ，箔截面积 0.785 平方毫米");
  QTest::newRow("diameter, English")
      << true << "TxtWireD" << "1"
      << QStringLiteral("S 0.785 mm², R 0.022293 Ω per metre, Weight 7.025750 g, R 0.022293 Ω, "
                        "AWG 18.2# , Foil S 0.785 mm²");
  // Values as the fields show them; only what changed is spoken.
  QTest::newRow("gauge into diameter")
      << false << "TxtAwg" << "18" << QStringLiteral("线径 1.02mm 毫米");
}

void AnnouncementTest::resultsAnnounced() {
  QFETCH(bool, english);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  if (english) {
    QCOMPARE(UseInterfaceLanguage(InterfaceLanguage::English), InterfaceLanguage::English);
  }
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  QCoreApplication::processEvents();
  Notifications notifications(window);
  auto* edit = window.findChild<QLineEdit*>(field);
  edit->setFocus();
  QTest::keyClicks(edit, typed);
  QCoreApplication::processEvents();
  // Typing is read by the screen reader from the field itself.
  QVERIFY2(notifications.names.isEmpty(), qPrintable(notifications.names.join(u'|')));
  QTest::keyClick(edit, Qt::Key_Return);
  QVERIFY(QTest::qWaitFor([&] { return !notifications.names.isEmpty(); }));
  QCoreApplication::processEvents();
  QCOMPARE(notifications.names.size(), 1);
  QCOMPARE(notifications.names.first(), expected);
}

void AnnouncementTest::clockTicksAreSilent() {
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  QCoreApplication::processEvents();
  Notifications notifications(window);
  for (int tick = 0; tick < 3; ++tick) {
    window.Model().Tim1Timer();
    QCoreApplication::processEvents();
  }
  QVERIFY2(notifications.names.isEmpty(), qPrintable(notifications.names.join(u'|')));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::AnnouncementTest)
#include "announcement_test.moc"
