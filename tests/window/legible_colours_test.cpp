// The legibility rule on its own: WCAG 2 contrast against published figures,
// the colour it picks where a colour is illegible, and which roles of a
// palette it touches.
#include <QPalette>
#include <QTest>

#include "window/look/legible_colours.h"

namespace wiretools {

namespace {

// Shifts only the HSL lightness, by steps on Qt's 0 to 255 scale; a negative count darkens. A grey
// has hue -1, which fromHsl takes back, so greys stay grey. Alpha is not carried over, and
// lightness plus steps must stay within 0 to 255 or the result is an invalid colour. Example:
// #767676 has lightness 118, and one step makes it #777777.
QColor Lighter(const QColor& colour, int steps) {
  const QColor hsl = colour.toHsl();
  return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), hsl.lightness() + steps).toRgb();
}

}  // namespace

// Qt Test runs each slot once per row of the _data slot with the same name, and QFETCH reads that
// row's columns by the names given to addColumn. A renamed slot or column must be changed on both
// sides.
class LegibleColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void contrastRatio_data();
  void contrastRatio();
  void keepsALegibleColour_data();
  void keepsALegibleColour();
  void picksTheNearestLegibleColourOfTheSameHue_data();
  void picksTheNearestLegibleColourOfTheSameHue();
  void setsOnlyTheIllegibleRolesOfAPalette_data();
  void setsOnlyTheIllegibleRolesOfAPalette();
};

void LegibleColoursTest::contrastRatio_data() {
  QTest::addColumn<QColor>("first");
  QTest::addColumn<QColor>("second");
  QTest::addColumn<double>("ratio");
  // Figures of WCAG 2's own examples and of common checkers, to 2 decimals.
  QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
  // The lighter colour counts as the first whichever way round they come: (1 + 0.05) / (0 + 0.05)
  // = 21, never 1/21.
  QTest::newRow("white on black, either way round")
      << QColor(Qt::white) << QColor(Qt::black) << 21.0;
  QTest::newRow("the same colour") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
  QTest::newRow("#767676 on white, the lightest grey for text")
      << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
  QTest::newRow("#777777 on white, just short")
      << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
  QTest::newRow("blue on Fusion's window") << QColor(0, 0, 255) << QColor(0xef, 0xef, 0xef) << 7.47;
  QTest::newRow("blue on qt6ct's darker window")
      << QColor(0, 0, 255) << QColor(0x22, 0x20, 0x20) << 1.89;
  QTest::newRow("white on Fusion's selection")
      << QColor(Qt::white) << QColor(0x30, 0x8c, 0xc6) << 3.69;
  QTest::newRow("white on Fusion's dark grey")
      << QColor(Qt::white) << QColor(0x9f, 0x9f, 0x9f) << 2.65;
  // Red's luminance is 0.2126, so the ratio is 1.05 / 0.2626 = 3.998, which still passes as 4.0.
  QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.0;
  // Below sRGB's linear segment (0.04045) and just above it.
  QTest::newRow("near black") << QColor(10, 10, 10) << QColor(Qt::black) << 1.06;
  // Green's luminance is 0.7152, so 0.7652 / 0.05 = 15.3.
  QTest::newRow("green on black") << QColor(0, 255, 0) << QColor(Qt::black) << 15.3;
}

void LegibleColoursTest::contrastRatio() {
  QFETCH(QColor, first);
  QFETCH(QColor, second);
  QFETCH(double, ratio);
  const double measured = ContrastRatio(first, second);
  // Half a unit of the last decimal: the table's figures are rounded to two places.
  QVERIFY2(std::abs(measured - ratio) < 0.005,
           qPrintable(QStringLiteral("%1 is not %2").arg(measured).arg(ratio)));
  QCOMPARE(ContrastRatio(second, first), measured);
}

void LegibleColoursTest::keepsALegibleColour_data() {
  QTest::addColumn<QColor>("text");
  QTest::addColumn<QColor>("background");
  QTest::newRow("the contact lines' blue on Fusion's window")
      << QColor(0, 0, 255) << QColor(0xef, 0xef, 0xef);
  QTest::newRow("black on the grey under TM") << QColor(Qt::black) << QColor(224, 224, 224);
  // The lightest grey that passes on white. #777777 reaches only 4.48 and has its row among the
  // colours that must change, so the two rows pin the limit from both sides.
  QTest::newRow("exactly 4.54:1") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white);
  // Equality includes alpha, so a colour rebuilt from hue, saturation and lightness alone would
  // come back opaque and fail here.
  QTest::newRow("a colour with its alpha") << QColor(255, 255, 255, 128) << QColor(Qt::black);
}

void LegibleColoursTest::keepsALegibleColour() {
  QFETCH(QColor, text);
  QFETCH(QColor, background);
  const QColor legible = LegibleTextColour(text, background);
  // QColor's equality also compares the colour model: an HSL copy of the
  // same colour is not equal to it.
  QCOMPARE(legible, text);
}

void LegibleColoursTest::picksTheNearestLegibleColourOfTheSameHue_data() {
  QTest::addColumn<QColor>("text");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("expected");
  // Hue 240 at full saturation: more lightness raises red and green together while blue stays at
  // 255. Lightness goes from 127 to 187, giving #7777ff.
  QTest::newRow("blue on qt6ct's darker window: a lighter blue")
      << QColor(0, 0, 255) << QColor(0x22, 0x20, 0x20) << QColor(0x77, 0x77, 0xff);
  // The darker ground needs less lightening than the row above: lightness 175 is enough.
  QTest::newRow("blue on black") << QColor(0, 0, 255) << QColor(Qt::black)
                                 << QColor(0x5f, 0x5f, 0xff);
  QTest::newRow("white on the grey under TM: a grey")
      << QColor(Qt::white) << QColor(224, 224, 224) << QColor(0x63, 0x63, 0x63);
  QTest::newRow("white caption on Fusion's selection")
      << QColor(Qt::white) << QColor(0x30, 0x8c, 0xc6) << QColor(0x1e, 0x1e, 0x1e);
  QTest::newRow("white caption on Fusion's dark grey")
      << QColor(Qt::white) << QColor(0x9f, 0x9f, 0x9f) << QColor(0x36, 0x36, 0x36);
  QTest::newRow("#777777 on white, one step darker")
      << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << QColor(0x76, 0x76, 0x76);
  // White is as light as it gets, so the way is darker, past the ground.
  QTest::newRow("light grey on a lighter grey, across it")
      << QColor(0xc0, 0xc0, 0xc0) << QColor(0xb0, 0xb0, 0xb0) << QColor(0x43, 0x43, 0x43);
  // Mid grey: white gets 3.95:1 against it, so the way is darker.
  QTest::newRow("a colour on itself")
      << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << QColor(0x17, 0x17, 0x17);
  // Lightness rises from 64 to 154. Red fills up first, but even #ff0000 gets only about 4.1:1
  // here, so green and blue have to rise as well.
  QTest::newRow("dark red on a dark ground: a lighter red")
      << QColor(0x80, 0, 0) << QColor(0x20, 0x20, 0x20) << QColor(0xff, 0x35, 0x35);
}

void LegibleColoursTest::picksTheNearestLegibleColourOfTheSameHue() {
  QFETCH(QColor, text);
  QFETCH(QColor, background);
  QFETCH(QColor, expected);
  // Guards the table: a row that is already legible would come back unchanged and test nothing.
  QVERIFY(ContrastRatio(text, background) < kLeastTextContrast);
  const QColor legible = LegibleTextColour(text, background);
  // name() gives #rrggbb, so neither the colour model nor alpha counts here.
  QCOMPARE(legible.name(), expected.name());
  QVERIFY(ContrastRatio(legible, background) >= kLeastTextContrast);
  QCOMPARE(legible.toHsl().hslHue(), text.toHsl().hslHue());
  // One step less far from the text's own lightness falls short.
  const int step = legible.toHsl().lightness() > text.toHsl().lightness() ? -1 : 1;
  // The step leads back towards the text, which proves the pick is the nearest. For #777777 on
  // white the pick is #767676, and one step back is #777777 again, at 4.48.
  QVERIFY(ContrastRatio(Lighter(legible, step), background) < kLeastTextContrast);
}

void LegibleColoursTest::setsOnlyTheIllegibleRolesOfAPalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<QList<int>>("changedRoles");
  QPalette fusionLight(Qt::black, QColor(0xef, 0xef, 0xef), Qt::white, QColor(0x9f, 0x9f, 0x9f),
                       QColor(0xb8, 0xb8, 0xb8), Qt::black, Qt::white, Qt::white,
                       QColor(0xef, 0xef, 0xef));
  // Without a group, setColor writes Active, Inactive and Disabled alike. Disabled therefore holds
  // the same illegible pair in the first row, and the test can tell that it is left alone.
  fusionLight.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
  fusionLight.setColor(QPalette::HighlightedText, Qt::white);
  fusionLight.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
  fusionLight.setColor(QPalette::ToolTipText, Qt::black);
  QTest::newRow("Fusion's light: the selected text")
      << fusionLight << QList<int>{QPalette::HighlightedText};

  // Black on #308cc6 gets about 5.7:1. The later palettes start from this one, so only the roles
  // they alter can be illegible.
  QPalette legible = fusionLight;
  legible.setColor(QPalette::HighlightedText, Qt::black);
  QTest::newRow("every text legible") << legible << QList<int>{};

  QPalette blank = legible;
  // Each of the three texts takes the exact colour of its ground, a contrast of 1.
  blank.setColor(QPalette::Text, Qt::white);
  blank.setColor(QPalette::ButtonText, QColor(0xef, 0xef, 0xef));
  blank.setColor(QPalette::ToolTipText, QColor(0xff, 0xff, 0xdc));
  QTest::newRow("white fields, buttons and tooltips without text")
      << blank << QList<int>{QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText};

  QPalette darkWindow = legible;
  // Only the ground is altered, yet the text is what must change. Text and ButtonText stay out of
  // the list because they are measured against Base and Button.
  darkWindow.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
  QTest::newRow("a dark window with black text") << darkWindow << QList<int>{QPalette::WindowText};
}

void LegibleColoursTest::setsOnlyTheIllegibleRolesOfAPalette() {
  QFETCH(QPalette, palette);
  QFETCH(QList<int>, changedRoles);
  const QPalette roles = LegibleRoles(palette);
  // Goes through every role, grounds included, so a changed background fails as well.
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colourRole = static_cast<QPalette::ColorRole>(role);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      const bool changed = changedRoles.contains(role);
      // isBrushSet tells whether a role was set explicitly, not what colour it shows, so a role
      // set to its old colour would fail too.
      QCOMPARE(roles.isBrushSet(group, colourRole), changed);
      if (changed) {
        QVERIFY(roles.color(group, colourRole) != palette.color(group, colourRole));
      }
    }
    // The desktop's dimmed texts stay its own.
    QVERIFY(!roles.isBrushSet(QPalette::Disabled, colourRole));
  }
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
      {QPalette::WindowText, QPalette::Window},
      {QPalette::Text, QPalette::Base},
      {QPalette::ButtonText, QPalette::Button},
      {QPalette::HighlightedText, QPalette::Highlight},
      {QPalette::ToolTipText, QPalette::ToolTipBase}};
  // The returned palette sets only the changed texts, so contrast can be measured only once these
  // are laid over a copy of the full palette.
  QPalette result = palette;
  result.resolve(palette);
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colourRole = static_cast<QPalette::ColorRole>(role);
    // Without this check, roles that were never set would overwrite the palette's own colours.
    if (roles.isBrushSet(QPalette::Active, colourRole)) {
      result.setColor(QPalette::Active, colourRole, roles.color(QPalette::Active, colourRole));
    }
  }
  // Covers the pairs that were left alone too, so an illegible text that was overlooked fails
  // here.
  for (const auto& [text, ground] : pairs) {
    QVERIFY(ContrastRatio(result.color(QPalette::Active, text),
                          result.color(QPalette::Active, ground)) >= kLeastTextContrast);
  }
}

}  // namespace wiretools

// The moc file has to be included below because the Q_OBJECT class is defined in this source file,
// not in a header.
QTEST_MAIN(wiretools::LegibleColoursTest)
#include "legible_colours_test.moc"
