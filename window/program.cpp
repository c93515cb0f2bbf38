#include "window/program.h"

#include <QApplication>

#include "window/language/interface_language.h"
#include "window/main_window.h"
#include "window/platform/frame_choice.h"
#include "window/qt_desktop_services.h"

namespace wiretools {

QStringList PrepareProcessForQt() {
  return LeaveOutQtDecorations();
}

int RunProgramWindow(const QStringList& ownVariables) {
  // The desktop's language as Qt reads it; only English loads a catalogue.
  UseInterfaceLanguage(DesktopLanguage());
  QtDesktopServices services(ownVariables);
  MainWindow window(services);
  window.show();
  return QApplication::exec();
}

}  // namespace wiretools
