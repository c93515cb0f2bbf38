// The labels that react to a click as an assistive technology sees them:
// the contact lines and the brand logo are links, the two captions stay
// their fields' labels; the press action of each does what a click does
// (open the vendor's address). They stay out of the tab order, as the
// window is fixed; a screen reader reaches them by its own navigation.
#pragma once

#include <QAccessibleWidget>

namespace wiretools {

class ClickLabel;

class AccessibleLink : public QAccessibleWidget {
 public:
  explicit AccessibleLink(ClickLabel* label);

 private:
  // A caption names a field (its buddy); asked each time, as the caption
  // gets its field after it is made.
  QWidget* Field() const;

 public:
  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
};

QAccessibleInterface* LinkInterface(const QString& className, QObject* object);

}  // namespace wiretools
