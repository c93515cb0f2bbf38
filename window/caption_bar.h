// The window's own caption bar, for a platform on which the program draws its
// frame (Wayland): the caption and a close button, nothing else, as on a
// window manager's tool-window frame. Dragging it moves the window.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace wiretools {

// True where the window draws its own frame. Qt's decorations on Wayland
// draw minimise and maximise whatever the window flags ask for.
bool ProgramDrawsFrame();

// While it lives, Qt's Wayland plugin leaves its own decorations out, unless
// the user's environment says otherwise. The plugin asks once, at the first
// window shown, and would start the GPU stack (Mesa's EGL and LLVM, some
// 50 MB) only to learn whether it could draw them; the window draws its own
// frame. Make it before the application object, while the program has one
// thread, and end it once the first window is shown: the programs the
// window starts later (the browser) inherit the environment as it was.
class WithoutQtDecorations {
 public:
  WithoutQtDecorations();
  ~WithoutQtDecorations();
  WithoutQtDecorations(const WithoutQtDecorations&) = delete;
  WithoutQtDecorations& operator=(const WithoutQtDecorations&) = delete;

 private:
  bool set_ = false;
};

class CaptionBar : public QWidget {
  Q_OBJECT

 public:
  // A child of the top-level window whose caption it shows; the window
  // keeps the bar's height free at its top (contents margin).
  explicit CaptionBar(QWidget* window);

  QToolButton* CloseButton() const { return close_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Active and inactive captions in the desktop's colours, legible.
  void ShowColours();

  QLabel* caption_ = nullptr;
  QToolButton* close_ = nullptr;
};

}  // namespace wiretools
