// A monkey at the real window: random keys (characters of every kind,
// Backspace, Delete, Ctrl+A, Return, Enter, Tab, arrows, Escape) into random
// fields and the material list, the timer at 1 ms, the print command. After
// every step each control must show exactly the text the model holds, and
// the window must still be there. Under the sanitizer build this is also the
// window code's run under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <random>
#include <vector>

#include "panels/field.h"
#include "tests/support/counting_desktop_services.h"
#include "tests/support/window_controls.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

// Characters the monkey types, one a key: number texts, their near misses,
// blanks the reader drops or keeps, CJK, an emoji outside the BMP.
const QStringList kCharacters = [] {
  QStringList characters;
  for (const QChar c : QStringLiteral("0123456789.-+eE ,#m\t铜线包铝")) {
    characters.append(QString(c));
  }
  characters.append(QString::fromUtf16(u"😀"));
  return characters;
}();
const std::size_t kCharacterCount = static_cast<std::size_t>(kCharacters.size());

}  // namespace

class WindowMonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAlwaysShowTheModel_data();
  void controlsAlwaysShowTheModel();
};

void WindowMonkeyTest::controlsAlwaysShowTheModel_data() {
  QTest::addColumn<unsigned>("seed");
  QTest::addColumn<int>("steps");
  QTest::newRow("seed 1") << 1U << 10000;
  QTest::newRow("seed 22") << 22U << 10000;
  QTest::newRow("seed 2024") << 2024U << 10000;
}

void WindowMonkeyTest::controlsAlwaysShowTheModel() {
  QFETCH(unsigned, seed);
  QFETCH(int, steps);
  CountingDesktopServices services;
  MainWindow window(services);
  QVERIFY(ShowWithFastTicks(window));

  const ReachableControls reachable(window);
  QVERIFY(reachable.Complete());

  std::mt19937 random(seed);
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  for (int step = 0; step < steps; ++step) {
    const InputControl& control = reachable.inputs[pick(reachable.inputs.size())];
    QLineEdit* target = control.edit;
    target->setFocus();
    const std::size_t what = pick(100);
    if (what < 55) {
      TypeText(target, kCharacters.at(static_cast<qsizetype>(pick(kCharacterCount))));
    } else if (what < 65) {
      QTest::keyClick(target, Qt::Key_Backspace);
    } else if (what < 68) {
      QTest::keyClick(target, Qt::Key_Delete);
    } else if (what < 72) {
      QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    } else if (what < 84) {
      const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                 Qt::ControlModifier, Qt::AltModifier};
      QTest::keyClick(target, pick(2) == 0 ? Qt::Key_Return : Qt::Key_Enter, modifiers[pick(4)]);
    } else if (what < 87) {
      QTest::keyClick(target, Qt::Key_Tab, pick(2) == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    } else if (what < 92) {
      const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                              Qt::Key_Home, Qt::Key_End,  Qt::Key_Escape, Qt::Key_F1};
      QTest::keyClick(target, keys[pick(8)]);
    } else if (what < 93) {
      reachable.print->trigger();
    } else {
      QTest::qWait(1);  // a tick or two
    }

    QVERIFY2(window.isVisible(), "the window went away");
    for (const InputControl& shown : reachable.inputs) {
      const QString model = QString::fromStdU16String(window.Model().Text(shown.field));
      if (shown.edit->text() != model) {
        QFAIL(qPrintable(QStringLiteral("step %1: %2 shows \"%3\", the model holds \"%4\"")
                             .arg(step)
                             .arg(ObjectName(NameOf(shown.field)), shown.edit->text(), model)));
      }
    }
  }
  // The monkey reached the timer and the menu, and nothing ended the program.
  QVERIFY(!window.Model().Text(Field::Txt1).empty());
  QVERIFY(services.printed > 0);
  QCOMPARE(services.ended, 0L);
  QCOMPARE(services.opened, 0L);
}

}  // namespace wiretools

QTEST_MAIN(wiretools::WindowMonkeyTest)
#include "window_monkey_test.moc"
