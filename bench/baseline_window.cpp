// The floor for the start-up comparison: a bare Qt Widgets window holding one
// line edit, ended at its first frame exactly as startup_window is.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/first_frame_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  wiretools::bench::QuitOnFirstFrame(app);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLineEdit(&window));
  window.show();
  return QApplication::exec();
}
