#include "window/list_edit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>

namespace wiretools {

namespace {

// QLineEdit keeps this many pixels free on either side of its text, inside
// its contents (a fixed value of Qt's).
constexpr int kInnerMargin = 2;

}  // namespace

ListEdit::ListEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    FitText();
    // setText() clears the modified flag before it tells of the new text; a
    // user's edit sets it. Only what the user types keeps the cursor at its
    // end. The list sets the text of a choice again, unchanged, which puts
    // the cursor back at the end without a signal: hence after the event.
    if (!isModified()) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!isModified()) {
              home(false);
            }
          },
          Qt::QueuedConnection);
    }
  });
}

void ListEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The list's own popup takes the focus only for the moment of a choice.
  if (event->reason() != Qt::PopupFocusReason) {
    home(false);
  }
}

void ListEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  FitText();
}

void ListEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FitText();
  }
}

void ListEdit::FitText() {
  // The text's advance and the one pixel of the cursor after it, as QLineEdit
  // measures what it must scroll.
  const int needed = fontMetrics().horizontalAdvance(text()) + 1;
  const int usual = contentsRect().width() - 2 * kInnerMargin;
  const int margin = needed > usual && needed <= contentsRect().width() ? -kInnerMargin : 0;
  if (textMargins().left() != margin) {
    setTextMargins(margin, 0, margin, 0);
  }
}

}  // namespace wiretools
