// Creates the window hidden with all its controls (its Load has run by then),
// shows it with the focus in TxtWireD and runs the event loop.
#include <QApplication>

#include "window/desktop_services.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  wiretools::QtDesktopServices services;
  wiretools::MainWindow window(services);
  window.show();
  return QApplication::exec();
}
