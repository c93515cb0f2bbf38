// Where the keyboard focus goes back to after a message box: the field that
// last had it, in the window made active again. What held the focus when
// the box came may be gone or show nothing by then: the material list's
// popup (which the box closes), or the menu bar reached with Alt.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace wiretools {

class FocusReturn : public QObject {
 public:
  // Follows the focus within window, which it must not outlive.
  explicit FocusReturn(QWidget* window);

  // Before a box: an open popup is closed, so that nothing of it keeps the
  // focus or the keyboard grab behind the box. Until Restore, where the
  // focus goes (into the box, or wherever the box puts it) is not the user's.
  void CloseForBox();
  // After it: the window active and the field focused.
  void Restore();

  // The control the focus returns to.
  QWidget* Field() const;

 private:
  void FocusChanged(QWidget* now);

  QWidget* window_;
  QPointer<QWidget> field_;
  bool boxOpen_ = false;
};

}  // namespace wiretools
