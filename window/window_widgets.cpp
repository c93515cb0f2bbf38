#include "window/window_widgets.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyle>
#include <QStyleFactory>

#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"
#include "window/caption_bar.h"
#include "window/click_label.h"
#include "window/client_area.h"
#include "window/label_fonts.h"
#include "window/language/interface_language.h"
#include "window/list_edit.h"
#include "window/look/label_auto_size.h"
#include "window/look/legible_colours.h"
#include "window/look/window_fonts.h"
#include "window/platform/come_to_front.h"
#include "window/platform/frame_choice.h"
#include "window/platform/x11_taskbar.h"
#include "window/qt_text.h"
#include "window/shown_texts.h"

namespace wiretools {

namespace {

QString NameText(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

constexpr QColor kContactBlue{0, 0, 255};
constexpr QColor kTrademarkGrey{224, 224, 224};

void StyleLabel(QLabel* label, const LabelRow& row) {
  label->setObjectName(NameText(row.name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(Shown(row.ownText) +
                 ToQString(VendorLineText(
                     row.vendor, CurrentInterfaceLanguage() == InterfaceLanguage::English)));
  if (row.array != LabelArray::None) {
    label->setProperty("index", row.index);
  }
  switch (row.look) {
    case LabelLook::Caption:
    case LabelLook::Clock:
      break;
    case LabelLook::Trademark:
      label->setFont(LabelFont(row.look));
      label->setAutoFillBackground(true);
      break;
    case LabelLook::Logo:
    case LabelLook::Contact:
    case LabelLook::ContactSmall:
      label->setFont(LabelFont(row.look));
      label->setToolTip(ToQString(kVendorWebUrl));
      break;
  }
}

// The colours of a label of its own look, worked out afresh from those it
// inherits whenever the palette changes: the blue of a contact line on the
// window's background, the window's text on the grey under "TM". Only these
// roles are the label's own; it takes the others from its parent.
QPalette OwnColours(LabelLook look, const QPalette& inherited) {
  QPalette colours;
  colours.setResolveMask(0);
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (look == LabelLook::Trademark) {
      colours.setColor(group, QPalette::Window, kTrademarkGrey);
      colours.setColor(
          group, QPalette::WindowText,
          LegibleTextColour(inherited.color(group, QPalette::WindowText), kTrademarkGrey));
    } else {
      colours.setColor(group, QPalette::WindowText,
                       LegibleTextColour(kContactBlue, inherited.color(group, QPalette::Window)));
    }
  }
  return colours;
}

// Menu bar items as tall as a line of the window font, whatever face draws
// their captions: the English captions' sans-serif face has a taller line
// than the Song face, and the bar, and with it the window, would grow by two
// pixels in English.
class MenuBarStyle : public QProxyStyle {
 public:
  explicit MenuBarStyle(int lineHeight) : lineHeight_(lineHeight) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_MenuBarItem) {
      return QProxyStyle::sizeFromContents(type, option, QSize(size.width(), lineHeight_),
                                           widget);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

 private:
  int lineHeight_;
};

bool HasOwnColours(LabelLook look) {
  return look == LabelLook::Trademark || look == LabelLook::Contact ||
         look == LabelLook::ContactSmall;
}

}  // namespace

WindowWidgets::WindowWidgets(QWidget* parent) : QMainWindow(parent) {
  InstallFontSubstitutes(InterfaceFont(CurrentInterfaceLanguage()));
  setObjectName(QStringLiteral("FrmWireTools"));
  setWindowTitle(ShownWindowCaption());
  SetFrame();
  setWindowIcon(QIcon(QStringLiteral(":/wiretools/wiretools.png")));
  setFont(InterfaceFont(CurrentInterfaceLanguage()));
  dpiX_ = logicalDpiX();
  dpiY_ = logicalDpiY();
}

WindowWidgets::~WindowWidgets() {
  // Deleted in place: taken out of the window first, every control would
  // inherit the application's font and lay out its text again, with
  // fallback fonts, just to be destroyed. Before the group boxes' style, as
  // the menu bar before its own.
  delete centralWidget();
  delete menuWidget();
}

void WindowWidgets::Build(WidgetBinding& binding) {
  CreateMenuBar(binding);
  CreateClientArea(binding);
  CreateWindowLabels(binding);
  CreatePanels(binding);
  CreateLines();
  SetTabOrder();
  ShowLegibleColours();
  // The menu bar plus the fixed client area, and nothing the user can resize.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FieldEdit(Field::TxtWireD)->setFocus();
  SetOnTaskbar(this, false);
}

void WindowWidgets::SetFrame() {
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

QWidget* WindowWidgets::ClientAreaWidget() {
  return client_;
}

int WindowWidgets::PixelsX(int twips) const {
  return TwipsToPixels(twips, dpiX_);
}
int WindowWidgets::PixelsY(int twips) const {
  return TwipsToPixels(twips, dpiY_);
}

void WindowWidgets::CreateMenuBar(WidgetBinding& binding) {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  // Owned by the bar, so that a style laid over it (the keyboard's) can take it.
  auto* barStyle = new MenuBarStyle(QFontMetrics(WindowFont(), bar).height());
  barStyle->setParent(bar);
  bar->setStyle(barStyle);
  for (const DispatchRow& command : kDispatchTable) {
    if (command.source != Source::Menu) {
      continue;
    }
    QAction* action = bar->addAction(Shown(MenuCaption(command.name)));
    action->setObjectName(NameText(command.name));
    binding.BindMenuCommand(command, *action);
  }
}

void WindowWidgets::CreateClientArea(WidgetBinding& binding) {
  client_ = new ClientArea(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setFixedSize(PixelsX(kClientWidthTwips), PixelsY(kClientHeightTwips));
  setCentralWidget(client_);

  auto* txt1 = new QLineEdit(client_);
  txt1->setObjectName(NameText(NameOf(Field::Txt1)));
  txt1->setGeometry(PixelsX(kTxt1Rect.left), PixelsY(kTxt1Rect.top), PixelsX(kTxt1Rect.width),
                    PixelsY(kTxt1Rect.height));
  txt1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  txt1->setText(binding.FieldText(Field::Txt1));
  txt1->setEnabled(false);
  txt1->setVisible(false);
  txt1->setFocusPolicy(Qt::NoFocus);
  fields_[static_cast<std::size_t>(Field::Txt1)] = txt1;
}

QLabel* WindowWidgets::CreateLabel(const LabelRow& row, QWidget* parent, WidgetBinding& binding) {
  QLabel* label = nullptr;
  if (row.array == LabelArray::None) {
    label = new QLabel(parent);
  } else {
    auto* element = new ClickLabel(parent);
    binding.BindLabel(row, *element);
    label = element;
  }
  StyleLabel(label, row);
  if (HasOwnColours(row.look)) {
    ownColourLabels_.append({label, row.look});
  }
  label->setGeometry(PixelsX(row.rect.left), PixelsY(row.rect.top), PixelsX(row.rect.width),
                     PixelsY(row.rect.height));
  if (row.autoSize) {
    // Exactly the caption on one line, from the same top-left corner.
    AutoSizeLabel(*label);
  }
  return label;
}

void WindowWidgets::CreateWindowLabels(WidgetBinding& binding) {
  for (const LabelRow& row : WindowLabels()) {
    QLabel* label = CreateLabel(row, client_, binding);
    if (row.look == LabelLook::Clock) {
      lbt_ = label;
    }
  }
}

QLineEdit* WindowWidgets::CreateField(Field field, QWidget* parent, const QString& accessibleName,
                                      WidgetBinding& binding) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(NameText(NameOf(field)));
  edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // Numbers in the monospaced face in either language: l, 1, I and O, 0 apart.
  edit->setFont(WindowFont());
  edit->setText(binding.FieldText(field));
  edit->setAccessibleName(accessibleName);
  fields_[static_cast<std::size_t>(field)] = edit;
  binding.BindField(field, *edit);
  return edit;
}

void WindowWidgets::CreateMaterialList(QWidget* parent, const QString& accessibleName,
                                       WidgetBinding& binding) {
  cmbWire_ = new QComboBox(parent);
  cmbWire_->setObjectName(NameText(NameOf(Field::CmbWire)));
  cmbWire_->setFont(WindowFont());
  auto* edit = new ListEdit(cmbWire_);
  binding.BindListEdit(*edit);
  cmbWire_->setLineEdit(edit);
  // Items come from the binding alone, and the edit part shows exactly what
  // the user typed: no items added on Return, no completion typed ahead.
  cmbWire_->setInsertPolicy(QComboBox::NoInsert);
  cmbWire_->setCompleter(nullptr);
  cmbWire_->setAccessibleName(accessibleName);
  cmbWire_->lineEdit()->setAccessibleName(accessibleName);
  cmbWire_->setEditText(binding.FieldText(Field::CmbWire));
  binding.BindList(*cmbWire_);
}

void WindowWidgets::CreatePanels(WidgetBinding& binding) {
  groupBoxStyle_.reset(QStyleFactory::create(QStringLiteral("Windows")));
  for (const PanelTable& panel : Panels()) {
    auto* box = new QGroupBox(Shown(panel.box.caption), client_);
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
      QLabel* caption = CreateLabel(row.caption, box, binding);

      // "漆包线 线径mm ф": panel and caption, so a screen reader can tell the
      // same caption in two panels apart.
      const QString accessibleName = box->title() + u' ' + caption->text();
      QWidget* control = nullptr;
      if (row.field == Field::CmbWire) {
        CreateMaterialList(box, accessibleName, binding);
        control = cmbWire_;
      } else {
        control = CreateField(row.field, box, accessibleName, binding);
      }
      control->setGeometry(PixelsX(row.fieldRect.left), PixelsY(row.fieldRect.top),
                           PixelsX(row.fieldRect.width), PixelsY(row.fieldRect.height));
      caption->setBuddy(control);
      tabStops_.append({row.fieldTabIndex, control});
    }
  }
}

void WindowWidgets::CreateLines() {
  QList<QLine> lines;
  for (const LineRow& row : Lines()) {
    lines.append(
        QLine(PixelsX(row.from.x), PixelsY(row.from.y), PixelsX(row.to.x), PixelsY(row.to.y)));
  }
  client_->SetLines(std::move(lines));
}

void WindowWidgets::SetTabOrder() {
  std::sort(tabStops_.begin(), tabStops_.end(),
            [](const auto& left, const auto& right) { return left.first < right.first; });
  // Qt's focus chain is a ring, so the last stop leads back to the first.
  for (qsizetype i = 1; i < tabStops_.size(); ++i) {
    QWidget::setTabOrder(tabStops_[i - 1].second, tabStops_[i].second);
  }
}

void WindowWidgets::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Shown by the program, not restored by the window manager.
  if (!event->spontaneous()) {
    ComeToFront(this);
  }
}

void WindowWidgets::ShowLegibleColours() {
  const QScopedValueRollback<bool> showing(showingColours_, true);
  // The desktop's palette, with those of its texts that are illegible on
  // their own background made legible.
  setPalette(LegibleRoles(QApplication::palette(this)));
  // Against the window's palette: Qt tells the window of a change before its
  // children take the new palette, and none of them has colours of its own.
  for (const auto& [label, look] : std::as_const(ownColourLabels_)) {
    label->setPalette(OwnColours(look, palette()));
  }
}

void WindowWidgets::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The desktop changed its palette (a dark mode switched on, a theme read).
  if (event->type() == QEvent::PaletteChange && !showingColours_) {
    ShowLegibleColours();
  }
  // A window manager that offers minimise anyway (openbox) would hide the
  // window with no taskbar button to bring it back by: while minimised it has
  // one, like any minimised program, and it goes again when restored.
  if (event->type() == QEvent::WindowStateChange) {
    SetOnTaskbar(this, isMinimized());
  }
}

}  // namespace wiretools
