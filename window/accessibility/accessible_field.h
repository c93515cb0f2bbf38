// What an assistive technology reads and edits of a field: a single-line
// text field's accessible interface of the program's own, in place of Qt's.
// Qt's asks QTextBoundaryFinder for the next boundary until it reaches the
// end of the text, which it never does once the finder has answered "none"
// (Qt 6.4 and 6.8): a screen reader's question for the word at the end of a
// field froze the program. Its attribute runs were empty at every offset,
// on which Orca dropped a value's last character.
#pragma once

#include <vector>

#include <QAccessibleWidget>
#include <QString>

#include "window/accessibility/text_boundaries.h"

class QLineEdit;

namespace wiretools {

class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleField(QLineEdit* edit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;

  // ---- QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                           int* startOffset, int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                          int* startOffset, int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // ---- QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* Edit() const;
  QString Segment(int offset, QAccessible::TextBoundaryType boundaryType, SegmentPlace place,
                  int* startOffset, int* endOffset) const;
  // An offset of the text, whatever an assistive technology sent.
  int Clamped(int offset) const;
  // The left edge of each character from the text's start, in pixels, and
  // the text it was measured for: many characters' places are asked at once.
  const std::vector<qreal>& CharacterEdges() const;

  mutable TextBoundaries boundaries_;
  mutable QString measuredText_;
  mutable std::vector<qreal> characterEdges_;
};

// Makes every QLineEdit's accessible interface an AccessibleField, and
// gives the window's other objects of its own theirs; once,
// after the application object exists (Qt's own widget interfaces are
// installed with it, and the last factory installed is asked first).
void InstallFieldAccessibility();

}  // namespace wiretools
