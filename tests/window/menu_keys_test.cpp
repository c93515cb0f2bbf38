// The menu bar with the keyboard alone: F10 and Alt reach it, the command
// it is on is drawn so that it can be seen, and Escape gives the focus back.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "tests/support/recording_desktop_services.h"
#include "window/main_window.h"

namespace wiretools {

class MenuKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void keyReachesMenuBar_data();
  void keyReachesMenuBar();
  void commandChosenWithReturn();
};

void MenuKeysTest::keyReachesMenuBar_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("F10") << int(Qt::Key_F10);
  QTest::newRow("Alt") << int(Qt::Key_Alt);
}

void MenuKeysTest::keyReachesMenuBar() {
  QFETCH(int, key);
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* field = window.findChild<QLineEdit*>(QStringLiteral("TxtLitzS"));
  field->setFocus();
  QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
  QMenuBar* bar = window.menuBar();
  const QImage unfocused = bar->grab().toImage();

  QTest::keyClick(field, static_cast<Qt::Key>(key));
  QVERIFY(QTest::qWaitFor([&] { return bar->hasFocus(); }));
  QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("P"));
  QVERIFY2(bar->grab().toImage() != unfocused, "the command with the focus looks as before");
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("OP"));

  QTest::keyClick(bar, Qt::Key_Escape);
  QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
  QCOMPARE(bar->grab().toImage(), unfocused);
  QCOMPARE(services.log, QStringList());
  // And typing goes on in the field.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
  QCOMPARE(field->text(), QStringLiteral("4"));
}

// 打印 chosen with F10 and Return prints, and the focus is in the field again
// (the bar would keep it, showing nothing, and typed keys went nowhere).
void MenuKeysTest::commandChosenWithReturn() {
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* field = window.findChild<QLineEdit*>(QStringLiteral("TxtF"));
  field->setFocus();
  QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
  QTest::keyClick(field, Qt::Key_F10);
  QVERIFY(window.menuBar()->hasFocus());
  QTest::keyClick(window.menuBar(), Qt::Key_Return);
  QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
  QCOMPARE(services.log.size(), 1);
  QVERIFY2(services.log.first().startsWith(u"print"), qPrintable(services.log.first()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
  QCOMPARE(field->text(), QStringLiteral("9"));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::MenuKeysTest)
#include "menu_keys_test.moc"
