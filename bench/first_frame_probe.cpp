#include "bench/first_frame_probe.h"

#include <time.h>

#include <cstdio>

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace wiretools::bench {
namespace {

class FirstFrameProbe final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      // The expose that maps the window; an unmap also arrives as Expose.
      if (window != nullptr && window->isExposed()) {
        seen_ = true;
        // The widget's expose handler paints the backing store and flushes it
        // to the window before control returns to the event loop, so the
        // zero timer fires once the frame has gone out.
        QTimer::singleShot(0, this, &FirstFrameProbe::Report);
      }
    }
    return false;
  }

 private:
  void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first_frame_ns %lld\n",
                static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stdout);
    // exit(), not quit(): quit() closes the windows first, and a close is an
    // event of the program under test (it would open the vendor address).
    QCoreApplication::exit(0);
  }

  bool seen_ = false;
};

}  // namespace

void QuitOnFirstFrame(QGuiApplication& app) {
  // Application-wide, so that it also sees the window created after it.
  app.installEventFilter(new FirstFrameProbe(&app));
}

}  // namespace wiretools::bench
