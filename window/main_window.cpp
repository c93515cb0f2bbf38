#include "window/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "panels/vendor_settings.h"
#include "window/caption_bar.h"
#include "window/click_label.h"
#include "window/client_area.h"
#include "window/label_auto_size.h"
#include "window/layout_tables.h"
#include "window/qt_text.h"
#include "window/virtual_keys.h"
#include "window/window_fonts.h"
#include "window/x11_taskbar.h"

namespace wiretools {

namespace {

QString NameText(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Asks for the window to be made the active one. X11 window managers differ
// in which new windows they activate (openbox none that stays off the
// taskbar) and in where the focus goes when a box closes; each of them
// honours the request, which Qt sends as _NET_ACTIVE_WINDOW once the window
// is mapped. A Wayland compositor activates new windows and the owner of a
// closed box by itself, and Qt would only warn there that it cannot ask.
void ComeToFront(QWidget* window) {
  if (QGuiApplication::platformName() == u"xcb") {
    window->activateWindow();
  }
}

constexpr QColor kContactBlue{0, 0, 255};
constexpr QColor kTrademarkGrey{224, 224, 224};

}  // namespace

QString WebUrlForAddress(const QString& address) {
  return QStringLiteral("http://") + address;
}

MainWindow::MainWindow(DesktopServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services), model_(*this) {
  InstallFontSubstitutes();
  setObjectName(QStringLiteral("FrmWireTools"));
  setWindowTitle(ToQString(kWindowCaption));
  SetFrame();
  setWindowIcon(QIcon(QStringLiteral(":/wiretools/wiretools.png")));
  setFont(WindowFont());
  dpiX_ = logicalDpiX();
  dpiY_ = logicalDpiY();

  CreateMenuBar();
  CreateClientArea();
  CreateWindowLabels();
  CreatePanels();
  CreateLines();
  SetTabOrder();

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

  // The menu bar plus the fixed client area, and nothing the user can resize.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  fields_[static_cast<std::size_t>(Field::TxtWireD)]->setFocus();
  SetOnTaskbar(this, false);

  model_.SetObserver(this);
  model_.Load();
}

MainWindow::~MainWindow() {
  model_.SetObserver(nullptr);
  // The controls go here, while the window is whole, rather than from
  // ~QWidget: before the group boxes' style does, and before the members
  // that their signals and the key filter reach. Deleted in place: taken out
  // of the window first, every control would inherit the application's font
  // and lay out its text again, with fallback fonts, just to be destroyed.
  delete centralWidget();
}

void MainWindow::SetFrame() {
  // A normal top-level window with a caption and the close button alone: on
  // X11 Qt writes Motif hints without minimise and maximise, and the fixed
  // size takes resizing away. Not the utility type of a tool window: mutter
  // and openbox do not activate a new utility window, so the first keys
  // typed went nowhere.
  if (!ProgramDrawsFrame()) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    return;
  }
  // The same frame drawn by the window, above the menu bar.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  const auto* caption = new CaptionBar(this);
  setContentsMargins(0, caption->height(), 0, 0);
}

QWidget* MainWindow::ClientAreaWidget() {
  return client_;
}

int MainWindow::PixelsX(int twips) const {
  return TwipsToPixels(twips, dpiX_);
}
int MainWindow::PixelsY(int twips) const {
  return TwipsToPixels(twips, dpiY_);
}

void MainWindow::CreateMenuBar() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  for (const MenuRow& row : MenuCommands()) {
    QAction* action = bar->addAction(ToQString(row.caption));
    action->setObjectName(NameText(row.name));
    if (row.name == "P") {
      connect(action, &QAction::triggered, this, [this] { model_.MenuPrintClick(); });
    } else {
      connect(action, &QAction::triggered, this, [this] { model_.MenuCloseClick(); });
    }
  }
}

void MainWindow::CreateClientArea() {
  client_ = new ClientArea(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setFixedSize(PixelsX(kClientWidthTwips), PixelsY(kClientHeightTwips));
  setCentralWidget(client_);

  auto* txt1 = new QLineEdit(client_);
  txt1->setObjectName(NameText(NameOf(Field::Txt1)));
  txt1->setGeometry(PixelsX(kTxt1Rect.left), PixelsY(kTxt1Rect.top), PixelsX(kTxt1Rect.width),
                    PixelsY(kTxt1Rect.height));
  txt1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  txt1->setText(ToQString(model_.Text(Field::Txt1)));
  txt1->setEnabled(false);
  txt1->setVisible(false);
  txt1->setFocusPolicy(Qt::NoFocus);
  fields_[static_cast<std::size_t>(Field::Txt1)] = txt1;
}

namespace {

void StyleLabel(QLabel* label, const LabelRow& row) {
  label->setObjectName(NameText(row.name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(ToQString(row.text));
  if (row.array != LabelArray::None) {
    label->setProperty("index", row.index);
  }
  switch (row.look) {
    case LabelLook::Caption:
    case LabelLook::Clock:
      break;
    case LabelLook::Trademark: {
      label->setFont(LabelFont(row.look));
      QPalette palette = label->palette();
      palette.setColor(QPalette::Window, kTrademarkGrey);
      label->setPalette(palette);
      label->setAutoFillBackground(true);
      break;
    }
    case LabelLook::Logo:
      label->setFont(LabelFont(row.look));
      label->setToolTip(ToQString(kVendorWebUrl));
      break;
    case LabelLook::Contact:
    case LabelLook::ContactSmall: {
      label->setFont(LabelFont(row.look));
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, kContactBlue);
      label->setPalette(palette);
      label->setToolTip(ToQString(kVendorWebUrl));
      break;
    }
  }
}

}  // namespace

void MainWindow::ResizeClock() {
  AutoSizeLabel(*lbt_);
}

QLabel* MainWindow::CreateLabel(const LabelRow& row, QWidget* parent) {
  QLabel* label = nullptr;
  if (row.array == LabelArray::None) {
    label = new QLabel(parent);
  } else {
    // One reaction for the whole array, told the element's index.
    auto* element = new ClickLabel(parent);
    const auto index = static_cast<std::int16_t>(row.index);
    if (row.array == LabelArray::Label5) {
      connect(element, &ClickLabel::Clicked, this, [this, index] { model_.Label5Click(index); });
    } else {
      connect(element, &ClickLabel::Clicked, this, [this, index] { model_.Label6Click(index); });
    }
    label = element;
  }
  StyleLabel(label, row);
  label->setGeometry(PixelsX(row.rect.left), PixelsY(row.rect.top), PixelsX(row.rect.width),
                     PixelsY(row.rect.height));
  if (row.autoSize) {
    // Exactly the caption on one line, from the same top-left corner.
    AutoSizeLabel(*label);
  }
  return label;
}

void MainWindow::CreateWindowLabels() {
  for (const LabelRow& row : WindowLabels()) {
    QLabel* label = CreateLabel(row, client_);
    if (row.look == LabelLook::Clock) {
      lbt_ = label;
    }
  }
}

QLineEdit* MainWindow::CreateField(Field field, QWidget* parent, const QString& accessibleName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(NameText(NameOf(field)));
  edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  edit->setText(ToQString(model_.Text(field)));
  edit->setAccessibleName(accessibleName);
  // Every change of the text but the model's own: typing, pasting, undo, and
  // an assistive technology's edit over the accessibility interface, which
  // Qt makes with setText and so without textEdited.
  connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
    if (!showingModelText_) {
      model_.SetText(field, ToU16String(text));
    }
  });
  edit->installEventFilter(this);
  keyDownSources_.insert(edit, field);
  fields_[static_cast<std::size_t>(field)] = edit;
  return edit;
}

void MainWindow::CreateMaterialList(QWidget* parent, const QString& accessibleName) {
  cmbWire_ = new QComboBox(parent);
  cmbWire_->setObjectName(NameText(NameOf(Field::CmbWire)));
  // When an edit ends (Return, focus leaving) on a text equal to an item, Qt
  // selects that item and reports it as activated. That is no choice of the
  // user's, so no Click: the flag brackets Qt's own reaction to the end of
  // the edit, which runs between these two connections.
  auto* edit = new QLineEdit(cmbWire_);
  connect(edit, &QLineEdit::editingFinished, this, [this] { listEditEnding_ = true; });
  cmbWire_->setLineEdit(edit);
  connect(edit, &QLineEdit::editingFinished, this, [this] { listEditEnding_ = false; });
  // Items come from the model alone, and the edit part shows exactly what
  // the user typed: no items added on Return, no completion typed ahead.
  cmbWire_->setInsertPolicy(QComboBox::NoInsert);
  cmbWire_->setCompleter(nullptr);
  cmbWire_->setAccessibleName(accessibleName);
  cmbWire_->lineEdit()->setAccessibleName(accessibleName);
  cmbWire_->setEditText(ToQString(model_.Text(Field::CmbWire)));
  connect(cmbWire_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetText(Field::CmbWire, ToU16String(text)); });
  // The list also rewrites its edit part itself when an item is chosen, and
  // then reports the choice, which is a Click, not a Change. Any other text
  // that the model has not been told of by the end of the event (an
  // assistive technology's edit) reaches it afterwards as an edit.
  connect(cmbWire_->lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (!showingModelText_) {
      QMetaObject::invokeMethod(this, &MainWindow::ReportListEdit, Qt::QueuedConnection);
    }
  });
  // A choice from the item list, by mouse or by the arrow keys.
  connect(cmbWire_, &QComboBox::activated, this, [this](int index) {
    if (!listEditEnding_) {
      model_.SelectItem(index);
    }
  });
  cmbWire_->installEventFilter(this);
  cmbWire_->lineEdit()->installEventFilter(this);
  keyDownSources_.insert(cmbWire_, Field::CmbWire);
  keyDownSources_.insert(cmbWire_->lineEdit(), Field::CmbWire);
}

void MainWindow::CreatePanels() {
  groupBoxStyle_.reset(QStyleFactory::create(QStringLiteral("Windows")));
  for (const PanelTable& panel : Panels()) {
    auto* box = new QGroupBox(ToQString(panel.box.caption), client_);
    box->setObjectName(NameText(panel.box.name));
    box->setGeometry(PixelsX(panel.box.rect.left), PixelsY(panel.box.rect.top),
                     PixelsX(panel.box.rect.width), PixelsY(panel.box.rect.height));
    // Opaque, so that the connector lines end under the box's edge.
    box->setAutoFillBackground(true);
    box->installEventFilter(client_);
    // The caption in the top border line, with the children placed from the
    // outer corner; Fusion would set the caption above the border instead.
    box->setStyle(groupBoxStyle_.get());
    for (const PanelRow& row : panel.rows) {
      QLabel* caption = CreateLabel(row.caption, box);

      // "漆包线 线径mm ф": panel and caption, so a screen reader can tell the
      // same caption in two panels apart.
      const QString accessibleName = box->title() + u' ' + caption->text();
      QWidget* control = nullptr;
      if (row.field == Field::CmbWire) {
        CreateMaterialList(box, accessibleName);
        control = cmbWire_;
      } else {
        control = CreateField(row.field, box, accessibleName);
      }
      control->setGeometry(PixelsX(row.fieldRect.left), PixelsY(row.fieldRect.top),
                           PixelsX(row.fieldRect.width), PixelsY(row.fieldRect.height));
      caption->setBuddy(control);
      tabStops_.append({row.fieldTabIndex, control});
    }
  }
}

void MainWindow::CreateLines() {
  QList<QLine> lines;
  for (const LineRow& row : Lines()) {
    lines.append(
        QLine(PixelsX(row.from.x), PixelsY(row.from.y), PixelsX(row.to.x), PixelsY(row.to.y)));
  }
  client_->SetLines(std::move(lines));
}

void MainWindow::SetTabOrder() {
  std::sort(tabStops_.begin(), tabStops_.end(),
            [](const auto& left, const auto& right) { return left.first < right.first; });
  // Qt's focus chain is a ring, so the last stop leads back to the first.
  for (qsizetype i = 1; i < tabStops_.size(); ++i) {
    QWidget::setTabOrder(tabStops_[i - 1].second, tabStops_[i].second);
  }
}

// ---- the model's writes

void MainWindow::ReportListEdit() {
  std::u16string text = ToU16String(cmbWire_->currentText());
  if (text != model_.Text(Field::CmbWire)) {
    model_.SetText(Field::CmbWire, std::move(text));
  }
}

void MainWindow::FieldWritten(Field field) {
  const QScopedValueRollback<bool> showing(showingModelText_, true);
  const QString text = ToQString(model_.Text(field));
  if (field == Field::CmbWire) {
    if (cmbWire_->currentText() != text) {
      const QSignalBlocker blocker(cmbWire_);
      cmbWire_->setEditText(text);
    }
    return;
  }
  QLineEdit* edit = fields_[static_cast<std::size_t>(field)];
  // The user's own edit comes back as a write of the same text; leaving it
  // alone keeps the cursor where the user is typing.
  if (edit != nullptr && edit->text() != text) {
    edit->setText(text);
  }
}

void MainWindow::ListChanged() {
  const QScopedValueRollback<bool> showing(showingModelText_, true);
  const QSignalBlocker blocker(cmbWire_);
  QStringList items;
  for (const std::u16string& item : model_.Items()) {
    items.append(ToQString(item));
  }
  cmbWire_->clear();
  cmbWire_->addItems(items);
  cmbWire_->setCurrentIndex(model_.SelectedIndex());
  cmbWire_->setEditText(ToQString(model_.Text(Field::CmbWire)));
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

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Shown by the program, not restored by the window manager.
  if (!event->spontaneous()) {
    ComeToFront(this);
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A window manager that offers minimise anyway (openbox) would hide the
  // window with no taskbar button to bring it back by: while minimised it has
  // one, like any minimised program, and it goes again when restored.
  if (event->type() == QEvent::WindowStateChange) {
    SetOnTaskbar(this, isMinimized());
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  std::int16_t cancel = 0;
  model_.Unload(cancel);
  if (cancel == 0) {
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
  QFont font = lbt_->font();
  font.setFamily(ToQString(family));
  lbt_->setFont(font);
  ResizeClock();
}

void MainWindow::SetClockFontSize(double points) {
  QFont font = lbt_->font();
  font.setPointSizeF(points);
  lbt_->setFont(font);
  ResizeClock();
}

void MainWindow::SetClockCaption(std::u16string_view caption) {
  if (clockReading_) {
    clockCaptions_.Show(*lbt_, ToQString(caption), *clockReading_);
  } else {
    lbt_->setText(ToQString(caption));
  }
  ResizeClock();
}

void MainWindow::MessageBox(std::u16string_view prompt, std::int32_t /*style*/,
                            std::u16string_view caption) {
  // Every style the model asks for is one OK button without an icon.
  ShowBox(ToQString(prompt), ToQString(caption));
}

void MainWindow::ShowBox(const QString& prompt, const QString& caption) {
  // The control that has the focus, or that gets it when the window is
  // active again: a box that comes up while the user works elsewhere
  // returns the window to the same place.
  QPointer<QWidget> focus = QApplication::focusWidget();
  if (focus == nullptr) {
    focus = focusWidget();
  }
  services_.ShowMessageBox(this, prompt, caption);
  // The box was closed by the user, in this program. Some window managers
  // (openbox) then focus nothing, as this window is not on the taskbar.
  if (focus != nullptr) {
    focus->setFocus(Qt::OtherFocusReason);
    ComeToFront(focus->window());
  }
}

void MainWindow::OpenWebAddress(std::u16string_view address) {
  services_.OpenUrl(WebUrlForAddress(ToQString(address)));
}

void MainWindow::PrintWindow() {
  // Returns at once; a failure comes back later, on this thread.
  services_.PrintWidget(client_, [this](const QString& reason) {
    ShowBox(QStringLiteral("打印失败：") + reason, ToQString(kApplicationTitle));
  });
}

void MainWindow::EndProgram() {
  services_.EndProgram();
}

}  // namespace wiretools
