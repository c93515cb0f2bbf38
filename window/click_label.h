// A label that reports a click: the left button pressed and released inside it.
#pragma once

#include <QLabel>

class QMouseEvent;

namespace wiretools {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace wiretools
