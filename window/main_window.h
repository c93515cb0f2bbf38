// The calculator window FrmWireTools in Qt Widgets: the controls of the layout
// tables bound to the calculator model. No slot computes anything: events go
// to the model, and every text the model writes shows in its control at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QHash>
#include <QList>
#include <QString>

#include "panels/desktop.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "window/accessibility/announcer.h"
#include "window/accessibility/focus_return.h"
#include "window/clock_text.h"
#include "window/desktop_services.h"
#include "window/layout_tables.h"
#include "window/window_widgets.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace wiretools {

// Qt's opener wants a URL; the model hands over the bare host name.
QString WebUrlForAddress(const QString& address);

class MainWindow : public WindowWidgets,
                   public Desktop,
                   private FieldObserver,
                   private WidgetBinding {
  Q_OBJECT

 public:
  // Creates every control with the window still hidden, then raises Load.
  // services must outlive the window.
  explicit MainWindow(DesktopServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  FrmWireTools& Model() { return model_; }
  QTimer* Tim1() { return tim1_; }

  // ---- Desktop
  void StartTimer() override;
  std::u16string TimeOfDayText() override;
  void SetClockFontName(std::u16string_view family) override;
  void SetClockFontSize(double points) override;
  void SetClockCaption(std::u16string_view caption) override;
  void MessageBox(std::u16string_view prompt, std::int32_t style,
                  std::u16string_view caption) override;
  void OpenWebAddress(std::u16string_view address) override;
  void PrintWindow() override;
  void EndProgram() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- FieldObserver
  void FieldWritten(Field field) override;
  void ListChanged() override;

  // ---- WidgetBinding
  QString FieldText(Field field) override;
  void BindMenuCommand(const DispatchRow& row, QAction& action) override;
  void BindLabel(const LabelRow& row, ClickLabel& label) override;
  void BindField(Field field, QLineEdit& edit) override;
  void BindListEdit(QLineEdit& edit) override;
  void BindList(QComboBox& list) override;

  void ResizeClock();
  // Tells the model of a text in CmbWire's edit part that it has not heard of.
  void ReportListEdit();
  // A modal box; afterwards the focus is back in the control that had it.
  // One box at a time: a box asked for while another is open waits until it
  // has closed, and one equal to the box open or to a waiting one is dropped.
  void ShowBox(const QString& prompt, const QString& caption);
  // At the end: a page still on its way to the print server gets a moment
  // to arrive; one that does not is stopped, and the user told.
  void FinishPrinting();

  DesktopServices& services_;
  FrmWireTools model_;
  // The time the clock is about to show, and how it writes it.
  std::optional<ClockReading> clockReading_;
  ClockCaptions clockCaptions_;
  QTimer* tim1_ = nullptr;
  QHash<const QObject*, Field> keyDownSources_;
  bool listEditEnding_ = false;
  struct BoxText {
    QString prompt;
    QString caption;
    bool operator==(const BoxText&) const = default;
  };
  std::optional<BoxText> openBox_;
  QList<BoxText> waitingBoxes_;
  // Set while a control shows a text the model wrote, which is no edit.
  bool showingModelText_ = false;
  FocusReturn focusReturn_{this};
  Announcer announcer_{this};
};

}  // namespace wiretools
