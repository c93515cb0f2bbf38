// Creates the window hidden with all its controls (its Load has run by then),
// shows it with the focus in TxtWireD and runs the event loop, in the
// language of the desktop.
#include <QApplication>
#include <QLoggingCategory>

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
  // The program writes nothing of its own to standard error, and a plugin's
  // debug lines are no message for the user either (qt6ct 0.10 writes one for
  // every palette Qt asks it for). The logging rules in the environment
  // (QT_LOGGING_RULES) still take precedence.
  QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
  // While the program has one thread; the environment is not written again.
  const QStringList ownVariables = wiretools::LeaveOutQtDecorations();
  wiretools::PlatformStartWatch platformStart(argc, argv);
  QApplication application(argc, argv);
  platformStart.Started();
  // The desktop's language as Qt reads it; only English loads a catalogue.
  wiretools::UseInterfaceLanguage(wiretools::DesktopLanguage());
  wiretools::QtDesktopServices services(ownVariables);
  wiretools::MainWindow window(services);
  window.show();
  return QApplication::exec();
}
