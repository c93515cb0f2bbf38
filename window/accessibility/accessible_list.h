// The material list as an assistive technology sees it: named by its
// caption for good. Qt names an editable list on Linux by its text, so the
// name changed with every material and flipped between the two while a
// choice was made.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace wiretools {

class AccessibleList : public QAccessibleWidget {
 public:
  explicit AccessibleList(QComboBox* list);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QComboBox* List() const;
};

QAccessibleInterface* ListInterface(const QString& className, QObject* object);

}  // namespace wiretools
