// The faces the window carries: every text it shows is drawn by them, Latin
// by the monospaced, the serif or (the English window's own texts) the
// sans-serif face and Chinese by the Song face, black and
// sharp, with look-alike characters told apart, and the window looks the same
// when the desktop has no fonts at all. CTest runs this also with a
// fontconfig that finds no fonts.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTime>
#include <QTimer>

#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"
#include "tests/support/recording_desktop_services.h"
#include "window/desktop_services.h"
#include "window/label_fonts.h"
#include "window/language/interface_language.h"
#include "window/look/window_fonts.h"
#include "window/main_window.h"
#include "window/printing/print_texts.h"
#include "window/qt_text.h"
#include "window/shown_texts.h"

namespace wiretools {

namespace {

const QString kSong = QString::fromUtf16(kEmbeddedSongFamily);
const QString kSerif = QString::fromUtf16(kEmbeddedSerifFamily);
const QString kMono = QString::fromUtf16(kEmbeddedMonoFamily);
const QString kSans = QString::fromUtf16(kEmbeddedSansFamily);

// The argument with which this program, started again, writes the image of a
// fresh window to a file instead of running the tests.
constexpr char kGrabArgument[] = "--grab-window";

QImage GrabFreshWindow() {
  // A steady cursor, so that the two images never catch it in different phases.
  QApplication::setCursorFlashTime(0);
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  QCoreApplication::processEvents();
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One character at a time through the window's own layout: the family of the
// face that draws it.
QString DrawingFamily(const QFont& font, QChar character) {
  QTextLayout layout(QString(character), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.size() == 1 ? runs.front().rawFont().familyName() : QString();
}

bool IsLatin(QChar c) {
  return c.unicode() < 0x2000;
}

QImage Drawn(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(4, 2 + metrics.ascent(), text);
  return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
  }
  return count + std::abs(a.width() - b.width()) * a.height();
}

}  // namespace

class WindowFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void embeddedFacesHaveEveryShownCharacter_data();
  void embeddedFacesHaveEveryShownCharacter();
  void charactersAreDrawnByTheEmbeddedFaces_data();
  void charactersAreDrawnByTheEmbeddedFaces();
  void smallTextIsBlackAndSharp_data();
  void smallTextIsBlackAndSharp();
  void lookAlikeCharactersDiffer_data();
  void lookAlikeCharactersDiffer();
  void otherCharactersFallBackToTheDesktopsFaces();
  void windowLooksTheSameWithoutAnyInstalledFont();

 private:
  template <typename T>
  T* Find(const QString& name) {
    return window_->findChild<T*>(name);
  }

  std::unique_ptr<RecordingDesktopServices> services_;
  std::unique_ptr<MainWindow> window_;
};

void WindowFontsTest::init() {
  services_ = std::make_unique<RecordingDesktopServices>();
  window_ = std::make_unique<MainWindow>(*services_);
}

void WindowFontsTest::cleanup() {
  window_.reset();
  services_.reset();
  UseInterfaceLanguage(InterfaceLanguage::Chinese);
}

void WindowFontsTest::embeddedFacesHaveEveryShownCharacter_data() {
  QTest::addColumn<bool>("english");
  QTest::newRow("Chinese") << false;
  QTest::newRow("English") << true;
}

void WindowFontsTest::embeddedFacesHaveEveryShownCharacter() {
  QFETCH(bool, english);
  if (english) {
    window_.reset();
    QCOMPARE(UseInterfaceLanguage(InterfaceLanguage::English), InterfaceLanguage::English);
    window_ = std::make_unique<MainWindow>(*services_);
  }
  // Every text the window can show, taken from the window and the model as
  // they run: captions, labels, group boxes, the menu, the material list,
  // the fields after a calculation, the clock in a few regions' formats, the
  // notice, the farewell and the printing boxes.
  QStringList texts;
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    texts << label->text();
  }
  for (const QGroupBox* box : window_->findChildren<QGroupBox*>()) {
    texts << box->title();
  }
  for (const QAction* action : window_->menuBar()->actions()) {
    texts << action->text();
  }
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  for (int i = 0; i < list->count(); ++i) {
    texts << list->itemText(i);
  }
  auto* diameter = Find<QLineEdit>(QStringLiteral("TxtWireD"));
  QTest::keyClicks(diameter, QStringLiteral("0.81"));
  QTest::keyClick(diameter, Qt::Key_Return);
  for (const QLineEdit* field : window_->findChildren<QLineEdit*>()) {
    texts << field->text();
  }
  texts << window_->windowTitle() << ShownPrompt(NoticePrompt()) << ShownPrompt(kFarewellText)
        << ShownPrompt(kApplicationTitle);
  for (const char* region : {"zh_CN", "zh_TW", "en_US", "de_DE", "C"}) {
    for (const QTime time : {QTime(9, 5, 7), QTime(21, 59, 58)}) {
      texts << ShownClockCaption(u"现在是：") +
                   LongTimeText(QLocale(QString::fromLatin1(region)), time);
    }
  }
  services_->printSucceeds = false;
  window_->findChild<QAction*>(QStringLiteral("P"))->trigger();
  texts << services_->log;
  // Every print failure the window can report, with Latin names in it.
  for (int outcome = static_cast<int>(PrintOutcome::NoWindow);
       outcome <= static_cast<int>(PrintOutcome::NoPage); ++outcome) {
    texts << PrintFailureText({static_cast<PrintOutcome>(outcome), QStringLiteral("PDF"),
                               QStringLiteral("localhost"), QStringLiteral("queue stopped")});
  }

  const QRawFont song = QRawFont::fromFont(QFont(kSong));
  const QRawFont serif = QRawFont::fromFont(QFont(kSerif));
  const QRawFont mono = QRawFont::fromFont(QFont(kMono));
  const QRawFont sans = QRawFont::fromFont(QFont(kSans));
  QCOMPARE(song.familyName(), kSong);
  QCOMPARE(serif.familyName(), kSerif);
  QCOMPARE(mono.familyName(), kMono);
  QCOMPARE(sans.familyName(), kSans);
  QString missing;
  for (const QString& text : texts) {
    for (const QChar c : text) {
      // Either the Song face has it, or every Latin face does.
      const bool drawn = song.supportsCharacter(c) ||
                         (serif.supportsCharacter(c) && mono.supportsCharacter(c) &&
                          sans.supportsCharacter(c));
      if (c.isPrint() && c != u' ' && !drawn) {
        missing += QStringLiteral("'%1' U+%2 in \"%3\"\n")
                       .arg(c)
                       .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       .arg(text);
      }
    }
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void WindowFontsTest::charactersAreDrawnByTheEmbeddedFaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("english");
  QTest::addColumn<QString>("latinFamily");  // the face that draws its Latin
  for (const char* name : {"Label2", "Label10", "Frame2"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << false << kMono;
    QTest::addRow("%s in English", name) << QString::fromLatin1(name) << true << kSans;
  }
  for (const char* name : {"Label6_2", "Label6_3", "Label6_5", "Label6_6", "Label24", "Label5_1"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << false << kSerif;
  }
  QTest::newRow("Lbt after a tick") << QStringLiteral("Lbt") << false << kSerif;
}

void WindowFontsTest::charactersAreDrawnByTheEmbeddedFaces() {
  QFETCH(QString, name);
  QFETCH(bool, english);
  QFETCH(QString, latinFamily);
  if (english) {
    window_.reset();
    QCOMPARE(UseInterfaceLanguage(InterfaceLanguage::English), InterfaceLanguage::English);
    window_ = std::make_unique<MainWindow>(*services_);
  }
  if (name == QStringLiteral("Lbt")) {
    window_->Tim1()->setInterval(1);
    QTRY_VERIFY(!Find<QLabel>(name)->text().isEmpty());
  }
  QWidget* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  const auto* label = qobject_cast<QLabel*>(widget);
  const QString text = label != nullptr ? label->text() : qobject_cast<QGroupBox*>(widget)->title();
  QVERIFY(!text.isEmpty());
  for (const QChar c : text) {
    if (c == u' ') {
      continue;
    }
    const QString expected = IsLatin(c) ? latinFamily : kSong;
    QVERIFY2(DrawingFamily(widget->font(), c).compare(expected, Qt::CaseInsensitive) == 0,
             qPrintable(QStringLiteral("'%1' of \"%2\" drawn by %3")
                            .arg(c, text, DrawingFamily(widget->font(), c))));
  }
}

void WindowFontsTest::smallTextIsBlackAndSharp_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::newRow("caption") << "Label2" << QString();
  QTest::newRow("caption with Ω") << "Label3" << QString();
  QTest::newRow("field digits") << "TxtWireS"
                                << "0.000";
  QTest::newRow("contact line") << "Label6_5" << QString();
}

void WindowFontsTest::smallTextIsBlackAndSharp() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  if (qGuiApp->devicePixelRatio() > 1.0) {
    QSKIP("a high-density screen draws the faces smooth");
  }
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QWidget* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  if (!text.isEmpty()) {
    qobject_cast<QLineEdit*>(widget)->setText(text);
  }
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The text's colour is reached in full, and unsmoothed text leaves no pixel
  // between it and the ground: only the colours of text, ground and, for a
  // field, its frame. Smoothed glyphs would add dozens of greys.
  const auto* edit = qobject_cast<QLineEdit*>(widget);
  const QColor ink = widget->palette().color(edit != nullptr ? QPalette::Text : QPalette::WindowText);
  const QRect inside = edit != nullptr ? image.rect().adjusted(3, 3, -3, -3) : image.rect();
  const QRgb ground = image.pixel(inside.topLeft());
  int inked = 0;
  int between = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == ink.rgb()) {
        ++inked;
      } else if (pixel != ground) {
        ++between;
      }
    }
  }
  QVERIFY2(inked >= 20, qPrintable(QString::number(inked)));
  QVERIFY2(between <= inked / 20,
           qPrintable(QStringLiteral("%1 pixels in the text's colour, %2 in between")
                          .arg(inked)
                          .arg(between)));
}

void WindowFontsTest::lookAlikeCharactersDiffer_data() {
  QTest::addColumn<QFont>("font");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  // The pairs a reader confuses where the shapes give no feature of their
  // own away. At 9 pt the monospaced face also tells 1 from I by its flag
  // and 0 from O by its dot, a pixel each, which no count of pixels weighs.
  QTest::newRow("window l 1") << WindowFont() << "l"
                              << "1";
  QTest::newRow("window l I") << WindowFont() << "l"
                              << "I";
  QTest::newRow("contact l 1") << LabelFont(LabelLook::Contact) << "l"
                               << "1";
  QTest::newRow("telephone l 1") << LabelFont(LabelLook::ContactSmall) << "l"
                                 << "1";
  QTest::newRow("contact O 0") << LabelFont(LabelLook::Contact) << "O"
                               << "0";
  QTest::newRow("logo l I") << LabelFont(LabelLook::Logo) << "l"
                            << "I";
}

void WindowFontsTest::lookAlikeCharactersDiffer() {
  QFETCH(QFont, font);
  QFETCH(QString, first);
  QFETCH(QString, second);
  // Each alone, laid on the other as well as they fit (shifted by up to a
  // pixel each way): the pixels that only one of the two inks, against all
  // that either inks. AR PL UMing's own Latin gives 0 to 20 percent here.
  const QImage a = Drawn(font, first);
  const QImage b = Drawn(font, second);
  const auto inked = [](const QImage& image, int x, int y) {
    return image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
  };
  int bestOne = std::numeric_limits<int>::max();
  int bestEither = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int one = 0;
      int either = 0;
      for (int y = -1; y <= a.height(); ++y) {
        for (int x = -1; x <= a.width(); ++x) {
          const bool inA = inked(a, x, y);
          const bool inB = inked(b, x + dx, y + dy);
          one += inA != inB ? 1 : 0;
          either += inA || inB ? 1 : 0;
        }
      }
      if (one < bestOne) {
        bestOne = one;
        bestEither = either;
      }
    }
  }
  QVERIFY(bestEither > 0);
  QVERIFY2(bestOne * 100 >= bestEither * 25,
           qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(bestOne).arg(bestEither)));
}

void WindowFontsTest::otherCharactersFallBackToTheDesktopsFaces() {
  // Greek is in none of the embedded faces but Ω: the desktop's faces draw
  // it where they have one, so a field shows what a user types.
  const QChar beta(0x03B2);
  QVERIFY(!QRawFont::fromFont(QFont(kSong)).supportsCharacter(beta));
  QVERIFY(!QRawFont::fromFont(QFont(kSerif)).supportsCharacter(beta));
  QVERIFY(!QRawFont::fromFont(QFont(kMono)).supportsCharacter(beta));
  const QStringList greek = QFontDatabase::families(QFontDatabase::Greek);
  const bool installed = std::any_of(greek.begin(), greek.end(), [&](const QString& family) {
    return !QFontDatabase::isPrivateFamily(family) && family != kSong && family != kSerif &&
           family != kMono &&
           QRawFont::fromFont(QFont(family)).supportsCharacter(beta);
  });
  if (!installed) {
    QSKIP("no installed face has Greek");
  }
  const QString family = DrawingFamily(WindowFont(), beta);
  QVERIFY2(family != kSong && family != kSerif && family != kMono, qPrintable(family));
  QVERIFY2(QRawFont::fromFont(QFont(family)).supportsCharacter(beta), qPrintable(family));
}

void WindowFontsTest::windowLooksTheSameWithoutAnyInstalledFont() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile config(dir.filePath(QStringLiteral("fonts.conf")));
  QVERIFY(config.open(QIODevice::WriteOnly));
  config.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  config.close();

  QProcess grab;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
  grab.setProcessEnvironment(environment);
  const QString imagePath = dir.filePath(QStringLiteral("window.png"));
  grab.start(QCoreApplication::applicationFilePath(),
             {QString::fromLatin1(kGrabArgument), imagePath});
  QVERIFY(grab.waitForFinished(60000));
  QCOMPARE(grab.exitCode(), 0);
  const QImage without = QImage(imagePath).convertToFormat(QImage::Format_RGB32);
  QVERIFY(!without.isNull());

  window_.reset();
  const QImage with = GrabFreshWindow();
  QCOMPARE(with.size(), without.size());
  const int differing = DifferingPixels(with, without);
  QVERIFY2(differing == 0, qPrintable(QString::number(differing) + " pixels differ"));
}

}  // namespace wiretools

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], wiretools::kGrabArgument) == 0) {
    return wiretools::GrabFreshWindow().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  wiretools::WindowFontsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "carried_faces_test.moc"
