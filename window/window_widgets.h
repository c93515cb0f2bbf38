// The window FrmWireTools as widgets: its frame, menu bar, client area,
// labels, panels with their fields and list, connector lines and tab order,
// all from the layout tables, with nothing bound to them. The program's
// window binds the model to them; the start-up benchmark's floor shows them
// unbound, so that the two differ in the binding alone.
#pragma once

#include <array>
#include <memory>

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QString>

#include "panels/dispatch.h"
#include "panels/field.h"
#include "window/layout_tables.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QStyle;

namespace wiretools {

class ClickLabel;
class ClientArea;

// What ties the controls to whatever drives them, told of each control as
// it is made.
class WidgetBinding {
 public:
  // The text a field shows from the start (CmbWire: its edit part).
  virtual QString FieldText(Field field) = 0;
  virtual void BindMenuCommand(const DispatchRow& row, QAction& action) = 0;
  // An element of a label array, which reports its clicks.
  virtual void BindLabel(const LabelRow& row, ClickLabel& label) = 0;
  virtual void BindField(Field field, QLineEdit& edit) = 0;
  // CmbWire's edit part just before the list takes it, so that what is
  // connected here runs ahead of the list's own reactions to it.
  virtual void BindListEdit(QLineEdit& edit) = 0;
  // CmbWire once it is whole.
  virtual void BindList(QComboBox& list) = 0;

 protected:
  ~WidgetBinding() = default;
};

class WindowWidgets : public QMainWindow {
  Q_OBJECT

 public:
  // The frame, caption, icon and face; the controls come with Build.
  explicit WindowWidgets(QWidget* parent = nullptr);
  ~WindowWidgets() override;

  // Creates every control, with the window still hidden; once.
  void Build(WidgetBinding& binding);

  // The surface below the menu bar: what is printed, in the client size.
  QWidget* ClientAreaWidget();

 protected:
  QLineEdit* FieldEdit(Field field) const { return fields_[static_cast<std::size_t>(field)]; }
  QComboBox* MaterialList() const { return cmbWire_; }
  QLabel* Clock() const { return lbt_; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetFrame();
  void CreateMenuBar(WidgetBinding& binding);
  void CreateClientArea(WidgetBinding& binding);
  QLabel* CreateLabel(const LabelRow& row, QWidget* parent, WidgetBinding& binding);
  void CreateWindowLabels(WidgetBinding& binding);
  void CreatePanels(WidgetBinding& binding);
  void CreateLines();
  void SetTabOrder();
  // The desktop's palette made legible, and the labels' colours of their own
  // in it; again on every change of the palette.
  void ShowLegibleColours();
  QLineEdit* CreateField(Field field, QWidget* parent, const QString& accessibleName,
                         WidgetBinding& binding);
  void CreateMaterialList(QWidget* parent, const QString& accessibleName, WidgetBinding& binding);

  int PixelsX(int twips) const;
  int PixelsY(int twips) const;

  ClientArea* client_ = nullptr;
  std::array<QLineEdit*, kFieldCount> fields_{};
  QComboBox* cmbWire_ = nullptr;
  QLabel* lbt_ = nullptr;
  // Shared by the group boxes; a widget does not own the style it is given.
  std::unique_ptr<QStyle> groupBoxStyle_;
  QList<QPair<int, QWidget*>> tabStops_;
  QList<QPair<QLabel*, LabelLook>> ownColourLabels_;
  bool showingColours_ = false;
  double dpiX_ = 96.0;
  double dpiY_ = 96.0;
};

}  // namespace wiretools
