#include "window/main_window.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

#include <cstdint>

#include "panels/vendor_settings.h"
#include "window/accessibility/accessible_field.h"
#include "window/accessibility/field_boundary.h"
#include "window/accessibility/field_speech.h"
#include "window/accessibility/menu_keys.h"
#include "window/click_label.h"
#include "window/language/interface_language.h"
#include "window/layout_tables.h"
#include "window/look/label_auto_size.h"
#include "window/look/legible_colours.h"
#include "window/platform/come_to_front.h"
#include "window/printing/print_texts.h"
#include "window/qt_text.h"
#include "window/shown_texts.h"
#include "window/virtual_keys.h"

namespace wiretools {

namespace {

// How long the end waits for a page still on its way to the print server:
// long enough for a server that answers, short enough not to seem hung.
constexpr std::chrono::milliseconds kPageOnItsWayWait{2000};

}  // namespace

QString WebUrlForAddress(const QString& address) {
  return QStringLiteral("http://") + address;
}

MainWindow::MainWindow(DesktopServices& services, QWidget* parent)
    : WindowWidgets(parent), services_(services), model_(*this, ShownMaterialNames()) {
  InstallFieldAccessibility();
  Build(*this);
  MakeMenuBarReachable(*this);

  tim1_ = new QTimer(this);
  tim1_->setObjectName(QStringLiteral("Tim1"));
  tim1_->setInterval(kTimerIntervalMs);
  // Queued: Qt never fires a timer again while its own timeout is still being
  // handled, and the tick may wait in the notice box. Taken from the event
  // queue instead, the tick lets Tim1 go on firing inside the box's event
  // loop, so the clock and the counter keep going behind the notice.
  connect(
      tim1_, &QTimer::timeout, this, [this] { model_.Tim1Timer(); }, Qt::QueuedConnection);
  // Load switches it on.

  model_.SetObserver(this);
  model_.Load();
}

MainWindow::~MainWindow() {
  model_.SetObserver(nullptr);
  // The controls go here, while the window is whole: before the members
  // that their signals and the key filter reach.
  delete centralWidget();
}

void MainWindow::ResizeClock() {
  AutoSizeLabel(*Clock());
}

// ---- binding the controls to the model

QString MainWindow::FieldText(Field field) {
  return ToQString(model_.Text(field));
}

void MainWindow::BindMenuCommand(const DispatchRow& row, QAction& action) {
  const std::string_view name = row.name;
  connect(&action, &QAction::triggered, this, [this, name] { model_.Click(name); });
}

void MainWindow::BindLabel(const LabelRow& row, ClickLabel& label) {
  // One reaction for the whole array, told the element's index.
  const auto index = static_cast<std::int16_t>(row.index);
  const std::string_view array = ArrayName(row.array);
  connect(&label, &ClickLabel::Clicked, this, [this, array, index] { model_.Click(array, index); });
}

void MainWindow::BindField(Field field, QLineEdit& edit) {
  // Every change of the text but the model's own: typing, pasting, undo, and
  // an assistive technology's edit over the accessibility interface, which
  // Qt makes with setText and so without textEdited.
  connect(&edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
    if (!showingModelText_) {
      model_.SetText(field, ToU16String(text));
    }
  });
  edit.installEventFilter(this);
  keyDownSources_.insert(&edit, field);
  edit.setAccessibleDescription(FieldDescription(field));
  ShowVisibleBoundary(edit, *this);
}

void MainWindow::BindListEdit(QLineEdit& edit) {
  // When an edit ends (Return, focus leaving) on a text equal to an item, Qt
  // selects that item and reports it as activated. That is no choice of the
  // user's, so no Click: the flag brackets Qt's own reaction to the end of
  // the edit, which runs between this connection and the one in BindList.
  connect(&edit, &QLineEdit::editingFinished, this, [this] { listEditEnding_ = true; });
}

void MainWindow::BindList(QComboBox& list) {
  connect(list.lineEdit(), &QLineEdit::editingFinished, this, [this] { listEditEnding_ = false; });
  connect(list.lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetText(Field::CmbWire, ToU16String(text)); });
  // The list also rewrites its edit part itself when an item is chosen, and
  // then reports the choice, which is a Click, not a Change. Any other text
  // that the model has not been told of by the end of the event (an
  // assistive technology's edit) reaches it afterwards as an edit.
  connect(list.lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (!showingModelText_) {
      QMetaObject::invokeMethod(this, &MainWindow::ReportListEdit, Qt::QueuedConnection);
    }
  });
  // A choice from the item list, by mouse or by the arrow keys.
  connect(&list, &QComboBox::activated, this, [this](int index) {
    if (!listEditEnding_) {
      model_.SelectItem(index);
    }
  });
  list.installEventFilter(this);
  list.lineEdit()->installEventFilter(this);
  list.setAccessibleDescription(FieldDescription(Field::CmbWire));
  list.lineEdit()->setAccessibleDescription(FieldDescription(Field::CmbWire));
  ShowVisibleBoundary(list, *this);
  keyDownSources_.insert(&list, Field::CmbWire);
  keyDownSources_.insert(list.lineEdit(), Field::CmbWire);
}

// ---- the model's writes

void MainWindow::ReportListEdit() {
  std::u16string text = ToU16String(MaterialList()->currentText());
  if (text != model_.Text(Field::CmbWire)) {
    model_.SetText(Field::CmbWire, std::move(text));
  }
}

void MainWindow::FieldWritten(Field field) {
  const QScopedValueRollback<bool> showing(showingModelText_, true);
  const QString text = ToQString(model_.Text(field));
  if (field == Field::CmbWire) {
    if (MaterialList()->currentText() != text) {
      const QSignalBlocker blocker(MaterialList());
      MaterialList()->setEditText(text);
      announcer_.Changed(field, text);
    }
    return;
  }
  QLineEdit* edit = FieldEdit(field);
  // The user's own edit comes back as a write of the same text; leaving it
  // alone keeps the cursor where the user is typing.
  if (edit != nullptr && edit->text() != text) {
    edit->setText(text);
    announcer_.Changed(field, text);
  }
}

void MainWindow::ListChanged() {
  const QScopedValueRollback<bool> showing(showingModelText_, true);
  const QSignalBlocker blocker(MaterialList());
  QStringList items;
  for (const std::u16string& item : model_.Items()) {
    items.append(ToQString(item));
  }
  MaterialList()->clear();
  MaterialList()->addItems(items);
  MaterialList()->setCurrentIndex(model_.SelectedIndex());
  MaterialList()->setEditText(ToQString(model_.Text(Field::CmbWire)));
}

// ---- events to the model

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto source = keyDownSources_.constFind(watched);
    if (source != keyDownSources_.constEnd()) {
      const auto* key = static_cast<QKeyEvent*>(event);
      model_.KeyDown(*source, VirtualKeyCode(key->key()), ShiftState(key->modifiers()));
    }
  }
  // The field's own reaction to the key follows.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  std::int16_t cancel = 0;
  model_.Unload(cancel);
  if (cancel == 0) {
    FinishPrinting();
    event->accept();
    // The program ends with its only window: said here, not left to Qt's
    // count of the windows still open.
    QCoreApplication::quit();
  } else {
    event->ignore();
  }
}

// ---- Desktop

void MainWindow::StartTimer() {
  tim1_->start();
}

std::u16string MainWindow::TimeOfDayText() {
  // The caption that follows may show this time in a shorter form.
  clockReading_ = services_.ReadClock();
  return ToU16String(clockReading_ ? LongTimeText(clockReading_->locale, clockReading_->time)
                                   : services_.TimeOfDayText());
}

void MainWindow::SetClockFontName(std::u16string_view family) {
  QFont font = Clock()->font();
  font.setFamily(ToQString(family));
  Clock()->setFont(font);
  ResizeClock();
}

void MainWindow::SetClockFontSize(double points) {
  QFont font = Clock()->font();
  font.setPointSizeF(points);
  Clock()->setFont(font);
  ResizeClock();
}

void MainWindow::SetClockCaption(std::u16string_view caption) {
  if (clockReading_) {
    clockCaptions_.Show(*Clock(), ShownClockCaption(caption), *clockReading_);
  } else {
    Clock()->setText(ShownClockCaption(caption));
  }
  ResizeClock();
}

void MainWindow::MessageBox(std::u16string_view prompt, std::int32_t /*style*/,
                            std::u16string_view caption) {
  // Every style the model asks for is one OK button without an icon.
  ShowBox(ShownPrompt(prompt), ShownPrompt(caption));
}

void MainWindow::ShowBox(const QString& prompt, const QString& caption) {
  BoxText box{prompt, caption};
  // Asked for from inside an open box's event loop (a tick, a print server's
  // answer): the user would face two boxes, one over the other.
  if (openBox_) {
    if (box != *openBox_ && !waitingBoxes_.contains(box)) {
      waitingBoxes_.append(std::move(box));
    }
    return;
  }
  focusReturn_.CloseForBox();
  openBox_ = std::move(box);
  while (true) {
    services_.ShowMessageBox(this, openBox_->prompt, openBox_->caption);
    if (waitingBoxes_.isEmpty()) {
      break;
    }
    openBox_ = waitingBoxes_.takeFirst();
  }
  openBox_.reset();
  // The box was closed by the user, in this program. Some window managers
  // (openbox) then focus nothing, as this window is not on the taskbar: the
  // window is asked to the front, with the field last used focused.
  focusReturn_.Restore();
}

void MainWindow::OpenWebAddress(std::u16string_view address) {
  services_.OpenUrl(WebUrlForAddress(ToQString(address)));
}

void MainWindow::PrintWindow() {
  // Returns at once; a failure comes back later, on this thread.
  services_.PrintWidget(ClientAreaWidget(), [this](const QString& reason) {
    ShowBox(ShownPrintFailurePrefix() + reason, ShownPrompt(kApplicationTitle));
  });
}

void MainWindow::EndProgram() {
  FinishPrinting();
  services_.EndProgram();
}

void MainWindow::FinishPrinting() {
  if (!services_.FinishPrinting(kPageOnItsWayWait)) {
    PrintReport report;
    report.outcome = PrintOutcome::NotSentAtEnd;
    ShowBox(ShownPrintFailurePrefix() + PrintFailureText(report), ShownPrompt(kApplicationTitle));
  }
}

}  // namespace wiretools
