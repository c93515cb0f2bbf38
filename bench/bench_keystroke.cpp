// Keystroke to screen: a digit and Enter typed into TxtWireD of the real
// window on the offscreen platform, timed until the recalculated texts have
// been painted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "bench/goal_reporter.h"
#include "panels/field.h"
#include "window/desktop_services.h"
#include "tests/support/counting_desktop_services.h"
#include "window/main_window.h"

namespace wiretools::bench {
namespace {

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
 public:
  using QObject::QObject;
  std::int64_t Count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count_;
    }
    return false;
  }

 private:
  std::int64_t count_ = 0;
};

struct Window {
  CountingDesktopServices services;
  MainWindow window{services};
  QLineEdit* diameter = nullptr;
  QLineEdit* crossSection = nullptr;
  bool exposed = false;

  Window() {
    // The clock ticks only when the loop runs timers; stopping it keeps a
    // tick out of the timed stretch.
    window.Tim1()->stop();
    window.show();
    exposed = QTest::qWaitForWindowExposed(&window);
    diameter = window.findChild<QLineEdit*>(QString::fromLatin1(NameOf(Field::TxtWireD)));
    crossSection = window.findChild<QLineEdit*>(QString::fromLatin1(NameOf(Field::TxtWireS)));
  }
};

using Clock = std::chrono::steady_clock;

// Types one digit and Enter; alternating the digit changes every output text,
// so that each iteration has texts to repaint.
template <typename Paint>
void TypeAndPaint(benchmark::State& state, Paint paint) {
  Window w;
  if (!w.exposed || w.diameter == nullptr || w.crossSection == nullptr) {
    state.SkipWithError("window not exposed, or TxtWireD or TxtWireS not found by name");
    return;
  }
  PaintCounter painted;
  w.crossSection->installEventFilter(&painted);
  std::int64_t iteration = 0;
  for (auto _ : state) {
    // Untimed: empty the field and let its own repaint go out.
    w.diameter->clear();
    QCoreApplication::processEvents();
    const std::int64_t paintsBefore = painted.Count();

    const Clock::time_point start = Clock::now();
    QTest::keyClick(w.diameter, iteration++ % 2 == 0 ? Qt::Key_1 : Qt::Key_2);
    QTest::keyClick(w.diameter, Qt::Key_Return);
    paint(w.window);
    const Clock::time_point end = Clock::now();

    if (painted.Count() == paintsBefore) {
      state.SkipWithError("TxtWireS was not painted");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// As the event loop does it: the updates the new texts scheduled are painted
// (only the changed fields) and flushed to the window's backing store.
void KeystrokeChangedFields(benchmark::State& state) {
  TypeAndPaint(state, [](QWidget&) { QCoreApplication::processEvents(); });
}
BENCHMARK(KeystrokeChangedFields)->Name("Keystroke/changed_fields")->UseManualTime();

// The worst case: the whole window painted again at once.
void KeystrokeWholeWindow(benchmark::State& state) {
  TypeAndPaint(state, [](QWidget& window) { window.repaint(); });
}
BENCHMARK(KeystrokeWholeWindow)->Name("Keystroke/whole_window")->UseManualTime();

}  // namespace
}  // namespace wiretools::bench

int main(int argc, char** argv) {
  // In-process and without a display: the offscreen platform paints into an
  // image, which is all the measurement needs.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The offscreen platform warns of every raise() and size hint it cannot pass on.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support")) {
      return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  QApplication application(argc, argv);
  // The goal is on the path the event loop takes, against the worst case
  // measured beside it: the whole window painted again. Painting only the
  // changed fields takes about half of that on a quiet machine; one that
  // painted everything would come near 1.
  return wiretools::bench::RunWithGoals(
      argc, argv,
      {wiretools::bench::TimesReferenceAtMost("Keystroke/changed_fields",
                                              "Keystroke/whole_window/manual_time", 0.85)});
}
