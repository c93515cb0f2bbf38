/*
 * Describes a QComboBox as a parent of one or two children, the item list at index 0 and, when the
 * box is editable, its line edit at index 1. childCount, child and indexOfChild must agree on that
 * numbering. State and actions both take the visibility of the item view as the sign that the
 * popup is open.
 */
#include "window/accessibility/accessible_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace wiretools {

AccessibleList::AccessibleList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

QComboBox* AccessibleList::List() const {
  return static_cast<QComboBox*>(widget());
}

QString AccessibleList::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) {
    return List()->currentText();
  }
  return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleList::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  const bool open = List()->view()->isVisible();
  // Exactly one of expanded and collapsed is set, both from the same reading.
  state.expanded = open;
  state.collapsed = !open;
  state.editable = List()->isEditable();
  return state;
}

// The item list first, then the edit part, as Qt orders them.
int AccessibleList::childCount() const {
  return List()->lineEdit() != nullptr ? 2 : 1;
}

QAccessibleInterface* AccessibleList::child(int index) const {
  if (index == 0) {
    return QAccessible::queryAccessibleInterface(List()->view());
  }
  // Index 1 exists only while there is a line edit; any other index gives nullptr.
  if (index == 1 && List()->lineEdit() != nullptr) {
    return QAccessible::queryAccessibleInterface(List()->lineEdit());
  }
  return nullptr;
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) {
    return -1;
  }
  if (child->object() == List()->view()) {
    return 0;
  }
  // The null check comes first because an interface may have no object: its null would otherwise
  // equal a missing line edit and be reported as child 1.
  if (List()->lineEdit() != nullptr && child->object() == List()->lineEdit()) {
    return 1;
  }
  return -1;
}

QAccessibleInterface* AccessibleList::childAt(int x, int y) const {
  // The point arrives in screen coordinates and is mapped into the line edit's own before the
  // test. Elsewhere nullptr says that no child lies there.
  if (List()->lineEdit() != nullptr &&
      List()->lineEdit()->rect().contains(List()->lineEdit()->mapFromGlobal(QPoint(x, y)))) {
    return child(1);
  }
  return nullptr;
}

QStringList AccessibleList::actionNames() const {
  return {showMenuAction(), pressAction()};
}

void AccessibleList::doAction(const QString& actionName) {
  // Both actions toggle: an open popup closes and a closed one opens.
  if (actionName == showMenuAction() || actionName == pressAction()) {
    if (List()->view()->isVisible()) {
      List()->hidePopup();
    } else {
      List()->showPopup();
    }
  }
}

QAccessibleInterface* ListInterface(const QString& className, QObject* object) {
  if (className != u"QComboBox") {
    return nullptr;
  }
  return new AccessibleList(static_cast<QComboBox*>(object));
}

}  // namespace wiretools
