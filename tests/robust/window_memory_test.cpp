// The real window on the offscreen platform, its timer at 1 ms, while every
// field is typed into key by key and confirmed with Enter: many thousands of
// ticks (clock label resized on each, a notice box every 22nd) must not grow
// the peak resident memory beyond a fixed bound after the warm-up.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "formulas/value.h"
#include "panels/field.h"
#include "tests/robust/peak_memory.h"
#include "tests/support/counting_desktop_services.h"
#include "tests/support/window_controls.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

constexpr long kWarmUpTicks = 1'000;
constexpr long kTicks = 10'000;
constexpr long kAllowedGrowthKiB = 4L * 1024;

// A caption of changing width, so the clock label resizes on every tick.
class ChangingClockServices final : public CountingDesktopServices {
 public:
  QString TimeOfDayText() override {
    CountingDesktopServices::TimeOfDayText();
    return QString::number(times % 24) + QStringLiteral(":") + QString::number(times % 60) +
           QStringLiteral(":") + QString::number(times % 7 == 0 ? 1 : 59);
  }
};

// What the user types, field after field; the material list gets the
// material texts and near misses.
const QStringList kTexts{QStringLiteral("0.81"), QStringLiteral("1"),     QStringLiteral("2.5e-1"),
                         QStringLiteral("abc"),  QStringLiteral("-3"),    QStringLiteral("1e39"),
                         QStringLiteral("100"),  QStringLiteral("0.0001")};
const QStringList kMaterialTexts{QStringLiteral("铜线"), QStringLiteral("铜包铝线 10A 10H"),
                                 QStringLiteral("铜线 "), QStringLiteral("x")};

}  // namespace

class WindowMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void typingThroughThousandsOfFastTicks();
};

void WindowMemoryTest::typingThroughThousandsOfFastTicks() {
  if (kUnderAddressSanitizer) {
    QSKIP("AddressSanitizer's quarantine and padding distort the resident size");
  }
  ChangingClockServices services;
  MainWindow window(services);
  QVERIFY(ShowWithFastTicks(window));

  const ReachableControls reachable(window);
  QVERIFY(reachable.Complete());

  const auto ticks = [&window] {
    return static_cast<long>(ReadNumber(window.Model().Text(Field::Txt1)));
  };
  long peakAfterWarmUp = 0;
  long round = 0;
  long printedByUs = 0;
  while (ticks() < kWarmUpTicks + kTicks) {
    if (peakAfterWarmUp == 0 && ticks() >= kWarmUpTicks) {
      peakAfterWarmUp = PeakResidentKiB();
      QVERIFY2(peakAfterWarmUp > 0, "no VmHWM in /proc/self/status");
    }
    const InputControl& control =
        reachable.inputs[static_cast<std::size_t>(round) % reachable.inputs.size()];
    QLineEdit* edit = control.edit;
    const QStringList& texts = control.field == Field::CmbWire ? kMaterialTexts : kTexts;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // the next key replaces it all
    TypeText(edit, texts[static_cast<qsizetype>(round / 3 % texts.size())]);
    QTest::keyClick(edit, Qt::Key_Return);
    if (round % 50 == 0) {
      reachable.print->trigger();
      ++printedByUs;
    }
    QTest::qWait(1);  // the timer's turn
    ++round;
  }
  const long peakAtEnd = PeakResidentKiB();
  qInfo(
      "peak resident memory: %ld KiB after %ld ticks, %ld KiB after %ld more (%ld rounds of "
      "typing)",
      peakAfterWarmUp, kWarmUpTicks, peakAtEnd, kTicks, round);

  QVERIFY2(
      peakAtEnd - peakAfterWarmUp <= kAllowedGrowthKiB,
      qPrintable(QStringLiteral("peak resident memory after %1 ticks %2 KiB, after %3 more %4 KiB")
                     .arg(kWarmUpTicks)
                     .arg(peakAfterWarmUp)
                     .arg(kTicks)
                     .arg(peakAtEnd)));
  // The window kept up: it shows what the model holds, and every request came.
  for (const InputControl& control : reachable.inputs) {
    QCOMPARE(control.edit->text(), QString::fromStdU16String(window.Model().Text(control.field)));
  }
  QCOMPARE(services.times, ticks());
  QCOMPARE(services.printed, printedByUs);
  QVERIFY(services.boxes >= ticks() / 22);
  QCOMPARE(services.ended, 0L);
}

}  // namespace wiretools

QTEST_MAIN(wiretools::WindowMemoryTest)
#include "window_memory_test.moc"
