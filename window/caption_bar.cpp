#include "window/caption_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include "window/language/interface_language.h"
#include "window/look/legible_colours.h"

namespace wiretools {

namespace {

// Colours of an active and an inactive caption in the desktop's scheme; the
// connector lines use the same active colour.
QColor BarColour(const QPalette& palette, QPalette::ColorGroup group) {
  return group == QPalette::Active ? palette.color(QPalette::Active, QPalette::Highlight)
                                   : palette.color(QPalette::Inactive, QPalette::Dark);
}

// The caption's text on the bar, made legible where the scheme's is not
// (white on Fusion's blue).
QColor CaptionColour(const QPalette& palette, QPalette::ColorGroup group) {
  const QColor text = group == QPalette::Active
                          ? palette.color(QPalette::Active, QPalette::HighlightedText)
                          : palette.color(QPalette::Inactive, QPalette::BrightText);
  return LegibleTextColour(text, BarColour(palette, group));
}

}  // namespace

CaptionBar::CaptionBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("CaptionBar"));
  caption_ = new QLabel(window->windowTitle(), this);
  caption_->setTextFormat(Qt::PlainText);
  // The window itself is announced with its caption; the label would say it twice.
  caption_->setAccessibleName(QString());
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("CloseButton"));
  close_->setText(QStringLiteral("×"));
  close_->setAccessibleName(Shown(QT_TRANSLATE_NOOP("FrmWireTools", "关闭")));
  close_->setAutoRaise(true);
  // Not a stop of the window's tab order.
  close_->setFocusPolicy(Qt::NoFocus);
  connect(close_, &QToolButton::clicked, window, &QWidget::close);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 2, 2);
  row->addWidget(caption_, 1);
  row->addWidget(close_);
  setFixedHeight(fontMetrics().height() + 10);
  ShowColours();
  // The window's size, caption and activation reach the bar through it.
  window->installEventFilter(this);
}

void CaptionBar::ShowColours() {
  // Both groups at once: the caption and × are painted in the group of the
  // window's activation at that moment, the same the bar is painted in.
  QPalette colours;
  colours.setResolveMask(0);
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QPalette::ColorGroup shown = group == QPalette::Active ? group : QPalette::Inactive;
    colours.setColor(group, QPalette::WindowText, CaptionColour(palette(), shown));
    colours.setColor(group, QPalette::ButtonText, CaptionColour(palette(), shown));
  }
  caption_->setPalette(colours);
  close_->setPalette(colours);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      setGeometry(0, 0, static_cast<QWidget*>(watched)->width(), height());
      break;
    case QEvent::WindowTitleChange:
      caption_->setText(static_cast<QWidget*>(watched)->windowTitle());
      break;
    case QEvent::ActivationChange:
      update();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void CaptionBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    ShowColours();
  }
}

void CaptionBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(),
                   BarColour(palette(), isActiveWindow() ? QPalette::Active : QPalette::Inactive));
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  // The compositor moves the window; nothing happens on a double click, as
  // the window has no other size.
  if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
    window()->windowHandle()->startSystemMove();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace wiretools
