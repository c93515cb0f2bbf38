// The floor for the start-up comparison: the window's widget tree with the
// same texts, faces, colours and places, built straight from the layout
// tables, and nothing else: no model, no event bindings, no timer, no tab
// order, no desktop hints. Ended at its first frame exactly as startup_window
// is, so the difference between the two is what the window adds to drawing
// itself.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>

#include "bench/first_frame_probe.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"
#include "window/client_area.h"
#include "window/layout_tables.h"
#include "window/qt_text.h"
#include "window/window_fonts.h"

namespace {

using namespace wiretools;

QString Name(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

double dpi = 96.0;  // the screen's, once the window exists

int Pixels(int twips) {
  return TwipsToPixels(twips, dpi);
}

QRect PixelRect(const TwipRect& rect) {
  return {Pixels(rect.left), Pixels(rect.top), Pixels(rect.width), Pixels(rect.height)};
}

QLabel* Label(const LabelRow& row, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(Name(row.name));
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(row.text));
  if (row.look != LabelLook::Caption && row.look != LabelLook::Clock) {
    label->setFont(LabelFont(row.look));
  }
  QPalette palette = label->palette();
  if (row.look == LabelLook::Contact || row.look == LabelLook::ContactSmall) {
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setToolTip(ToQString(kVendorWebUrl));
  } else if (row.look == LabelLook::Trademark) {
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    label->setAutoFillBackground(true);
  } else if (row.look == LabelLook::Logo) {
    label->setToolTip(ToQString(kVendorWebUrl));
  }
  label->setPalette(palette);
  label->setGeometry(PixelRect(row.rect));
  if (row.autoSize) {
    label->adjustSize();
  }
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  wiretools::bench::QuitOnFirstFrame(application);
  InstallFontSubstitutes();

  QMainWindow window;
  window.setWindowTitle(QString::fromUtf8(kWindowCaption));
  window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  window.setFont(WindowFont());
  dpi = window.logicalDpiX();
  for (const MenuRow& row : MenuCommands()) {
    window.menuBar()->addAction(
        QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
  }
  auto* client = new ClientArea(&window);
  client->setFixedSize(Pixels(kClientWidthTwips), Pixels(kClientHeightTwips));
  window.setCentralWidget(client);
  for (const LabelRow& row : WindowLabels()) {
    Label(row, client);
  }
  const std::unique_ptr<QStyle> boxStyle(QStyleFactory::create(QStringLiteral("Windows")));
  for (const PanelTable& panel : Panels()) {
    auto* box = new QGroupBox(QString::fromUtf8(panel.box.caption.data(),
                                                static_cast<qsizetype>(panel.box.caption.size())),
                              client);
    box->setGeometry(PixelRect(panel.box.rect));
    box->setAutoFillBackground(true);
    box->setStyle(boxStyle.get());
    for (const PanelRow& row : panel.rows) {
      Label(row.caption, box);
      QWidget* control = nullptr;
      if (row.field == Field::CmbWire) {
        auto* list = new QComboBox(box);
        list->setEditable(true);
        for (const Material& material : kMaterials) {
          list->addItem(ToQString(material.listText));
        }
        control = list;
      } else {
        const FieldRow& field = kFieldTable[static_cast<std::size_t>(row.field)];
        auto* edit = new QLineEdit(ToQString(field.initial), box);
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        control = edit;
      }
      control->setGeometry(PixelRect(row.fieldRect));
    }
  }
  QList<QLine> lines;
  for (const LineRow& row : Lines()) {
    lines.append(QLine(Pixels(row.from.x), Pixels(row.from.y), Pixels(row.to.x), Pixels(row.to.y)));
  }
  client->SetLines(std::move(lines));
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.show();
  const int status = QApplication::exec();
  delete window.centralWidget();
  return status;
}
