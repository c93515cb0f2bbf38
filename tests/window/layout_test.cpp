// Where the window puts its controls, what they say and how a reader finds
// them: the places come from the layout tables the window is built from.
#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "panels/field.h"
#include "tests/window/window_fixture.h"
#include "window/layout_tables.h"

namespace wiretools {

class WindowLayoutTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { CreateWindow(); }
  void cleanup() { DestroyWindow(); }

  void windowFrameAndClientSize();
  void twipsToPixels_data();
  void twipsToPixels();
  void controlPlaces_data();
  void controlPlaces();
  void controlsInsideTheirContainers();
  void autoSizedLabelsFitTheirText_data();
  void autoSizedLabelsFitTheirText();
  void initialTexts_data();
  void initialTexts();
  void materialListAfterStartUp();
  void fieldsAreCentredAndReachable();
  void hiddenCounter();
  void labelTexts_data();
  void labelTexts();
  void tooltips_data();
  void tooltips();
  void accessibleNames_data();
  void accessibleNames();
  void linesUnderTheGroupBoxes();
  void menuCommands();
};

void WindowLayoutTest::windowFrameAndClientSize() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("导线换算程序 作者：Zanderpol"));
  const Qt::WindowFlags flags = window_->windowFlags();
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(window_->isHidden());

  ShowActive();
  QWidget* client = window_->ClientAreaWidget();
  QCOMPARE(client->size(), QSize(Px(kClientWidthTwips), PxY(kClientHeightTwips)));
  if (window_->logicalDpiX() == 96 && window_->logicalDpiY() == 96) {
    QCOMPARE(client->size(), QSize(502, 576));
  }
  // The client area starts right below the menu bar and fills the window.
  const QMenuBar* bar = window_->menuBar();
  QCOMPARE(client->geometry().top(), bar->geometry().bottom() + 1);
  QCOMPARE(window_->width(), client->width());
  QCOMPARE(window_->height(), bar->height() + client->height());
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  window_->resize(800, 900);
  QCOMPARE(window_->size(), window_->minimumSize());

  const QIcon icon = window_->windowIcon();
  QVERIFY(!icon.isNull());
  QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

void WindowLayoutTest::twipsToPixels_data() {
  // 1440 twips to the inch; lround of half a pixel goes up.
  QTest::addColumn<int>("twips");
  QTest::addColumn<double>("dpi");
  QTest::addColumn<int>("pixels");
  QTest::newRow("an inch at 96 dpi") << 1440 << 96.0 << 96;
  QTest::newRow("15 twips, one pixel") << 15 << 96.0 << 1;
  QTest::newRow("7 twips, under half a pixel") << 7 << 96.0 << 0;
  QTest::newRow("8 twips, over half a pixel") << 8 << 96.0 << 1;
  QTest::newRow("client width") << 7530 << 96.0 << 502;
  QTest::newRow("client height") << 8640 << 96.0 << 576;
  QTest::newRow("an inch at 144 dpi") << 1440 << 144.0 << 144;
  QTest::newRow("7.5 pixels at 144 dpi") << 75 << 144.0 << 8;
}

void WindowLayoutTest::twipsToPixels() {
  QFETCH(int, twips);
  QFETCH(double, dpi);
  QFETCH(int, pixels);
  QCOMPARE(TwipsToPixels(twips, dpi), pixels);
}

void WindowLayoutTest::controlPlaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("container");
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<bool>("autoSize");
  // Written out from the window's design, not read from the tables the window
  // is built from: a control moved in those tables fails here. Auto-sized
  // labels are checked for their place only.
  struct Place {
    const char* name;
    const char* container;
    QRect twips;
    bool autoSize;
  };
  static const Place kPlaces[] = {
      {"Lbt", "ClientArea", {480, 120, 90, 180}, true},
      {"Label24", "ClientArea", {4320, 720, 270, 240}, true},
      {"Label6_6", "ClientArea", {1200, 7560, 2700, 240}, true},
      {"Label6_5", "ClientArea", {840, 7080, 3510, 240}, true},
      {"Label6_4", "ClientArea", {1200, 6600, 2535, 240}, true},
      {"Label6_3", "ClientArea", {600, 6120, 3855, 225}, true},
      {"Label6_2", "ClientArea", {120, 8040, 6420, 240}, true},
      {"Label6_0", "ClientArea", {480, 5640, 3960, 240}, true},
      {"Label5_1", "ClientArea", {240, 720, 4125, 825}, true},
      {"Frame4", "ClientArea", {4680, 120, 2775, 1335}, false},
      {"Frame3", "ClientArea", {4680, 5400, 2655, 2415}, false},
      {"Frame2", "ClientArea", {4680, 2160, 2655, 2535}, false},
      {"Frame1", "ClientArea", {240, 1920, 2655, 3255}, false},
      {"Txt1", "ClientArea", {720, 1080, 975, 270}, false},
      {"Label1", "Frame1", {120, 360, 810, 180}, true},
      {"TxtWireD", "Frame1", {1320, 360, 1215, 270}, false},
      {"Label2", "Frame1", {120, 720, 1080, 180}, true},
      {"TxtWireS", "Frame1", {1320, 720, 1215, 270}, false},
      {"Label4", "Frame1", {120, 1080, 495, 255}, false},
      {"CmbWire", "Frame1", {720, 1080, 1815, 300}, false},
      {"Label3", "Frame1", {120, 1440, 1080, 180}, true},
      {"TxtWireOM", "Frame1", {1320, 1440, 1215, 270}, false},
      {"Label5_0", "Frame1", {120, 1800, 720, 180}, true},
      {"TxtWireLeng", "Frame1", {1320, 1800, 1215, 270}, false},
      {"Label6_1", "Frame1", {120, 2160, 810, 180}, true},
      {"TxtWireWeig", "Frame1", {1320, 2160, 1215, 270}, false},
      {"Label7", "Frame1", {120, 2520, 810, 180}, true},
      {"TxtWireDCR", "Frame1", {1320, 2520, 1215, 270}, false},
      {"Label23", "Frame1", {120, 2880, 270, 180}, true},
      {"TxtAwg", "Frame1", {1320, 2880, 1215, 270}, false},
      {"Label8", "Frame2", {120, 240, 810, 180}, true},
      {"TxtLitzD", "Frame2", {1320, 240, 1215, 270}, false},
      {"Label12", "Frame2", {120, 600, 540, 180}, true},
      {"TxtLitzP", "Frame2", {1320, 600, 1215, 270}, false},
      {"Label13", "Frame2", {120, 960, 1080, 180}, true},
      {"TxtLitzS", "Frame2", {1320, 960, 1215, 270}, false},
      {"Label14", "Frame2", {120, 1320, 720, 180}, true},
      {"TxtLitzLeng", "Frame2", {1320, 1320, 1215, 270}, false},
      {"Label16", "Frame2", {120, 1680, 810, 180}, true},
      {"TxtLitzWeig", "Frame2", {1320, 1680, 1215, 270}, false},
      {"Label15", "Frame2", {120, 2040, 810, 180}, true},
      {"TxtLitzDCR", "Frame2", {1320, 2040, 1215, 270}, false},
      {"Label17", "Frame3", {120, 240, 720, 180}, true},
      {"TxtFoilTh", "Frame3", {1320, 240, 1215, 270}, false},
      {"Label18", "Frame3", {120, 600, 720, 180}, true},
      {"TxtFoilWd", "Frame3", {1320, 600, 1215, 270}, false},
      {"Label22", "Frame3", {120, 960, 1080, 180}, true},
      {"TxtFoilS", "Frame3", {1320, 960, 1215, 270}, false},
      {"Label21", "Frame3", {120, 1320, 720, 180}, true},
      {"TxtFoilLeng", "Frame3", {1320, 1320, 1215, 270}, false},
      {"Label19", "Frame3", {120, 1680, 810, 180}, true},
      {"TxtFoilWeig", "Frame3", {1320, 1680, 1215, 270}, false},
      {"Label20", "Frame3", {120, 2040, 810, 180}, true},
      {"TxtFoilDCR", "Frame3", {1320, 2040, 1215, 270}, false},
      {"Label9", "Frame4", {120, 240, 630, 180}, true},
      {"TxtF", "Frame4", {1440, 240, 1215, 270}, false},
      {"Label10", "Frame4", {120, 600, 900, 180}, true},
      {"TxtHfT", "Frame4", {1440, 600, 1215, 270}, false},
      {"Label11", "Frame4", {120, 960, 1260, 180}, true},
      {"TxtHftMax", "Frame4", {1440, 960, 1215, 270}, false},
  };
  for (const Place& place : kPlaces) {
    QTest::newRow(place.name) << QString::fromLatin1(place.name)
                              << QString::fromLatin1(place.container) << place.twips
                              << place.autoSize;
  }
}

void WindowLayoutTest::controlPlaces() {
  QFETCH(QString, name);
  QFETCH(QString, container);
  QFETCH(QRect, twips);
  QFETCH(bool, autoSize);
  window_->show();
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->parentWidget()->objectName(), container);
  QCOMPARE(widget->pos(), QPoint(Px(twips.left()), PxY(twips.top())));
  if (!autoSize) {
    QCOMPARE(widget->size(), QSize(Px(twips.width()), PxY(twips.height())));
  }
}

void WindowLayoutTest::controlsInsideTheirContainers() {
  // What the tables must hold whatever the numbers: every control lies within
  // its container, and no two fields of a panel overlap.
  const QRect client(0, 0, kClientWidthTwips, kClientHeightTwips);
  for (const LabelRow& row : WindowLabels()) {
    QVERIFY2(client.contains(RectOf(row.rect)), row.name.data());
  }
  for (const PanelTable& panel : Panels()) {
    const QRect box = RectOf(panel.box.rect);
    QVERIFY2(client.contains(box), panel.box.name.data());
    const QRect inside(0, 0, box.width(), box.height());
    for (const PanelRow& row : panel.rows) {
      QVERIFY2(inside.contains(RectOf(row.caption.rect)), row.caption.name.data());
      QVERIFY2(inside.contains(RectOf(row.fieldRect)), NameOf(row.field).data());
      for (const PanelRow& other : panel.rows) {
        if (&other != &row) {
          QVERIFY2(!RectOf(row.fieldRect).intersects(RectOf(other.fieldRect)),
                   NameOf(row.field).data());
        }
      }
    }
  }
}

void WindowLayoutTest::autoSizedLabelsFitTheirText_data() {
  QTest::addColumn<QString>("name");
  for (const LabelRow& row : WindowLabels()) {
    if (row.autoSize && !row.text.empty()) {
      QTest::newRow(row.name.data()) << ObjectName(row.name);
    }
  }
  for (const PanelTable& panel : Panels()) {
    for (const PanelRow& row : panel.rows) {
      if (row.caption.autoSize) {
        QTest::newRow(row.caption.name.data()) << ObjectName(row.caption.name);
      }
    }
  }
}

void WindowLayoutTest::autoSizedLabelsFitTheirText() {
  QFETCH(QString, name);
  auto* label = Find<QLabel>(name);
  QVERIFY(label != nullptr);
  // One line of the caption in the label's own font, nothing more.
  const QFontMetrics metrics(label->font());
  const QSize text = metrics.size(Qt::TextSingleLine, label->text());
  QCOMPARE(label->size(), text);
  QCOMPARE(label->frameWidth(), 0);
}

void WindowLayoutTest::initialTexts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  // After start-up: RecalculateWire has run once from the empty diameter.
  const QHash<QString, QString> computed{
      {QStringLiteral("TxtWireS"), QStringLiteral("0.000")},
      {QStringLiteral("TxtWireWeig"), QStringLiteral("0.000000")},
      {QStringLiteral("TxtWireLeng"), QStringLiteral("1")},
      {QStringLiteral("TxtLitzLeng"), QStringLiteral("1")},
      {QStringLiteral("TxtFoilLeng"), QStringLiteral("1")}};
  for (const FieldRow& row : kFieldTable) {
    if (row.field == Field::CmbWire) {
      continue;
    }
    const QString name = ObjectName(row.name);
    QTest::newRow(row.name.data()) << name << computed.value(name);
  }
}

void WindowLayoutTest::initialTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  auto* edit = Find<QLineEdit>(name);
  QVERIFY(edit != nullptr);
  QCOMPARE(edit->text(), text);
}

void WindowLayoutTest::materialListAfterStartUp() {
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  QVERIFY(list != nullptr);
  QVERIFY(list->isEditable());
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->itemText(0), QStringLiteral("铜线"));
  QCOMPARE(list->itemText(1), QStringLiteral("铜包铝线 10A 10H"));
  QCOMPARE(list->itemText(2), QStringLiteral("铜包铝线 15A 15H"));
  QCOMPARE(list->currentIndex(), 0);
  QCOMPARE(list->currentText(), QStringLiteral("铜线"));
  QCOMPARE(window_->Model().SelectedIndex(), 0);
  // Start-up switched the timer on: one second, running.
  QCOMPARE(window_->Tim1()->objectName(), QStringLiteral("Tim1"));
  QCOMPARE(window_->Tim1()->interval(), 1000);
  QVERIFY(window_->Tim1()->isActive());
  QVERIFY(services_->log.isEmpty());
}

void WindowLayoutTest::fieldsAreCentredAndReachable() {
  for (const FieldRow& row : kFieldTable) {
    if (row.field == Field::CmbWire || row.field == Field::Txt1) {
      continue;
    }
    QLineEdit* edit = FieldWidget(row.field);
    QVERIFY(edit != nullptr);
    QVERIFY2(edit->alignment().testFlag(Qt::AlignHCenter), row.name.data());
    QVERIFY2(edit->isEnabled() && !edit->isReadOnly(), row.name.data());
    QVERIFY2(edit->focusPolicy() & Qt::TabFocus, row.name.data());
  }
}

void WindowLayoutTest::hiddenCounter() {
  ShowActive();
  QLineEdit* txt1 = FieldWidget(Field::Txt1);
  QVERIFY(!txt1->isVisible());
  QVERIFY(!txt1->isEnabled());
  QVERIFY(txt1->alignment().testFlag(Qt::AlignLeft));
  QCOMPARE(txt1->text(), QString());
}

void WindowLayoutTest::labelTexts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("index");
  QTest::newRow("Lbt") << "Lbt" << QString() << -1;
  QTest::newRow("Label24") << "Label24" << QStringLiteral("TM") << -1;
  QTest::newRow("Label5_1") << "Label5_1" << QStringLiteral("Grelk Vorlani") << 1;
  QTest::newRow("Label6_0") << "Label6_0" << QStringLiteral("格雷克沃拉尼电子（示例）有限公司")
                            << 0;
  QTest::newRow("Label6_2") << "Label6_2" << QStringLiteral("公司地址:示例省示例市虚构路 1 号")
                            << 2;
  QTest::newRow("Label6_3") << "Label6_3" << QStringLiteral("电话:0000-5550101 0000-5550102") << 3;
  QTest::newRow("Label6_4") << "Label6_4" << QStringLiteral("手机:(0)000-5550-0100") << 4;
  QTest::newRow("Label6_5") << "Label6_5" << QStringLiteral("Http://www.grelk.example") << 5;
  QTest::newRow("Label6_6") << "Label6_6" << QStringLiteral("Email:sales@grelk.example ") << 6;
  QTest::newRow("Label5_0") << "Label5_0" << QStringLiteral("长度L(M)") << 0;
  QTest::newRow("Label6_1") << "Label6_1" << QStringLiteral("重量We(g)") << 1;
  QTest::newRow("Label3") << "Label3" << QStringLiteral("导体电阻Ω.M") << -1;
  QTest::newRow("Label11") << "Label11" << QStringLiteral("最大线径及厚度") << -1;
  QTest::newRow("Frame4") << "Frame4" << QStringLiteral("趋表效应") << -1;
  QTest::newRow("Frame3") << "Frame3" << QStringLiteral("Foil") << -1;
  QTest::newRow("Frame2") << "Frame2" << QStringLiteral("Litz线") << -1;
  QTest::newRow("Frame1") << "Frame1" << QStringLiteral("漆包线") << -1;
}

void WindowLayoutTest::labelTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(int, index);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    QCOMPARE(box->title(), text);
  } else {
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
  }
  const QVariant element = widget->property("index");
  if (index < 0) {
    QVERIFY(!element.isValid());
  } else {
    QCOMPARE(element.toInt(), index);
  }
}

void WindowLayoutTest::tooltips_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("tooltip");
  for (const LabelRow& row : WindowLabels()) {
    const bool linked = row.look == LabelLook::Logo || row.look == LabelLook::Contact ||
                        row.look == LabelLook::ContactSmall;
    QTest::newRow(row.name.data()) << ObjectName(row.name) << (linked ? kWebUrl : QString());
  }
  for (const PanelTable& panel : Panels()) {
    QTest::newRow(panel.box.name.data()) << ObjectName(panel.box.name) << QString();
    for (const PanelRow& row : panel.rows) {
      QTest::newRow(row.caption.name.data()) << ObjectName(row.caption.name) << QString();
      QTest::newRow(NameOf(row.field).data()) << ObjectName(NameOf(row.field)) << QString();
    }
  }
}

void WindowLayoutTest::tooltips() {
  QFETCH(QString, name);
  QFETCH(QString, tooltip);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->toolTip(), tooltip);
}

void WindowLayoutTest::accessibleNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("accessibleName");
  QTest::newRow("TxtWireD") << "TxtWireD" << QStringLiteral("漆包线 线径mm ф");
  QTest::newRow("TxtWireS") << "TxtWireS" << QStringLiteral("漆包线 截面积S(mm2)");
  QTest::newRow("CmbWire") << "CmbWire" << QStringLiteral("漆包线 线材");
  QTest::newRow("TxtWireOM") << "TxtWireOM" << QStringLiteral("漆包线 导体电阻Ω.M");
  QTest::newRow("TxtWireLeng") << "TxtWireLeng" << QStringLiteral("漆包线 长度L(M)");
  QTest::newRow("TxtAwg") << "TxtAwg" << QStringLiteral("漆包线 AWG");
  QTest::newRow("TxtLitzD") << "TxtLitzD" << QStringLiteral("Litz线 线径mm ф");
  QTest::newRow("TxtLitzLeng") << "TxtLitzLeng" << QStringLiteral("Litz线 长度L(M)");
  QTest::newRow("TxtFoilTh") << "TxtFoilTh" << QStringLiteral("Foil 厚度(mm)");
  QTest::newRow("TxtFoilLeng") << "TxtFoilLeng" << QStringLiteral("Foil 长度L(M)");
  QTest::newRow("TxtF") << "TxtF" << QStringLiteral("趋表效应 频率KHz");
  QTest::newRow("TxtHftMax") << "TxtHftMax" << QStringLiteral("趋表效应 最大线径及厚度");
}

void WindowLayoutTest::accessibleNames() {
  QFETCH(QString, name);
  QFETCH(QString, accessibleName);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->accessibleName(), accessibleName);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(accessible != nullptr);
  // Each control is labelled by its caption, for the readers that follow
  // relations rather than names.
  QStringList labels;
  for (const auto& relation : accessible->relations(QAccessible::Label)) {
    labels.append(relation.first->text(QAccessible::Name));
  }
  labels.sort();
  QStringList parts = accessibleName.split(u' ');
  parts = {parts.takeFirst(), parts.join(u' ')};
  parts.sort();
  QCOMPARE(labels, parts);
  if (qobject_cast<QComboBox*>(widget) != nullptr) {
    // On Unix Qt names an editable list by its text and leaves the caption to
    // the relation.
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("铜线"));
    return;
  }
  QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // What a screen reader reads as the field's value.
    edit->setText(QStringLiteral("0.785"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("0.785"));
  }
}

void WindowLayoutTest::linesUnderTheGroupBoxes() {
  ShowActive();
  QWidget* client = window_->ClientAreaWidget();
  const QColor colour = client->palette().color(QPalette::Active, QPalette::Highlight);
  const QImage image = client->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  auto pixel = [&](int twipsX, int twipsY) {
    return image.pixelColor(QPoint(Px(twipsX), PxY(twipsY)) * ratio);
  };
  auto insideABox = [](TwipPoint point) {
    return std::any_of(Panels().begin(), Panels().end(), [&](const PanelTable& panel) {
      return RectOf(panel.box.rect).contains(point.x, point.y);
    });
  };
  for (const LineRow& line : Lines()) {
    const int midX = (line.from.x + line.to.x) / 2;
    const int midY = (line.from.y + line.to.y) / 2;
    // The lines run in the open between the panels.
    QVERIFY2(pixel(midX, midY) == colour, line.name.data());
    if (line.from.y == line.to.y) {
      // kLineWidthPixels thick across a horizontal line, no more.
      QVERIFY2(pixel(midX, midY - 15) == colour, line.name.data());
      QVERIFY2(pixel(midX, midY + 15) == colour, line.name.data());
      QVERIFY2(pixel(midX, midY - 30) != colour, line.name.data());
      QVERIFY2(pixel(midX, midY + 30) != colour, line.name.data());
    }
    // An end inside a group box is hidden under the box.
    for (const TwipPoint end : {line.from, line.to}) {
      if (insideABox(end)) {
        QVERIFY2(pixel(end.x, end.y) != colour, line.name.data());
      }
    }
  }
}

void WindowLayoutTest::menuCommands() {
  const QList<QAction*> actions = window_->menuBar()->actions();
  QCOMPARE(actions.size(), 2);
  QCOMPARE(actions[0]->objectName(), QStringLiteral("P"));
  QCOMPARE(actions[0]->text(), QStringLiteral("打印"));
  QCOMPARE(actions[1]->objectName(), QStringLiteral("OP"));
  QCOMPARE(actions[1]->text(), QStringLiteral("关闭"));
  for (const QAction* action : actions) {
    QVERIFY(action->menu() == nullptr);
    QVERIFY(action->shortcut().isEmpty());
  }
}

}  // namespace wiretools

QTEST_MAIN(wiretools::WindowLayoutTest)
#include "layout_test.moc"
