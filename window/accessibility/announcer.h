// Tells a screen reader what a sighted user sees change without moving the
// focus: the results a calculation wrote. Orca presents text changes of the
// focused field alone, so the writes of one event are gathered and, once the
// event is over, spoken as one notification: an object of the notification
// role that reports itself shown, which Orca (43 and later) speaks with its
// name. It is no widget, so nothing of it is drawn.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "panels/field.h"

class QAccessibleInterface;
class QWidget;

namespace wiretools {

class Announcer : public QObject {
  Q_OBJECT

 public:
  // window: where the notification belongs in the accessible tree.
  explicit Announcer(QWidget* window);

  // A field now shows another text; spoken with the others of the event.
  void Changed(Field field, const QString& text);

  // The text last announced.
  QString Text() const { return text_; }
  QWidget* Window() const { return window_; }

 signals:
  // After the notification has been shown.
  void Announced(const QString& text);

 private:
  void Announce();

  QWidget* window_;
  QList<QPair<Field, QString>> pending_;
  QString text_;
};

// The accessible interface of announcers; installed with the fields' own.
QAccessibleInterface* AnnouncerInterface(const QString& className, QObject* object);

}  // namespace wiretools
