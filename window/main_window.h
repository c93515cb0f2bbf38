// The calculator window FrmWireTools in Qt Widgets: the controls of the layout
// tables bound to the calculator model. No slot computes anything: events go
// to the model, and every text the model writes shows in its control at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>

#include "panels/desktop.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "window/clock_text.h"
#include "window/desktop_services.h"
#include "window/layout_tables.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStyle;
class QTimer;

namespace wiretools {

class ClientArea;

// Qt's opener wants a URL; the model hands over the bare host name.
QString WebUrlForAddress(const QString& address);

class MainWindow : public QMainWindow, public Desktop, private FieldObserver {
  Q_OBJECT

 public:
  // Creates every control with the window still hidden, then raises Load.
  // services must outlive the window.
  explicit MainWindow(DesktopServices& services, QWidget* parent = nullptr);
  ~MainWindow() override;

  FrmWireTools& Model() { return model_; }
  QTimer* Tim1() { return tim1_; }
  // The surface below the menu bar: what is printed, in the client size.
  QWidget* ClientAreaWidget();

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
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- FieldObserver
  void FieldWritten(Field field) override;
  void ListChanged() override;

  void SetFrame();
  void CreateMenuBar();
  void CreateClientArea();
  QLabel* CreateLabel(const LabelRow& row, QWidget* parent);
  void CreateWindowLabels();
  void CreatePanels();
  void CreateLines();
  void SetTabOrder();
  QLineEdit* CreateField(Field field, QWidget* parent, const QString& accessibleName);
  void CreateMaterialList(QWidget* parent, const QString& accessibleName);
  void ResizeClock();
  // Tells the model of a text in CmbWire's edit part that it has not heard of.
  void ReportListEdit();
  // A modal box; afterwards the focus is back in the control that had it.
  // One box at a time: a box asked for while another is open waits until it
  // has closed, and one equal to the box open or to a waiting one is dropped.
  void ShowBox(const QString& prompt, const QString& caption);

  int PixelsX(int twips) const;
  int PixelsY(int twips) const;

  DesktopServices& services_;
  FrmWireTools model_;
  ClientArea* client_ = nullptr;
  std::array<QLineEdit*, kFieldCount> fields_{};
  QComboBox* cmbWire_ = nullptr;
  QLabel* lbt_ = nullptr;
  // The time the clock is about to show, and how it writes it.
  std::optional<ClockReading> clockReading_;
  ClockCaptions clockCaptions_;
  QTimer* tim1_ = nullptr;
  // Shared by the group boxes; a widget does not own the style it is given.
  std::unique_ptr<QStyle> groupBoxStyle_;
  QHash<const QObject*, Field> keyDownSources_;
  QList<QPair<int, QWidget*>> tabStops_;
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
  double dpiX_ = 96.0;
  double dpiY_ = 96.0;
};

}  // namespace wiretools
