// The floor for the start-up comparison: the window's own widgets, built by
// the same code with the same frame, texts, faces, sizes and places, and
// nothing bound to them: no model, no event reactions, no timer. Ended at its
// first frame exactly as startup_window is, so the difference between the
// two is what binding the model adds.
#include <QApplication>
#include <QStringList>

#include "bench/first_frame_probe.h"
#include "panels/field.h"
#include "window/language/interface_language.h"
#include "window/platform/frame_choice.h"
#include "window/qt_text.h"
#include "window/window_widgets.h"

namespace {

using namespace wiretools;

// The texts the fields start with, before the model's Load writes its own.
class NoBinding final : public WidgetBinding {
 public:
  QString FieldText(Field field) override {
    return ToQString(kFieldTable[static_cast<std::size_t>(field)].initial);
  }
  void BindMenuCommand(const DispatchRow& /*row*/, QAction& /*action*/) override {}
  void BindLabel(const LabelRow& /*row*/, ClickLabel& /*label*/) override {}
  void BindField(Field /*field*/, QLineEdit& /*edit*/) override {}
  void BindListEdit(QLineEdit& /*edit*/) override {}
  void BindList(QComboBox& /*list*/) override {}
};

}  // namespace

int main(int argc, char** argv) {
  // As the program starts.
  static_cast<void>(LeaveOutQtDecorations());
  QApplication application(argc, argv);
  wiretools::bench::QuitOnFirstFrame(application);
  // The window's texts in the desktop's language, as the program shows them.
  UseInterfaceLanguage(DesktopLanguage());
  NoBinding binding;
  WindowWidgets window;
  window.Build(binding);
  window.show();
  return QApplication::exec();
}
