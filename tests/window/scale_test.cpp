// The real window at the scale the environment asks for (QT_SCALE_FACTOR,
// QT_FONT_DPI), in the language of the desktop the environment describes
// (LANG), read back from the screen as the X server shows it: the whole
// window grows by one factor, no caption is cut off, and the connector lines
// still reach the group boxes. Run on the xcb platform under Xvfb (see
// run_on_xvfb.sh) once per setting.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "tests/support/recording_desktop_services.h"
#include "tests/support/window_controls.h"
#include "window/client_area.h"
#include "window/language/interface_language.h"
#include "window/layout_tables.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

// The blank pixels, at 96 dpi, that a caption keeps from the field it names.
constexpr double kLeastCaptionGap = 2.0;

// The factor the environment asks for: Qt scales by QT_SCALE_FACTOR, and
// takes a font resolution other than 96 dpi as a factor as well.
double RequestedScale() {
  bool ok = false;
  double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  if (!ok || factor <= 0) {
    factor = 1.0;
  }
  const int fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
  if (fontDpi > 0) {
    factor *= fontDpi / 96.0;
  }
  return factor;
}

// The bounding box of the pixels of image inside area that differ from
// background by more than a faint anti-aliasing shade.
QRect InkBox(const QImage& image, const QRect& area, QColor background) {
  QRect box;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int difference = std::abs(c.red() - background.red()) +
                             std::abs(c.green() - background.green()) +
                             std::abs(c.blue() - background.blue());
      if (difference > 96) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

// The same text drawn freely, with room all round, in the same font at the
// same device pixel ratio: the size its ink has when nothing cuts it.
QSize FreeInkSize(const QString& text, const QFont& font, const QWidget& widget, QColor ink,
                  QColor background) {
  const qreal ratio = widget.devicePixelRatioF();
  const QSize logical(2000, 300);
  QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  // Points become pixels at the widget's logical resolution.
  image.setDotsPerMeterX(static_cast<int>(std::lround(widget.logicalDpiX() / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(widget.logicalDpiY() / 0.0254)));
  image.fill(background);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(QPoint(100, 100), QSize(1800, 100)), Qt::AlignLeft | Qt::AlignTop, text);
  }
  return InkBox(image, image.rect(), background).size();
}

// The part of a widget's rectangle, in its own coordinates, that no opaque
// sibling stacked above it covers ("TM" reaches under the skin-effect box).
// Ink cut off by such a sibling still counts as missing.
QRect VisiblePart(const QWidget& widget) {
  QRect visible = widget.geometry();
  const QObjectList& siblings = widget.parentWidget()->children();
  for (auto it = siblings.begin() + siblings.indexOf(&widget) + 1; it != siblings.end(); ++it) {
    const auto* above = qobject_cast<const QWidget*>(*it);
    if (above == nullptr || !above->isVisible() || !above->autoFillBackground() ||
        !above->geometry().intersects(visible)) {
      continue;
    }
    const QRect cover = above->geometry();
    if (cover.left() > visible.left()) {
      visible.setRight(cover.left() - 1);
    } else if (cover.top() > visible.top()) {
      visible.setBottom(cover.top() - 1);
    }
  }
  return visible.translated(-widget.pos());
}

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void windowScalesByOneFactor();
  void captionsAreWhole_data();
  void captionsAreWhole();
  void linesAreThreePixelsAtTheScale();
  void linesReachTheBoxes_data();
  void linesReachTheBoxes();
  void materialNameShowsFromItsStart_data();
  void materialNameShowsFromItsStart();

 private:
  QImage GrabScreen() const;
  // A point of the window's content in pixels of the screenshot.
  QPoint DevicePoint(const QWidget* widget, QPoint logical) const;
  QRect DeviceRect(const QWidget* widget, QRect logical) const;

  RecordingDesktopServices services_;
  std::unique_ptr<MainWindow> window_;
  QImage screen_;
  qreal ratio_ = 1.0;
};

void ScaleTest::initTestCase() {
  if (QGuiApplication::platformName() != u"xcb") {
    QSKIP("needs the xcb platform: the scale is read back from the X server");
  }
  // As the program chooses; a catalogue that would not load fails here.
  const InterfaceLanguage language = DesktopLanguage();
  QCOMPARE(UseInterfaceLanguage(language), language);
  window_ = std::make_unique<MainWindow>(services_);
  qInfo("language: %s, window title: %s",
        language == InterfaceLanguage::English ? "English" : "Chinese",
        qPrintable(window_->windowTitle()));
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // The clock in its tick font, so that its label has its running size.
  window_->Model().Tim1Timer();
  QTest::qWait(300);  // the window manager's frame and the last repaint
  ratio_ = window_->devicePixelRatioF();
  const QPixmap shot = window_->screen()->grabWindow(window_->winId());
  screen_ = shot.toImage().convertToFormat(QImage::Format_RGB32);
  qInfo("scale %g: device pixel ratio %g, logical dpi %d, screenshot %dx%d", RequestedScale(),
        ratio_, window_->logicalDpiX(), screen_.width(), screen_.height());
  QVERIFY(!screen_.isNull());
  // The window runs at the scale asked for. The test is always run with a
  // setting: one lost on the way to the program would leave every check
  // below looking at scale 1.
  QVERIFY2(qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_FONT_DPI"),
           "no QT_SCALE_FACTOR or QT_FONT_DPI: no scale to check");
  if (qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") == u"0") {
    QCOMPARE(ratio_, 1.0);
    const int fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    QCOMPARE(window_->logicalDpiX(), fontDpi > 0 ? fontDpi : 96);
  } else {
    QCOMPARE(ratio_, RequestedScale());
  }
}

void ScaleTest::cleanupTestCase() {
  window_.reset();
}

QPoint ScaleTest::DevicePoint(const QWidget* widget, QPoint logical) const {
  const QPointF inWindow = widget->mapTo(window_.get(), logical);
  return QPoint(static_cast<int>(std::floor(inWindow.x() * ratio_)),
                static_cast<int>(std::floor(inWindow.y() * ratio_)));
}

QRect ScaleTest::DeviceRect(const QWidget* widget, QRect logical) const {
  const QPoint topLeft = DevicePoint(widget, logical.topLeft());
  const QPoint end =
      DevicePoint(widget, logical.topLeft() + QPoint(logical.width(), logical.height()));
  return QRect(topLeft, end - QPoint(1, 1));
}

void ScaleTest::windowScalesByOneFactor() {
  const double scale = RequestedScale();
  QCOMPARE(ratio_ * window_->logicalDpiX() / 96.0, scale);
  const QWidget* client = window_->ClientAreaWidget();
  const QRect area = DeviceRect(client, client->rect());
  QVERIFY2(std::abs(area.width() - 502 * scale) <= 1 && std::abs(area.height() - 576 * scale) <= 1,
           qPrintable(QStringLiteral("client area %1x%2 on the screen at scale %3")
                          .arg(area.width())
                          .arg(area.height())
                          .arg(scale)));
  // The screenshot holds the whole window: the screen is large enough.
  // (Qt may round the window's native size down by a pixel.)
  QVERIFY(screen_.rect().adjusted(0, 0, 1, 1).contains(area));
  // The window font, 9 points, in device pixels.
  const QFontInfo info(window_->font());
  QVERIFY(std::abs(info.pixelSize() * ratio_ - 12 * scale) <= 1.0);
}

void ScaleTest::captionsAreWhole_data() {
  QTest::addColumn<QString>("name");
  for (const LabelRow& row : WindowLabels()) {
    QTest::newRow(row.name.data())
        << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
  }
  for (const PanelTable& panel : Panels()) {
    QTest::newRow(panel.box.name.data()) << QString::fromLatin1(
        panel.box.name.data(), static_cast<qsizetype>(panel.box.name.size()));
    for (const PanelRow& row : panel.rows) {
      QTest::newRow(row.caption.name.data()) << QString::fromLatin1(
          row.caption.name.data(), static_cast<qsizetype>(row.caption.name.size()));
    }
  }
}

// A caption's ink on the screen is as large as the same text drawn with room
// all round: nothing of it is cut by its own size, its box or a neighbour.
void ScaleTest::captionsAreWhole() {
  QFETCH(QString, name);
  QWidget* widget = window_->findChild<QWidget*>(name);
  QVERIFY(widget != nullptr);
  QString text;
  QRect area;
  QColor ink;
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    text = box->title();
    area = DeviceRect(box, GroupBoxTitleRect(*box));
    ink = box->palette().color(QPalette::WindowText);
  } else {
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label != nullptr);
    text = label->text();
    area = DeviceRect(label, VisiblePart(*label));
    ink = label->palette().color(QPalette::WindowText);
    // Not under the field it names, nor past the edge of its box.
    if (QWidget* field = label->buddy()) {
      QVERIFY2(!label->geometry().intersects(field->geometry()),
               qPrintable(name + QStringLiteral(" runs under its field")));
    }
    QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
             qPrintable(name + QStringLiteral(" runs past its container")));
  }
  // Its top-left corner lies above the first glyph and shows what the text
  // is drawn on.
  const QColor background = screen_.pixelColor(area.topLeft());
  const QRect onScreen = InkBox(screen_, area, background);
  const QSize free = FreeInkSize(text, widget->font(), *widget, ink, background);
  QVERIFY2(!onScreen.isEmpty(), qPrintable(name + QStringLiteral(" shows nothing")));
  // Clear of the field it names: some blank pixels between its last ink and
  // the field's frame, at every scale.
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy() != nullptr) {
    const QWidget* field = label->buddy();
    const int fieldLeft = DeviceRect(field, field->rect()).left();
    const int gap = fieldLeft - 1 - onScreen.right();
    const int least = static_cast<int>(std::ceil(kLeastCaptionGap * RequestedScale()));
    qInfo("%s: %d device pixels clear of its field", qPrintable(name), gap);
    QVERIFY2(gap >= least, qPrintable(QStringLiteral("%1 \"%2\" ends %3 device pixels from its "
                                                     "field, %4 at the least")
                                          .arg(name, text)
                                          .arg(gap)
                                          .arg(least)));
  }
  QVERIFY2(std::abs(onScreen.width() - free.width()) <= 1 &&
               std::abs(onScreen.height() - free.height()) <= 1,
           qPrintable(QStringLiteral("%1 \"%2\": %3x%4 on the screen, %5x%6 drawn freely")
                          .arg(name, text)
                          .arg(onScreen.width())
                          .arg(onScreen.height())
                          .arg(free.width())
                          .arg(free.height())));
}

// Across the horizontal Line3, halfway along: 3 pixels at 96 dpi, scaled.
void ScaleTest::linesAreThreePixelsAtTheScale() {
  auto* client = static_cast<ClientArea*>(window_->ClientAreaWidget());
  const QLine line3 = client->Lines().at(1);
  const QColor colour = client->LineColour();
  const QPoint middle = DevicePoint(client, (line3.p1() + line3.p2()) / 2);
  int thickness = 0;
  for (int y = middle.y() - 20; y <= middle.y() + 20; ++y) {
    thickness += screen_.pixelColor(middle.x(), y) == colour ? 1 : 0;
  }
  const double expected = 3 * RequestedScale();
  QVERIFY2(
      std::abs(thickness - expected) <= 1.0,
      qPrintable(
          QStringLiteral("Line3 is %1 pixels thick, %2 expected").arg(thickness).arg(expected)));
}

void ScaleTest::linesReachTheBoxes_data() {
  QTest::addColumn<int>("line");  // index into Lines()
  QTest::addColumn<QString>("fromBox");
  QTest::addColumn<QString>("toBox");
  QTest::newRow("Line4: Foil to 漆包线") << 0 << "Frame3"
                                         << "Frame1";
  QTest::newRow("Line2: 趋表效应 to 漆包线") << 2 << "Frame4"
                                             << "Frame1";
}

// Walking along the line on the screen from its middle to either end, its
// colour goes on until the border of the box that covers the end.
void ScaleTest::linesReachTheBoxes() {
  QFETCH(int, line);
  QFETCH(QString, fromBox);
  QFETCH(QString, toBox);
  auto* client = static_cast<ClientArea*>(window_->ClientAreaWidget());
  const QLine segment = client->Lines().at(line);
  const QColor colour = client->LineColour();
  const auto isLine = [&](QPointF device) {
    const QColor c = screen_.pixelColor(device.toPoint());
    return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
               std::abs(c.blue() - colour.blue()) <=
           48;
  };
  const QPointF middle =
      QPointF(DevicePoint(client, segment.p1()) + DevicePoint(client, segment.p2())) / 2.0;
  QVERIFY2(isLine(middle), "no line colour in the middle of the line");
  const QColor background = client->palette().color(QPalette::Window);
  for (const auto& [end, boxName] :
       {std::pair{segment.p1(), fromBox}, std::pair{segment.p2(), toBox}}) {
    const auto* box = window_->findChild<QGroupBox*>(boxName);
    QVERIFY(box != nullptr);
    const QRect boxArea = DeviceRect(box, box->rect());
    const QPointF target = DevicePoint(client, end);
    const QPointF step =
        (target - middle) / std::hypot(target.x() - middle.x(), target.y() - middle.y());
    // Along the line's colour to where it ends on the screen.
    QPointF point = middle;
    for (int steps = 0; isLine(point) && steps < 4000; ++steps) {
      point += step;
    }
    // There the box's frame covers it: within a pixel or two of the box,
    // and not the window's background, which a line stopping short shows.
    const QPoint reached = point.toPoint();
    const int dx = std::max({boxArea.left() - reached.x(), 0, reached.x() - boxArea.right()});
    const int dy = std::max({boxArea.top() - reached.y(), 0, reached.y() - boxArea.bottom()});
    const QColor there = screen_.pixelColor(reached);
    const QString where =
        QStringLiteral("%1 ends at (%2, %3), %4 pixels from %5, on %6")
            .arg(QString::fromLatin1(Lines()[static_cast<std::size_t>(line)].name.data()))
            .arg(reached.x())
            .arg(reached.y())
            .arg(std::hypot(dx, dy))
            .arg(boxName, there.name());
    QVERIFY2(std::hypot(dx, dy) <= 2.0, qPrintable(where));
    QVERIFY2(there != background, qPrintable(where));
  }
}

QImage ScaleTest::GrabScreen() const {
  return window_->screen()
      ->grabWindow(window_->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void ScaleTest::materialNameShowsFromItsStart_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<QString>("how");
  for (int item = 0; item < 3; ++item) {
    for (const char* how : {"chosen", "chosen, focus gone", "typed, focus gone"}) {
      QTest::addRow("item %d %s", item, how) << item << QString::fromLatin1(how);
    }
  }
}

// What CmbWire's edit part draws of a material name, read from the screen,
// against the name drawn alone in the same font: the same glyphs from the
// first on, whole where the name fits, never a glyph cut at the start.
void ScaleTest::materialNameShowsFromItsStart() {
  QFETCH(int, item);
  QFETCH(QString, how);
  auto* list = window_->findChild<QComboBox*>(QStringLiteral("CmbWire"));
  QVERIFY(list != nullptr);
  QLineEdit* edit = list->lineEdit();
  const QString name = list->itemText(item);
  list->setFocus();
  QTRY_VERIFY(edit->hasFocus());
  if (how.startsWith(u"typed")) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // As an input method commits it: key clicks carry no Chinese.
    QInputMethodEvent typing;
    typing.setCommitString(name);
    QApplication::sendEvent(edit, &typing);
  } else {
    // The arrow keys choose as a user does; land on the item from its neighbour.
    const int from = item == 0 ? 1 : item - 1;
    while (list->currentIndex() != from) {
      QTest::keyClick(list, list->currentIndex() < from ? Qt::Key_Down : Qt::Key_Up);
    }
    QTest::keyClick(list, from < item ? Qt::Key_Down : Qt::Key_Up);
  }
  QCOMPARE(list->currentText(), name);
  if (how.endsWith(u"focus gone")) {
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(!edit->hasFocus());
  }
  // The edit part's inside, without the caret where it stands.
  // Inset by a device pixel: at fractional scales the list's frame reaches
  // into the edit part's rounded rectangle.
  const QRect inside = DeviceRect(edit, edit->rect()).adjusted(1, 1, -1, -1);
  const QColor background = edit->palette().color(QPalette::Base);
  const QColor ink = edit->palette().color(QPalette::Text);
  const qreal ratio = ratio_;
  const auto inkMask = [](const QImage& image, const QRect& area, QColor ground) {
    QImage mask(area.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < area.height(); ++y) {
      for (int x = 0; x < area.width(); ++x) {
        const QPoint at = area.topLeft() + QPoint(x, y);
        const QColor c = image.pixelColor(at);
        const int difference = std::abs(c.red() - ground.red()) +
                               std::abs(c.green() - ground.green()) +
                               std::abs(c.blue() - ground.blue());
        mask.setPixel(x, y, difference > 96 ? 1 : 0);
      }
    }
    return mask;
  };
  // The name alone.
  const QSize logical(1000, 100);
  QImage alone((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
  alone.setDevicePixelRatio(ratio);
  alone.setDotsPerMeterX(static_cast<int>(std::lround(edit->logicalDpiX() / 0.0254)));
  alone.setDotsPerMeterY(static_cast<int>(std::lround(edit->logicalDpiY() / 0.0254)));
  alone.fill(background);
  {
    QPainter painter(&alone);
    painter.setFont(edit->font());
    painter.setPen(ink);
    painter.drawText(QPoint(50, 50), name);
  }
  alone.setDevicePixelRatio(1.0);
  const QRect aloneInk = InkBox(alone, alone.rect(), background);
  QVERIFY(!aloneInk.isEmpty());
  const QImage aloneMask = inkMask(alone, aloneInk, background);

  QImage shot;
  QRect fieldInk;
  int mismatch = 0;
  int compared = 0;
  // How much of the name the field shows, and how much of that differs
  // from the name alone, laid on it as well as it fits.
  const auto measure = [&] {
    shot = GrabScreen();
    const QImage fieldMask = inkMask(shot, inside, background);
    fieldInk = QRect();
    for (int y = 0; y < fieldMask.height(); ++y) {
      for (int x = 0; x < fieldMask.width(); ++x) {
        if (fieldMask.pixelIndex(x, y) != 0) {
          fieldInk |= QRect(x, y, 1, 1);
        }
      }
    }
    if (fieldInk.isEmpty()) {
      return false;
    }
    // Ink of one with none of the other within a pixel: at fractional scales
    // the two are smoothed at different sub-pixel places.
    const auto inked = [](const QImage& mask, int x, int y) {
      return mask.valid(x, y) && mask.pixelIndex(x, y) != 0;
    };
    const auto near = [&](const QImage& mask, int x, int y) {
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
          if (inked(mask, nx, ny)) {
            return true;
          }
        }
      }
      return false;
    };
    mismatch = std::numeric_limits<int>::max();
    for (int dy = -1; dy <= 1; ++dy) {
      int differing = 0;
      int either = 0;
      const int dx = fieldInk.left();
      const int top = fieldInk.top() + dy;
      for (int y = 0; y < aloneMask.height(); ++y) {
        for (int x = 0; x < std::min(aloneMask.width(), fieldInk.width()); ++x) {
          const bool inField = inked(fieldMask, dx + x, top + y);
          const bool inAlone = inked(aloneMask, x, y);
          differing += (inField && !near(aloneMask, x, y)) ||
                               (inAlone && !near(fieldMask, dx + x, top + y))
                           ? 1
                           : 0;
          either += inField || inAlone ? 1 : 0;
        }
      }
      if (differing < mismatch) {
        mismatch = differing;
        compared = either;
      }
    }
    return mismatch * 100 <= compared * 3 &&
           (fieldInk.width() >= aloneInk.width() - 1 ||
            fieldInk.right() >= fieldMask.width() - 1 - static_cast<int>(4 * ratio));
  };
  // A quickly blinking caret, so that the wait sees the text between blinks.
  const int flashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(200);
  const bool shown = QTest::qWaitFor(measure, 3000);
  QApplication::setCursorFlashTime(flashTime);
  QVERIFY2(shown, qPrintable(QStringLiteral("\"%1\": %2 device pixels wide alone, %3 of them "
                                            "shown from %4 in the edit part of %5, %6 of %7 "
                                            "pixels differ from the name alone")
                                 .arg(name)
                                 .arg(aloneInk.width())
                                 .arg(fieldInk.width())
                                 .arg(fieldInk.left())
                                 .arg(inside.width())
                                 .arg(mismatch)
                                 .arg(compared)));
  qInfo("\"%s\": %d device pixels wide alone, the edit part %d, %d shown", qPrintable(name),
        aloneInk.width(), inside.width(), fieldInk.width());
}

}  // namespace wiretools

QTEST_MAIN(wiretools::ScaleTest)
#include "scale_test.moc"
