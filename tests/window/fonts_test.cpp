// The faces, sizes, styles and colours the controls are drawn with, stated as
// what a user sees rather than through the names the faces have here.
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "panels/field.h"
#include "tests/window/window_fixture.h"

namespace wiretools {

// Holds the controls to the faces, sizes, styles and colours expected of them, in a window built
// before each test function or data row and torn down after it. The table test reads one control a
// row, the next test asks whether the fonts can draw the captions, and the last lets the clock
// tick once and reads its label again. Faces are compared by the family the desktop resolves them
// to, with the window's own font and the logo label as the two references.
class WindowFontsTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { CreateWindow(); }
  void cleanup() { DestroyWindow(); }

  void fonts_data();
  void fonts();
  void everyCaptionCharacterIsInItsFace();
  void clockAfterATick();
};

// QtTest calls this before init(), so the rows carry names and values and no widgets. The plain
// text colour comes from the application's palette, which lets the rows hold on a desktop with
// other colours; the blue is fixed.
void WindowFontsTest::fonts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("face");
  QTest::addColumn<double>("points");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("italic");
  QTest::addColumn<QColor>("colour");
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  const QColor blue(0, 0, 255);
  QTest::newRow("window") << "FrmWireTools"
                          << "Song" << 9.0 << false << false << text;
  QTest::newRow("Lbt") << "Lbt"
                       << "Song" << 9.0 << false << false << text;
  QTest::newRow("Label1") << "Label1"
                          << "Song" << 9.0 << false << false << text;
  QTest::newRow("Label5_0") << "Label5_0"
                            << "Song" << 9.0 << false << false << text;
  QTest::newRow("Frame2") << "Frame2"
                          << "Song" << 9.0 << false << false << text;
  // An edit field draws with the palette's Text role, not WindowText; fonts() picks the role the
  // same way.
  QTest::newRow("TxtFoilS") << "TxtFoilS"
                            << "Song" << 9.0 << false << false
                            << QApplication::palette().color(QPalette::Text);
  QTest::newRow("Label24") << "Label24"
                           << "Song" << 12.0 << true << false << text;
  QTest::newRow("Label5_1") << "Label5_1"
                            << "Times" << 36.0 << false << true << text;
  QTest::newRow("Label6_0") << "Label6_0"
                            << "Song" << 12.0 << true << false << blue;
  QTest::newRow("Label6_2") << "Label6_2"
                            << "Song" << 12.0 << true << false << blue;
  QTest::newRow("Label6_3") << "Label6_3"
                            << "Song" << 11.25 << true << false << blue;
  // The quarter point is why sizes are doubles and are read with pointSizeF(): a whole number
  // would lose it.
  QTest::newRow("Label6_4") << "Label6_4"
                            << "Song" << 12.0 << true << false << blue;
  QTest::newRow("Label6_5") << "Label6_5"
                            << "Song" << 12.0 << true << false << blue;
  QTest::newRow("Label6_6") << "Label6_6"
                            << "Song" << 12.0 << true << false << blue;
}

void WindowFontsTest::fonts() {
  QFETCH(QString, name);
  QFETCH(QString, face);
  QFETCH(double, points);
  QFETCH(bool, bold);
  QFETCH(bool, italic);
  QFETCH(QColor, colour);
  // The window row is taken from window_ itself, the others are looked up by object name.
  QWidget* widget = name == QStringLiteral("FrmWireTools") ? window_.get() : Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  const QFont font = widget->font();
  QCOMPARE(font.pointSizeF(), points);
  QCOMPARE(font.bold(), bold);
  QCOMPARE(font.italic(), italic);
  const QPalette::ColorRole role =
      qobject_cast<QLineEdit*>(widget) != nullptr ? QPalette::Text : QPalette::WindowText;
  QCOMPARE(widget->palette().color(role), colour);
  // Song: the face the window font resolves to, whatever it is called on this
  // desktop. Times: the logo's face, which is not the captions' Song face.
  const QString used = QFontInfo(font).family();
  // QFontInfo names the family really used, where QFont::family() would only repeat the one asked
  // for.
  const QString song = QFontInfo(window_->font()).family();
  if (face == QStringLiteral("Song")) {
    QCOMPARE(used, song);
  } else {
    QCOMPARE(used, QFontInfo(Find<QLabel>(QStringLiteral("Label5_1"))->font()).family());
    // Fails where the desktop substitutes one family for both faces, which the comparison with the
    // logo alone would let through.
    QVERIFY2(used != song, qPrintable(used));
  }
}

void WindowFontsTest::everyCaptionCharacterIsInItsFace() {
  // No caption shows a box: the face each label resolves to draws every
  // character of its text, the Chinese ones included.
  const QList<QLabel*> labels = window_->findChildren<QLabel*>();
  // Keeps the loop below from passing because it found few labels or none.
  QVERIFY(labels.size() > 30);
  for (const QLabel* label : labels) {
    const QFontMetrics metrics(label->font());
    // Whole code points, so that a character outside the BMP is looked up once and not as two
    // surrogates.
    for (const char32_t character : label->text().toUcs4()) {
      QVERIFY2(metrics.inFontUcs4(character),
               qPrintable(label->objectName() + u' ' + QString::number(character, 16)));
    }
  }
  for (const QGroupBox* box : window_->findChildren<QGroupBox*>()) {
    const QFontMetrics metrics(box->font());
    for (const char32_t character : box->title().toUcs4()) {
      QVERIFY2(metrics.inFontUcs4(character), qPrintable(box->objectName()));
    }
  }
}

// Before a tick this label is at 9 pt, as its row in fonts_data() says.
void WindowFontsTest::clockAfterATick() {
  ShowActive();
  auto* clock = Find<QLabel>(QStringLiteral("Lbt"));
  QTimer* timer = window_->Tim1();
  // Stops the timer at its first timeout. At 5 ms it would otherwise count past "1" between two
  // looks of QTRY_COMPARE.
  connect(timer, &QTimer::timeout, timer, &QTimer::stop);
  timer->setInterval(5);
  QTRY_COMPARE(TextOf(Field::Txt1), QStringLiteral("1"));
  // The tick asks for "times new roman" at 24 pt: the logo's Times face.
  QCOMPARE(clock->font().family().toLower(), QStringLiteral("times new roman"));
  QCOMPARE(clock->font().pointSizeF(), 24.0);
  QVERIFY(!clock->font().bold());
  QVERIFY(!clock->font().italic());
  // The logo asks for its face in its own way, so the resolved families are compared.
  QCOMPARE(QFontInfo(clock->font()).family(),
           QFontInfo(Find<QLabel>(QStringLiteral("Label5_1"))->font()).family());
}

}  // namespace wiretools

QTEST_MAIN(wiretools::WindowFontsTest)
#include "fonts_test.moc"
