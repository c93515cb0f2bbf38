// What a user reaches in the real window, found by the controls' object
// names, and typing into it key by key.
#pragma once

#include <string_view>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

#include "panels/field.h"
#include "window/main_window.h"

namespace wiretools {

inline QString ObjectName(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Where the box's style draws its caption, in the box's coordinates.
inline QRect GroupBoxTitleRect(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = box.alignment();
  return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
}

// A field the user types into, and the edit that receives the keys and shows
// the text: CmbWire's is the list's edit part.
struct InputControl {
  Field field;
  QLineEdit* edit;
};

// Every field of the table but the hidden counter Txt1, in table order; a
// control that is missing is left out, so compare the count.
inline std::vector<InputControl> InputControls(MainWindow& window) {
  std::vector<InputControl> controls;
  for (const FieldRow& row : kFieldTable) {
    if (row.field == Field::Txt1) {
      continue;
    }
    QLineEdit* edit = nullptr;
    if (row.field == Field::CmbWire) {
      if (auto* list = window.findChild<QComboBox*>(ObjectName(row.name))) {
        edit = list->lineEdit();
      }
    } else {
      edit = window.findChild<QLineEdit*>(ObjectName(row.name));
    }
    if (edit != nullptr) {
      controls.push_back({row.field, edit});
    }
  }
  return controls;
}

// The menu command P or OP, or nullptr.
inline QAction* MenuCommand(MainWindow& window, std::string_view name) {
  return window.findChild<QAction*>(ObjectName(name));
}

// What the long runs at the window work with: every input field and the
// print command.
struct ReachableControls {
  explicit ReachableControls(MainWindow& window)
      : inputs(InputControls(window)), print(MenuCommand(window, "P")) {}
  // Every field of the table but Txt1 was found, and the command.
  bool Complete() const { return inputs.size() == kFieldTable.size() - 1 && print != nullptr; }

  std::vector<InputControl> inputs;
  QAction* print;
};

// Shows the window, with its timer at 1 ms for runs that want many ticks.
// False when the window did not appear.
inline bool ShowWithFastTicks(MainWindow& window) {
  window.show();
  const bool exposed = QTest::qWaitForWindowExposed(&window);
  window.Tim1()->setInterval(1);
  return exposed;
}

// Key by key, as the user types. QTest has keys for ASCII only; any other
// character, a surrogate pair as one, comes as a key event with just its text.
inline void TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() < 0x80 && c != u'\t') {
      QTest::keyClick(widget, c.toLatin1());
    } else if (c.isHighSurrogate() && i + 1 < text.size()) {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, 2), Qt::NoModifier);
      ++i;
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

}  // namespace wiretools
