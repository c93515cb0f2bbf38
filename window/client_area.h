// The window's surface below the menu bar. It draws the connector lines, so
// the group boxes, its children, cover their ends.
#pragma once

#include <QLine>
#include <QList>
#include <QWidget>

namespace wiretools {

class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;

  // End points in pixels of this widget.
  void SetLines(QList<QLine> lines) { lines_ = std::move(lines); }
  const QList<QLine>& Lines() const { return lines_; }

  // The colour of an active window's caption bar in the desktop's scheme.
  QColor LineColour() const;
  // 3 pixels at 96 dots per inch, in pixels of this widget.
  int LineWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Installed on the group boxes: see client_area.cpp.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QLine> lines_;
};

}  // namespace wiretools
