// Every text of the real window, of its notice box and of their own caption
// bars, measured from the pixels they are drawn with: on Qt's wayland
// platform (the program draws the caption bars there) in the light palette
// the program starts with, in qt6ct's "darker" scheme and in two
// high-contrast palettes, each set by the test. For each text the background
// is the most frequent colour of its rectangle and the ink the pixel that
// stands out most from it; their WCAG 2 contrast must reach 4.5:1.
#include <cmath>
#include <functional>
#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "panels/field.h"
#include "tests/support/window_controls.h"
#include "window/caption_bar.h"
#include "window/main_window.h"
#include "window/platform/frame_choice.h"
#include "window/qt_desktop_services.h"

namespace wiretools {

namespace {

// The measure, worked out here on its own rather than with the window's
// rule: sRGB to linear light, then WCAG 2's weights.
double Luminance(QRgb pixel) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
         0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb first, QRgb second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Sample {
  QRgb background = 0;
  QRgb ink = 0;
  double contrast = 0.0;
};

Sample Measure(const QImage& image, const QRect& rect) {
  std::map<QRgb, int> counts;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      ++counts[image.pixel(x, y) | 0xff000000U];
    }
  }
  Sample sample;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      most = count;
      sample.background = colour;
    }
  }
  for (const auto& [colour, count] : counts) {
    const double contrast = Contrast(colour, sample.background);
    if (contrast > sample.contrast) {
      sample.contrast = contrast;
      sample.ink = colour;
    }
  }
  return sample;
}

QString Hex(QRgb colour) {
  return QColor(colour).name();
}

// A high-contrast scheme: one colour for every text, one for every ground,
// and a selection in a third.
QPalette HighContrast(const QColor& text, const QColor& ground, const QColor& selection,
                      const QColor& selectedText) {
  QPalette palette(text, ground, text, QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), text,
                   text, ground, ground);
  palette.setColor(QPalette::Highlight, selection);
  palette.setColor(QPalette::HighlightedText, selectedText);
  palette.setColor(QPalette::ToolTipBase, ground);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Shadow, text);
  return palette;
}

// qt6ct's scheme file: each group's colours, in the order of QPalette's roles.
QPalette Qt6ctScheme(const QString& path) {
  QSettings scheme(path, QSettings::IniFormat);
  QPalette palette;
  const std::pair<const char*, QPalette::ColorGroup> groups[] = {
      {"ColorScheme/active_colors", QPalette::Active},
      {"ColorScheme/inactive_colors", QPalette::Inactive},
      {"ColorScheme/disabled_colors", QPalette::Disabled}};
  for (const auto& [key, group] : groups) {
    const QStringList colours = scheme.value(QLatin1String(key)).toStringList();
    for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role) {
      palette.setColor(group, static_cast<QPalette::ColorRole>(role),
                       QColor(colours[role].trimmed()));
    }
  }
  return palette;
}

const QString kDarkerScheme = QStringLiteral("/usr/share/qt6ct/colors/darker.conf");

// The window's rectangle of what shows of a widget (the edge of "TM" lies
// under a group box), inset by a margin that keeps a frame out.
QRect RectIn(const QWidget* widget, int margin = 0) {
  return widget->visibleRegion()
      .boundingRect()
      .translated(widget->mapTo(widget->window(), QPoint(0, 0)))
      .adjusted(margin, margin, -margin, -margin);
}

QRect GroupBoxTitle(const QGroupBox* box) {
  return GroupBoxTitleRect(*box).translated(box->mapTo(box->window(), QPoint(0, 0)));
}

// The line of a field's text: centred, as wide as the text.
QRect FieldTextLine(const QLineEdit* edit) {
  const int width = edit->fontMetrics().horizontalAdvance(edit->text());
  const QRect field = RectIn(edit, 3);
  return QRect(field.center().x() - width / 2, field.top(), width, field.height());
}

// As a desktop sets it; the window hears of it from the event queue.
void SetPalette(const QPalette& palette) {
  QApplication::setPalette(palette);
  QCoreApplication::processEvents();
}

// Every sample of one palette, by the name of its table row.
using Samples = QHash<QString, Sample>;

class Capture {
 public:
  explicit Capture(const QPalette& palette) {
    SetPalette(palette);
    MainWindow window(services_);
    window.show();
    // Qt's wayland platform does not say that it can tell; the compositor
    // activates a new window by itself.
    if (!QTest::qWaitFor([&window] { return window.isActiveWindow(); })) {
      qWarning("the window did not become the active one");
    }
    // The clock shows after the first tick, the fields after Enter, given to
    // the model directly: typing is the concern of other tests.
    window.Model().Tim1Timer();
    auto* diameter = window.findChild<QLineEdit*>(QStringLiteral("TxtWireD"));
    diameter->setFocus();
    window.Model().SetText(Field::TxtWireD, u"1");
    window.Model().KeyDown(Field::TxtWireD, 13, 0);
    TakeWindow(window, QString());

    diameter->selectAll();
    const QImage selected = window.grab().toImage();
    Put(QStringLiteral("selected TxtWireD"), selected, FieldTextLine(diameter));

    // Ticks 2 to 22: the last one raises the notice, which is taken while
    // it is open, with the window behind it.
    bool boxTaken = false;
    QTimer::singleShot(0, &window, [this, &window, &boxTaken] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        return;
      }
      if (!QTest::qWaitFor(
              [box, &window] { return box->isActiveWindow() && !window.isActiveWindow(); })) {
        qWarning("the notice did not become the active window");
      }
      TakeBox(*box);
      TakeWindow(window, QStringLiteral("behind the notice: "));
      boxTaken = true;
      box->accept();
    });
    for (int tick = 2; tick <= 22; ++tick) {
      window.Model().Tim1Timer();
    }
    if (!boxTaken) {
      qWarning("the notice did not come up");
    }
  }

  const Samples& Taken() const { return samples_; }

 private:
  void Put(const QString& name, const QImage& image, const QRect& rect) {
    samples_.insert(name, Measure(image, rect));
  }

  void TakeWindow(MainWindow& window, const QString& prefix) {
    const QImage image = window.grab().toImage();
    const auto label = [&](const char* name) {
      const auto* widget = window.findChild<QLabel*>(QLatin1String(name));
      Put(prefix + QLatin1String(name), image, RectIn(widget));
    };
    for (const char* name :
         {"Label6_0", "Label6_2", "Label6_3", "Label6_4", "Label6_5", "Label6_6", "Label24", "Lbt",
          "Label5_1", "Label1", "Label6_1", "Label8", "Label17", "Label9"}) {
      label(name);
    }
    for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4"}) {
      Put(prefix + QLatin1String(name), image,
          GroupBoxTitle(window.findChild<QGroupBox*>(QLatin1String(name))));
    }
    for (const char* name : {"TxtWireS", "TxtWireLeng", "TxtFoilS"}) {
      Put(prefix + QLatin1String(name), image,
          FieldTextLine(window.findChild<QLineEdit*>(QLatin1String(name))));
    }
    const auto* list = window.findChild<QComboBox*>(QStringLiteral("CmbWire"));
    Put(prefix + QStringLiteral("CmbWire"), image, RectIn(list->lineEdit(), 1));
    // A control's left edge at half its height, with the window beside it:
    // the window is the most frequent colour there, the edge the other one.
    const auto edge = [&](const QWidget* control) {
      const QPoint corner = control->mapTo(&window, QPoint(0, 0));
      Put(prefix + QStringLiteral("boundary ") + control->objectName(), image,
          QRect(corner.x() - 3, corner.y() + control->height() / 2 - 1, 4, 3));
    };
    for (const char* name : {"TxtWireS", "TxtFoilS", "TxtHftMax"}) {
      edge(window.findChild<QLineEdit*>(QLatin1String(name)));
    }
    edge(list);
    QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
      Put(prefix + action->objectName(), image,
          bar->actionGeometry(action).translated(bar->mapTo(&window, QPoint(0, 0))));
    }
    TakeCaptionBar(window, image, prefix + QStringLiteral("window "));
  }

  void TakeBox(QMessageBox& box) {
    const QImage image = box.grab().toImage();
    Put(QStringLiteral("notice text"), image,
        RectIn(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))));
    Put(QStringLiteral("notice OK"), image, RectIn(box.button(QMessageBox::Ok), 5));
    TakeCaptionBar(box, image, QStringLiteral("notice "));
  }

  void TakeCaptionBar(QWidget& window, const QImage& image, const QString& prefix) {
    const auto* bar = window.findChild<CaptionBar*>();
    if (bar == nullptr) {
      return;
    }
    const QString state =
        bar->isActiveWindow() ? QStringLiteral("active ") : QStringLiteral("inactive ");
    Put(prefix + state + QStringLiteral("caption"), image, RectIn(bar->findChild<QLabel*>()));
    Put(prefix + state + QStringLiteral("×"), image, RectIn(bar->CloseButton(), 2));
  }

  QtDesktopServices services_;
  Samples samples_;
};

}  // namespace

class ContrastTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void everyTextIsLegible_data();
  void everyTextIsLegible();
  void everyBoundaryIsVisible_data();
  void everyBoundaryIsVisible();
  void lightPaletteKeepsTheWindowsOwnColours();
  void followsAChangeOfPalette_data();
  void followsAChangeOfPalette();

 private:
  const Samples& SamplesOf(const QString& paletteName);

  QPalette startPalette_;
  std::map<QString, QPalette> palettes_;
  std::map<QString, Samples> samples_;
};

void ContrastTest::initTestCase() {
  QVERIFY2(ProgramDrawsFrame(), "the caption bars are drawn on Qt's wayland platform only");
  startPalette_ = QApplication::palette();
  QVERIFY2(QFile::exists(kDarkerScheme), "qt6ct is not installed");
  palettes_ = {
      {QStringLiteral("light"), startPalette_},
      {QStringLiteral("white on black"),
       HighContrast(Qt::white, Qt::black, QColor(0x1a, 0xeb, 0xff), Qt::black)},
      {QStringLiteral("black on white"),
       HighContrast(Qt::black, Qt::white, QColor(0x37, 0x00, 0x6e), Qt::white)},
  };
  // Every scheme qt6ct offers: "darker" and "dusk" are dark, the others light.
  const QDir schemes(QFileInfo(kDarkerScheme).path(), QStringLiteral("*.conf"));
  for (const QFileInfo& scheme : schemes.entryInfoList()) {
    palettes_.emplace(QStringLiteral("qt6ct ") + scheme.baseName(), Qt6ctScheme(scheme.filePath()));
  }
  QCOMPARE(palettes_[QStringLiteral("qt6ct darker")].color(QPalette::Window),
           QColor(0x22, 0x20, 0x20));
}

void ContrastTest::cleanupTestCase() {
  SetPalette(startPalette_);
}

const Samples& ContrastTest::SamplesOf(const QString& paletteName) {
  auto found = samples_.find(paletteName);
  if (found == samples_.end()) {
    const Capture capture(palettes_.at(paletteName));
    found = samples_.emplace(paletteName, capture.Taken()).first;
  }
  return found->second;
}

void ContrastTest::everyTextIsLegible_data() {
  QTest::addColumn<QString>("palette");
  QTest::addColumn<QString>("text");
  const QStringList texts = {
      // The contact lines in their blue, "TM" on its grey, the clock and the logo.
      QStringLiteral("Label6_0"), QStringLiteral("Label6_2"), QStringLiteral("Label6_3"),
      QStringLiteral("Label6_4"), QStringLiteral("Label6_5"), QStringLiteral("Label6_6"),
      QStringLiteral("Label24"), QStringLiteral("Lbt"), QStringLiteral("Label5_1"),
      // Caption labels of the four panels, and the panels' own captions.
      QStringLiteral("Label1"), QStringLiteral("Label6_1"), QStringLiteral("Label8"),
      QStringLiteral("Label17"), QStringLiteral("Label9"), QStringLiteral("Frame1"),
      QStringLiteral("Frame2"), QStringLiteral("Frame3"), QStringLiteral("Frame4"),
      // Fields, a selection, the material list and the menu bar.
      QStringLiteral("TxtWireS"), QStringLiteral("TxtWireLeng"), QStringLiteral("TxtFoilS"),
      QStringLiteral("selected TxtWireD"), QStringLiteral("CmbWire"), QStringLiteral("P"),
      QStringLiteral("OP"),
      // The window's caption bar, active and (behind the notice) inactive.
      QStringLiteral("window active caption"), QStringLiteral("window active ×"),
      QStringLiteral("behind the notice: window inactive caption"),
      QStringLiteral("behind the notice: window inactive ×"),
      // Texts of the window while the notice is over it.
      QStringLiteral("behind the notice: Label6_0"), QStringLiteral("behind the notice: Label24"),
      QStringLiteral("behind the notice: TxtWireS"),
      // The notice itself.
      QStringLiteral("notice text"), QStringLiteral("notice OK"),
      QStringLiteral("notice active caption"), QStringLiteral("notice active ×")};
  for (const auto& [name, palette] : palettes_) {
    for (const QString& text : texts) {
      QTest::addRow("%s: %s", qPrintable(name), qPrintable(text)) << name << text;
    }
  }
}

void ContrastTest::everyTextIsLegible() {
  QFETCH(QString, palette);
  QFETCH(QString, text);
  const Samples& samples = SamplesOf(palette);
  QVERIFY2(samples.contains(text), "the text was not drawn");
  const Sample sample = samples.value(text);
  const QString said = QStringLiteral("%1 on %2 is %3:1")
                           .arg(Hex(sample.ink), Hex(sample.background))
                           .arg(sample.contrast, 0, 'f', 2);
  qInfo("%s", qPrintable(said));
  QVERIFY2(sample.contrast >= 4.5, qPrintable(said));
}

// WCAG 2.1's 3:1 for the boundary of a control against the window: an
// empty field's edge is all that shows where it is.
void ContrastTest::everyBoundaryIsVisible_data() {
  QTest::addColumn<QString>("palette");
  QTest::addColumn<QString>("control");
  for (const auto& [name, palette] : palettes_) {
    for (const char* control : {"TxtWireS", "TxtFoilS", "TxtHftMax", "CmbWire"}) {
      QTest::addRow("%s: %s", qPrintable(name), control) << name << QString::fromLatin1(control);
    }
  }
}

void ContrastTest::everyBoundaryIsVisible() {
  QFETCH(QString, palette);
  QFETCH(QString, control);
  const Samples& samples = SamplesOf(palette);
  const Sample sample = samples.value(QStringLiteral("boundary ") + control);
  const QString said = QStringLiteral("edge %1 on %2 is %3:1")
                           .arg(Hex(sample.ink), Hex(sample.background))
                           .arg(sample.contrast, 0, 'f', 2);
  qInfo("%s", qPrintable(said));
  QVERIFY2(sample.contrast >= 3.0, qPrintable(said));
}

void ContrastTest::lightPaletteKeepsTheWindowsOwnColours() {
  const Samples& samples = SamplesOf(QStringLiteral("light"));
  for (const char* contact :
       {"Label6_0", "Label6_2", "Label6_3", "Label6_4", "Label6_5", "Label6_6"}) {
    QCOMPARE(Hex(samples.value(QLatin1String(contact)).ink), QStringLiteral("#0000ff"));
  }
  QCOMPARE(Hex(samples.value(QStringLiteral("Label24")).background), QStringLiteral("#e0e0e0"));
  // The rest is the desktop's own light palette.
  QCOMPARE(Hex(samples.value(QStringLiteral("Label1")).background),
           startPalette_.color(QPalette::Window).name());
  QCOMPARE(Hex(samples.value(QStringLiteral("Label1")).ink),
           startPalette_.color(QPalette::WindowText).name());
  QCOMPARE(Hex(samples.value(QStringLiteral("window active caption")).background),
           startPalette_.color(QPalette::Highlight).name());
}

void ContrastTest::followsAChangeOfPalette_data() {
  QTest::addColumn<QString>("palette");
  for (const auto& [name, palette] : palettes_) {
    if (name != u"light") {
      QTest::addRow("%s", qPrintable(name)) << name;
    }
  }
}

// A palette the desktop changes while the window is open (a dark mode
// switched on and off) reaches the window's own colours too.
void ContrastTest::followsAChangeOfPalette() {
  QFETCH(QString, palette);
  SetPalette(startPalette_);
  QtDesktopServices services;
  MainWindow window(services);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const auto contact = [&window] {
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Label6_0"));
    return Measure(window.grab().toImage(), RectIn(label));
  };
  const auto trademark = [&window] {
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Label24"));
    return Measure(window.grab().toImage(), RectIn(label));
  };
  const auto caption = [&window] {
    const auto* label = window.findChild<CaptionBar*>()->findChild<QLabel*>();
    return Measure(window.grab().toImage(), RectIn(label));
  };
  SetPalette(palettes_.at(palette));
  QVERIFY2(contact().contrast >= 4.5, qPrintable(Hex(contact().ink)));
  QVERIFY2(caption().contrast >= 4.5, qPrintable(Hex(caption().ink)));
  QVERIFY2(trademark().contrast >= 4.5, qPrintable(Hex(trademark().ink)));
  const QPalette::ColorGroup group =
      window.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
  QCOMPARE(Hex(contact().background), palettes_.at(palette).color(group, QPalette::Window).name());

  SetPalette(startPalette_);
  QCOMPARE(Hex(contact().ink), QStringLiteral("#0000ff"));
  QCOMPARE(Hex(trademark().background), QStringLiteral("#e0e0e0"));
  QCOMPARE(Hex(trademark().ink), startPalette_.color(QPalette::WindowText).name());
}

}  // namespace wiretools

QTEST_MAIN(wiretools::ContrastTest)
#include "contrast_test.moc"

#if defined(__SANITIZE_ADDRESS__)
// Qt unloads its plugins as the test ends, before LeakSanitizer looks: what a
// plugin's static data still points to then reads as a leak of a library it
// can no longer name, so it can be neither told apart nor suppressed. Kept
// mapped, such memory is reachable again and a real leak keeps its stack.
// Qt calls dlclose through the dynamic linker, which finds this one first.
extern "C" int dlclose(void* /*handle*/) {  // NOLINT(readability-identifier-naming)
  return 0;
}
#endif
