#include "window/caption_bar.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include "window/interface_language.h"

namespace wiretools {

bool ProgramDrawsFrame() {
  return QGuiApplication::platformName().startsWith(u"wayland");
}

namespace {

constexpr char kNoDecorationsVariable[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

}  // namespace

WithoutQtDecorations::WithoutQtDecorations()
    : set_(!qEnvironmentVariableIsSet(kNoDecorationsVariable)) {
  if (set_) {
    qputenv(kNoDecorationsVariable, "1");
  }
}

WithoutQtDecorations::~WithoutQtDecorations() {
  if (set_) {
    qunsetenv(kNoDecorationsVariable);
  }
}

namespace {

// Colours of an active and an inactive caption in the desktop's scheme; the
// connector lines use the same active colour.
QPalette::ColorGroup CaptionGroup(const QWidget* bar) {
  return bar->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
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
  ShowActivation();
  // The window's size, caption and activation reach the bar through it.
  window->installEventFilter(this);
}

void CaptionBar::ShowActivation() {
  QPalette colours = caption_->palette();
  const QPalette::ColorGroup group = CaptionGroup(this);
  colours.setColor(QPalette::WindowText,
                   palette().color(group, isActiveWindow() ? QPalette::HighlightedText
                                                           : QPalette::BrightText));
  colours.setColor(QPalette::ButtonText, colours.color(QPalette::WindowText));
  caption_->setPalette(colours);
  close_->setPalette(colours);
  update();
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
      ShowActivation();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void CaptionBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette::ColorGroup group = CaptionGroup(this);
  painter.fillRect(rect(), isActiveWindow() ? palette().color(group, QPalette::Highlight)
                                            : palette().color(group, QPalette::Dark));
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
