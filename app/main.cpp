// Creates the window hidden with all its controls (its Load has run by then),
// shows it with the focus in TxtWireD and runs the event loop, in the
// language of the desktop.
#include <QApplication>

#include <optional>

#include "app/command_line.h"
#include "window/caption_bar.h"
#include "window/desktop_services.h"
#include "window/interface_language.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
  if (const std::optional<int> status = wiretools::AnswerCommandLine(argc, argv)) {
    return *status;
  }
  // Set while the program has one thread; ended once the first window is up.
  auto withoutQtDecorations = std::make_optional<wiretools::WithoutQtDecorations>();
  wiretools::PlatformStartWatch platformStart(argc, argv);
  QApplication application(argc, argv);
  platformStart.Started();
  // The desktop's language as Qt reads it; only English loads a catalogue.
  wiretools::UseInterfaceLanguage(wiretools::DesktopLanguage());
  wiretools::QtDesktopServices services;
  wiretools::MainWindow window(services);
  window.show();
  withoutQtDecorations.reset();
  return QApplication::exec();
}
