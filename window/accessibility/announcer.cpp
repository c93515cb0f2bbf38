/*
 * Gathers the field changes of one event and reports them as a single notification. Changed fills
 * pending_ and queues Announce, which turns the entries into text_ and raises a show event; the
 * accessible object then answers a request for its name with that text.
 */
#include "window/accessibility/announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStringList>
#include <QWidget>

#include "window/accessibility/field_speech.h"

namespace wiretools {

namespace {

class AccessibleAnnouncer : public QAccessibleObject {
 public:
  explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    // The announcer is no widget, so its place in the accessible tree is given here, under the
    // window.
    return QAccessible::queryAccessibleInterface(Owner()->Window());
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Owner()->Text() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  Announcer* Owner() const { return static_cast<Announcer*>(object()); }
};

}  // namespace

Announcer::Announcer(QWidget* window) : QObject(window), window_(window) {}

void Announcer::Changed(Field field, const QString& text) {
  if (field == Field::Txt1) {
    return;  // the notice's counter, which no one sees
  }
  // An empty list means no call is queued yet, so this must be tested before appending; later
  // changes join the waiting call.
  if (pending_.isEmpty()) {
    QMetaObject::invokeMethod(this, &Announcer::Announce, Qt::QueuedConnection);
  }
  // A field written twice keeps its first place and its last text: A "1", B "2", A "3" is
  // announced as A "3", B "2".
  for (auto& [written, shown] : pending_) {
    if (written == field) {
      shown = text;
      return;
    }
  }
  pending_.append({field, text});
}

void Announcer::Announce() {
  QStringList values;
  for (const auto& [field, text] : std::as_const(pending_)) {
    values.append(SpokenValue(field, text));
  }
  // Cleared before anyone is notified, so a change made in response queues an announcement of its
  // own.
  pending_.clear();
  // Must be set before the event, since a listener may ask for the name while handling it.
  text_ = SpokenList(values);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  emit Announced(text_);
}

QAccessibleInterface* AnnouncerInterface(const QString& className, QObject* object) {
  if (className == u"wiretools::Announcer") {
    return new AccessibleAnnouncer(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace wiretools
