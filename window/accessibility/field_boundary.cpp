/*
 * Lets the base style paint line edits and combo boxes, then draws a more visible outline over the
 * result where the usual colour is too faint. ShowVisibleBoundary gives the controls of one window
 * a common style object.
 */
#include "window/accessibility/field_boundary.h"

#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include "window/look/legible_colours.h"

namespace wiretools {

namespace {

class BoundaryStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // The base style goes first; otherwise its own frame would cover the outline.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit) {
      Outline(option, painter);
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox) {
      Outline(option, painter);
    }
  }

 private:
  // Over Fusion's own outline, in its place: a rounded rectangle on the
  // control's edge, in the colour Fusion takes for it (the window's, 140 %
  // darker) made to reach 3:1 against the window.
  void Outline(const QStyleOption* option, QPainter* painter) const {
    // Under a style other than Fusion, or on a focused control, the outline already drawn stays as
    // it is.
    if (baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) != 0 ||
        (option->state & State_HasFocus) != 0) {
      return;
    }
    const QColor window = option->palette.color(QPalette::Window);
    const QColor drawn = window.darker(140);
    const QColor boundary = VisibleBoundaryColour(drawn, window);
    if (boundary == drawn) {
      return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel puts the one-pixel pen on pixel centres; on whole coordinates antialiasing
    // would smear it over two rows. With the rectangle one smaller, a control 100 wide is drawn
    // from 0.5 to 99.5 and stays inside its edge.
    painter->translate(0.5, 0.5);
    painter->setPen(boundary);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect.adjusted(0, 0, -1, -1)), 2, 2);
    painter->restore();
  }
};

}  // namespace

void ShowVisibleBoundary(QWidget& control, QWidget& window) {
  // QWidget::setStyle takes no ownership, so the window owns the style as its parent. The QPointer
  // turns null when that window dies, and the next call makes a new style. Another window gets its
  // own, while the earlier one stays with its parent.
  static QPointer<BoundaryStyle> shared;
  if (shared == nullptr || shared->parent() != &window) {
    shared = new BoundaryStyle;
    shared->setParent(&window);
  }
  control.setStyle(shared);
}

}  // namespace wiretools
