// The real window, started exactly as the program starts it, ended at its
// first frame for the start-up comparison. The program itself has no hook for
// this; the probe lives only here.
#include <QApplication>

#include "bench/first_frame_probe.h"
#include "window/language/interface_language.h"
#include "window/main_window.h"
#include "window/platform/frame_choice.h"
#include "window/qt_desktop_services.h"

int main(int argc, char* argv[]) {
  const QStringList ownVariables = wiretools::LeaveOutQtDecorations();
  QApplication application(argc, argv);
  wiretools::bench::QuitOnFirstFrame(application);
  wiretools::UseInterfaceLanguage(wiretools::DesktopLanguage());
  wiretools::QtDesktopServices services(ownVariables);
  wiretools::MainWindow window(services);
  window.show();
  return QApplication::exec();
}
