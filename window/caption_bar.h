// The window's own caption bar, for a platform on which the program draws its
// frame (Wayland): the caption and a close button, nothing else, as on a
// window manager's tool-window frame. Dragging it moves the window.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace wiretools {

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
