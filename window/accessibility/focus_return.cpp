#include "window/accessibility/focus_return.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "window/platform/come_to_front.h"
#include "window/window_widgets.h"

namespace wiretools {

FocusReturn::FocusReturn(QWidget* window) : QObject(window), window_(window) {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { FocusChanged(now); });
}

void FocusReturn::FocusChanged(QWidget* now) {
  // A field or the list of this window itself: not the list's popup (a
  // window of its own), not the menu bar, not a box.
  if (!boxOpen_ && now != nullptr && now->window() == window_ &&
      (qobject_cast<QLineEdit*>(now) != nullptr || qobject_cast<QComboBox*>(now) != nullptr)) {
    field_ = now;
  }
}

QWidget* FocusReturn::Field() const {
  if (field_ != nullptr) {
    return field_;
  }
  return window_->focusWidget();
}

void FocusReturn::CloseForBox() {
  boxOpen_ = true;
  // Each close takes one popup away; a popup that refuses to close ends the
  // loop rather than holding it.
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;) {
    popup->close();
    QWidget* next = QApplication::activePopupWidget();
    popup = next == popup ? nullptr : next;
  }
}

void FocusReturn::Restore() {
  boxOpen_ = false;
  ComeToFront(window_);
  if (QWidget* field = Field(); field != nullptr) {
    field->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace wiretools
