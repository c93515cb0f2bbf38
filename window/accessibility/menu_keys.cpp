#include "window/accessibility/menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace wiretools {

namespace {

// The application's style, with the keyboard's current command drawn as
// Fusion draws a command whose menu is open. A bar reached with the mouse
// is drawn as before: the command under the pointer has no keyboard focus.
class KeyboardMenuBarStyle : public QProxyStyle {
 public:
  KeyboardMenuBarStyle() = default;
  // Over the bar's own style, which it takes.
  explicit KeyboardMenuBarStyle(QStyle* barStyle) : QProxyStyle(barStyle) {}

  // The bar's keyboard mode, which Alt and F10 enter: Fusion leaves it out.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) {
      return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
        (option->state & State_Selected) != 0) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem selected = *item;
        selected.state |= State_Sunken | State_HasFocus;
        QProxyStyle::drawControl(element, &selected, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// F10 in the window, without modifiers, puts the focus on the bar's first
// command; Left and Right go along it (the bar's own keys), Escape gives
// the focus back to the field it came from, and so does the end of a
// command chosen with Return, where the bar would keep a focus that shows
// nothing.
class F10Filter : public QObject {
 public:
  explicit F10Filter(QMainWindow& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    QMenuBar* bar = window_.menuBar();
    if (widget == nullptr || widget->window() != &window_ ||
        QApplication::activeModalWidget() != nullptr) {
      return false;
    }
    if (widget == bar && cameFrom_ != nullptr) {
      switch (key->key()) {
        case Qt::Key_Escape:
          GiveFocusBack();
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          QMetaObject::invokeMethod(this, &F10Filter::GiveFocusBack, Qt::QueuedConnection);
          return false;
        default:
          return false;
      }
    }
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || bar->hasFocus() ||
        bar->actions().isEmpty()) {
      return false;
    }
    cameFrom_ = QApplication::focusWidget();
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(bar->actions().constFirst());
    return true;
  }

 private:
  void GiveFocusBack() {
    QMenuBar* bar = window_.menuBar();
    if (bar->hasFocus() && cameFrom_ != nullptr) {
      bar->setActiveAction(nullptr);
      cameFrom_->setFocus(Qt::MenuBarFocusReason);
    }
    cameFrom_ = nullptr;
  }

  QMainWindow& window_;
  QPointer<QWidget> cameFrom_;
};

}  // namespace

void MakeMenuBarReachable(QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  // Laid over the style the bar has of its own (the height of its items), or
  // over the application's, which it must not take.
  auto* style = bar->testAttribute(Qt::WA_SetStyle) ? new KeyboardMenuBarStyle(bar->style())
                                                    : new KeyboardMenuBarStyle;
  style->setParent(bar);
  bar->setStyle(style);
  qApp->installEventFilter(new F10Filter(window));
}

}  // namespace wiretools
