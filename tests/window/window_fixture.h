// The real window on the offscreen platform, its desktop services replaced by
// a recorder, and what a user does to it. Each QtTest class of this folder
// creates a fresh window per test function (init/cleanup).
#pragma once

#include <memory>
#include <string_view>

#include <QLineEdit>
#include <QString>
#include <QTest>

#include "panels/field.h"
#include "tests/support/recording_desktop_services.h"
#include "tests/support/window_controls.h"
#include "window/layout_tables.h"
#include "window/main_window.h"

namespace wiretools {

inline QRect RectOf(const TwipRect& twips) {
  return {twips.left, twips.top, twips.width, twips.height};
}

inline const QString kWebUrl = QStringLiteral("http://www.grelk.example");
inline const QString kOpenVendor = QStringLiteral("open http://www.grelk.example");

class WindowFixture {
 protected:
  void CreateWindow() {
    services_ = std::make_unique<RecordingDesktopServices>();
    window_ = std::make_unique<MainWindow>(*services_);
  }
  void DestroyWindow() {
    window_.reset();
    services_.reset();
  }

  template <class T>
  T* Find(const QString& name) {
    T* child = window_->findChild<T*>(name);
    if (child == nullptr) {
      qWarning("no %s", qPrintable(name));
    }
    return child;
  }
  QLineEdit* FieldWidget(Field field) { return Find<QLineEdit>(ObjectName(NameOf(field))); }
  QString TextOf(Field field) { return FieldWidget(field)->text(); }

  void ShowActive() {
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  // Selects the field's text and types over it, as a user would.
  void Type(Field field, const QString& text) {
    QLineEdit* edit = FieldWidget(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void Enter(Field field) { QTest::keyClick(FieldWidget(field), Qt::Key_Return); }

  int Px(int twips) const { return TwipsToPixels(twips, window_->logicalDpiX()); }
  int PxY(int twips) const { return TwipsToPixels(twips, window_->logicalDpiY()); }

  std::unique_ptr<RecordingDesktopServices> services_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace wiretools
