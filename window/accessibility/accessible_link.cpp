/*
 * Presents a ClickLabel according to its buddy: without one it is a link, with one it is static
 * text tied to that field. Its press action emits the label's own Clicked signal, so whatever is
 * connected there runs as for any other emission.
 */
#include "window/accessibility/accessible_link.h"

#include "window/click_label.h"

namespace wiretools {

AccessibleLink::AccessibleLink(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

QWidget* AccessibleLink::Field() const {
  return static_cast<ClickLabel*>(widget())->buddy();
}

QAccessible::Role AccessibleLink::role() const {
  return Field() == nullptr ? QAccessible::Link : QAccessible::StaticText;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleLink::relations(
    QAccessible::Relation match) const {
  auto related = QAccessibleWidget::relations(match);
  // match is a set of flags, so the bit is tested rather than the whole value compared; the field
  // is added to what Qt found already.
  if ((match & QAccessible::Labelled) != 0 && Field() != nullptr) {
    related.append({QAccessible::queryAccessibleInterface(Field()), QAccessible::Labelled});
  }
  return related;
}

QString AccessibleLink::text(QAccessible::Text t) const {
  // Named by its own text, as Qt names a label; not by the box around it.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
    return static_cast<ClickLabel*>(widget())->text();
  }
  return QAccessibleWidget::text(t);
}

QStringList AccessibleLink::actionNames() const {
  return {pressAction()};
}

void AccessibleLink::doAction(const QString& actionName) {
  // An unknown action name is ignored.
  if (actionName == pressAction()) {
    emit static_cast<ClickLabel*>(widget())->Clicked();
  }
}

QAccessibleInterface* LinkInterface(const QString& className, QObject* object) {
  // Qt's class name includes the namespace, and the cast below relies on this exact match.
  if (className != u"wiretools::ClickLabel") {
    return nullptr;
  }
  return new AccessibleLink(static_cast<ClickLabel*>(object));
}

}  // namespace wiretools
