// The menu commands (printing, closing), clicks on the labels, the close
// button and the clock's tick, as the desktop services are asked for them.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "panels/field.h"
#include "tests/window/window_fixture.h"

namespace wiretools {

// The tests drive a window with simulated clicks, menu actions, a close and a timer tick, then
// compare what the recording services logged. Qt Test calls init and cleanup around every test and
// data row, so each starts with a new window and earlier requests cannot leak in. Most checks
// compare the log's full contents or size, so an extra or reordered request fails as well as a
// missing one.
class WindowCommandsTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { CreateWindow(); }
  void cleanup() { DestroyWindow(); }

  void labelClicks_data();
  void labelClicks();
  void pressInsideReleaseOutsideIsNoClick();
  void printCommand();
  void printFailureIsShown();
  void closeCommand();
  void closeButtonRaisesUnload();
  void clockTick();
};

void WindowCommandsTest::labelClicks_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("requests");
  for (const char* name : {"Label5_0", "Label5_1", "Label6_0", "Label6_1", "Label6_2", "Label6_3",
                           "Label6_4", "Label6_5", "Label6_6"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << 1;
  }
  for (const char* name :
       {"Label14", "Label16", "Label21", "Label19", "Label24", "Label1", "Label4", "Frame1"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << 0;
  }
}

void WindowCommandsTest::labelClicks() {
  QFETCH(QString, name);
  QFETCH(int, requests);
  ShowActive();
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(services_->log.count(kOpenVendor), requests);
  // The two checks work together: with 1 the vendor request is the sole entry, and with 0 the log
  // is empty, so a label that triggered some other service would fail too.
  QCOMPARE(services_->log.size(), requests);
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
}

void WindowCommandsTest::pressInsideReleaseOutsideIsNoClick() {
  ShowActive();
  auto* logo = Find<QLabel>(QStringLiteral("Label5_1"));
  QTest::mousePress(logo, Qt::LeftButton, {}, QPoint(2, 2));
  // Positions are relative to the logo's own top-left corner, so (-5, -5) lies outside it, yet the
  // release still goes to the logo that took the press.
  QTest::mouseRelease(logo, Qt::LeftButton, {}, QPoint(-5, -5));
  QVERIFY(services_->log.isEmpty());
  QTest::mouseClick(logo, Qt::RightButton, {}, QPoint(2, 2));
  QVERIFY(services_->log.isEmpty());
}

void WindowCommandsTest::printCommand() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Find<QAction>(QStringLiteral("P"))->trigger();
  const QSize client = window_->ClientAreaWidget()->size();
  QCOMPARE(services_->log,
           QStringList{
               QStringLiteral("print ClientArea %1x%2").arg(client.width()).arg(client.height())});
  QCOMPARE(TextOf(Field::TxtWireD), QStringLiteral("1"));
  QVERIFY(window_->isVisible());
}

void WindowCommandsTest::printFailureIsShown() {
  services_->printSucceeds = false;
  Find<QAction>(QStringLiteral("P"))->trigger();
  // The size comes first because a failed QCOMPARE leaves the test, so log[1] is read only when it
  // exists.
  QCOMPARE(services_->log.size(), 2);
  QCOMPARE(services_->log[1], QStringLiteral("box 导线换算程序: 打印失败：no printer"));
}

void WindowCommandsTest::closeCommand() {
  ShowActive();
  Find<QAction>(QStringLiteral("OP"))->trigger();
  const QStringList expected{
      kOpenVendor, QStringLiteral("box 导线换算程序: 祝您工作更轻松！谢谢您的使用！再见！"),
      QStringLiteral("end")};
  QCOMPARE(services_->log, expected);
}

void WindowCommandsTest::closeButtonRaisesUnload() {
  ShowActive();
  // close() returns true only if the window accepts the close event. Unlike the menu command, this
  // path logs neither the farewell box nor "end".
  QVERIFY(window_->close());
  QCOMPARE(services_->log, QStringList{kOpenVendor});
  QVERIFY(!window_->isVisible());
}

void WindowCommandsTest::clockTick() {
  ShowActive();
  auto* clock = Find<QLabel>(QStringLiteral("Lbt"));
  QCOMPARE(clock->text(), QString());
  QCOMPARE(TextOf(Field::Txt1), QString());
  const QPoint place = clock->pos();
  // One tick, soon: the window's own connection runs first, then this stop.
  QTimer* timer = window_->Tim1();
  // Slots on one thread run in the order they were connected, so the tick is handled before the
  // timer stops. Without the stop, further ticks could add "time" entries before the log is
  // compared.
  connect(timer, &QTimer::timeout, timer, &QTimer::stop);
  // setInterval does not start an idle timer, so this relies on the window having started it
  // already.
  timer->setInterval(5);
  QTRY_COMPARE(TextOf(Field::Txt1), QStringLiteral("1"));
  QCOMPARE(services_->log, QStringList{QStringLiteral("time")});
  QCOMPARE(clock->text(), QStringLiteral("现在是：10:11:12"));
  // Auto-size: the label grew to its new text, from the same top-left corner.
  QCOMPARE(clock->pos(), place);
  QCOMPARE(clock->size(), QFontMetrics(clock->font()).size(Qt::TextSingleLine, clock->text()));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::WindowCommandsTest)
#include "commands_test.moc"
