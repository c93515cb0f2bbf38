/*
 * Answers an assistive technology's questions about a QLineEdit and carries out its edits, reading
 * the live widget on each call. Offsets count UTF-16 units of the field's text, and those that
 * index it directly are first brought into range by Clamped. The three queries for text around an
 * offset share Segment, which leaves the search to boundaries_, while characterRect places
 * characters with the widths CharacterEdges keeps. InstallFieldAccessibility gives Qt the
 * factories through which these interfaces come into being.
 */
#include "window/accessibility/accessible_field.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include "window/accessibility/accessible_link.h"
#include "window/accessibility/accessible_list.h"
#include "window/accessibility/announcer.h"

namespace wiretools {

namespace {

// Qt's offset for "where the caret is".
constexpr int kCaretOffset = -2;

// Qt asks with the object's own class name first and then with those of its base classes, so a
// subclass of QLineEdit ends up here too unless another factory claims it. Answering nullptr lets
// Qt go on asking.
QAccessibleInterface* FieldInterface(const QString& className, QObject* object) {
  if (className == u"QLineEdit" && object != nullptr && object->isWidgetType()) {
    return new AccessibleField(static_cast<QLineEdit*>(object));
  }
  return nullptr;
}

}  // namespace

AccessibleField::AccessibleField(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* AccessibleField::Edit() const {
  return static_cast<QLineEdit*>(widget());
}

// Each base has its own address inside the object and the void pointer forgets the type, so the
// cast to the matching base must come first; returning plain this would hand the caller the wrong
// virtual table.
void* AccessibleField::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleField::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) {
    return Edit()->text();
  }
  return QAccessibleWidget::text(t);
}

void AccessibleField::setText(QAccessible::Text t, const QString& text) {
  if (t == QAccessible::Value) {
    Edit()->setText(text);
  } else {
    QAccessibleWidget::setText(t, text);
  }
}

QAccessible::State AccessibleField::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (Edit()->isReadOnly()) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  state.selectableText = true;
  return state;
}

// The count itself is a valid result, being the caret position after the last character. In a text
// of 5 units, -3 gives 0, while 5 and 9 give 5; in an empty field the answer is 0.
int AccessibleField::Clamped(int offset) const {
  return std::clamp(offset, 0, characterCount());
}

// A line edit has at most one selection, so an index other than 0 is answered like an empty
// selection, with both offsets 0.
void AccessibleField::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex == 0 && Edit()->hasSelectedText()) {
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
}

int AccessibleField::selectionCount() const {
  return Edit()->hasSelectedText() ? 1 : 0;
}

// With room for one selection only, adding one replaces whatever was selected.
void AccessibleField::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleField::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) {
    Edit()->deselect();
  }
}

void AccessibleField::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) {
    return;
  }
  const int start = Clamped(startOffset);
  // QLineEdit takes a start and a length, and a negative length selects backwards: offsets 6 and 2
  // become start 6, length -4, which selects units 2 to 6.
  Edit()->setSelection(start, Clamped(endOffset) - start);
}

int AccessibleField::cursorPosition() const {
  return Edit()->cursorPosition();
}

void AccessibleField::setCursorPosition(int position) {
  Edit()->setCursorPosition(Clamped(position));
}

// A reversed or empty range yields an empty string, and an end past the text is cut: offsets 2 and
// 99 of "12.5" give ".5".
QString AccessibleField::text(int startOffset, int endOffset) const {
  const int start = Clamped(startOffset);
  const int end = Clamped(endOffset);
  return end <= start ? QString() : Edit()->text().mid(start, end - start);
}

QString AccessibleField::Segment(int offset, QAccessible::TextBoundaryType boundaryType,
                                 SegmentPlace place, int* startOffset, int* endOffset) const {
  // The text is read once, so the offsets reported and the string returned describe the same
  // content.
  const QString whole = Edit()->text();
  const TextSegment segment = boundaries_.Segment(
      whole, offset == kCaretOffset ? cursorPosition() : offset, boundaryType, place);
  *startOffset = segment.start;
  *endOffset = segment.end;
  return whole.mid(segment.start, segment.end - segment.start);
}

QString AccessibleField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  return Segment(offset, boundaryType, SegmentPlace::Before, startOffset, endOffset);
}

QString AccessibleField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  return Segment(offset, boundaryType, SegmentPlace::After, startOffset, endOffset);
}

QString AccessibleField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
  return Segment(offset, boundaryType, SegmentPlace::At, startOffset, endOffset);
}

int AccessibleField::characterCount() const {
  return static_cast<int>(Edit()->text().size());
}

const std::vector<qreal>& AccessibleField::CharacterEdges() const {
  const QString whole = Edit()->text();
  // The check for no edges matters for an empty field: its text equals the initial measuredText_,
  // and without the check the vector would lack even edge 0, which characterRect reads.
  if (whole != measuredText_ || characterEdges_.empty()) {
    measuredText_ = whole;
    characterEdges_.assign(static_cast<std::size_t>(whole.size()) + 1, 0.0);
    const QFontMetricsF metrics(Edit()->font());
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, whole);
    qreal x = 0.0;
    qsizetype start = 0;
    // The finder answers -1 after the last boundary, which fails the comparison with start and
    // ends the loop, for an empty text at once.
    for (qsizetype end = graphemes.toNextBoundary(); end > start;
         end = graphemes.toNextBoundary()) {
      const qreal width = metrics.horizontalAdvance(whole.mid(start, end - start));
      // All units of one grapheme get its right edge. A letter 7 pixels wide followed by a
      // surrogate pair 12 wide gives the edges 0, 7, 19, 19.
      for (qsizetype i = start + 1; i <= end; ++i) {
        characterEdges_[static_cast<std::size_t>(i)] = x + width;
      }
      x += width;
      start = end;
    }
  }
  return characterEdges_;
}

QRect AccessibleField::characterRect(int offset) const {
  const int position = Clamped(offset);
  const std::vector<qreal>& edges = CharacterEdges();
  // The caret's rectangle places the text, wherever the field has scrolled
  // or centred it.
  const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // Works back from the caret to where the text begins: with the caret at 50 and 30 pixels of text
  // before it, the origin is 20, so a character with edges 10 and 17 spans 30 to 37. The origin
  // can be negative in a scrolled field.
  const qreal origin = caret.left() - edges[static_cast<std::size_t>(cursorPosition())];
  const qreal left = origin + edges[static_cast<std::size_t>(position)];
  // The position after the last character has no right edge of its own and gets a width of one
  // pixel.
  const qreal right = position < characterCount()
                          ? origin + edges[static_cast<std::size_t>(position) + 1]
                          : left + 1.0;
  // QRect counts its bottom right corner as inside, hence the -1: from 30 to 37 the corner is 36
  // and the width 7.
  const QRect local(QPoint(static_cast<int>(left), caret.top()),
                    QPoint(static_cast<int>(right) - 1, caret.bottom()));
  return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleField::offsetAtPoint(const QPoint& point) const {
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

// A line edit scrolls to keep its caret in view, so moving the caret is the means here. The start
// is set last, and the caret stays there.
void AccessibleField::scrollToSubstring(int startIndex, int endIndex) {
  Edit()->setCursorPosition(Clamped(endIndex));
  Edit()->setCursorPosition(Clamped(startIndex));
}

QString AccessibleField::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
  // One run over the whole text: a field has no text attributes of its own.
  *startOffset = 0;
  *endOffset = characterCount();
  return QString();
}

void AccessibleField::deleteText(int startOffset, int endOffset) {
  const int start = Clamped(startOffset);
  const int end = Clamped(endOffset);
  if (end > start) {
    // QLineEdit's setText also drops the selection and the undo history and moves the caret to the
    // end. An empty or reversed range skips it and leaves all of these alone.
    Edit()->setText(Edit()->text().remove(start, end - start));
  }
}

void AccessibleField::insertText(int offset, const QString& text) {
  const int position = Clamped(offset);
  Edit()->setText(Edit()->text().insert(position, text));
  // The caret has to be placed after setText, which sends it to the end. Inserting "." at 2 into
  // "125" gives "12.5" with the caret at 3.
  Edit()->setCursorPosition(position + static_cast<int>(text.size()));
}

void AccessibleField::replaceText(int startOffset, int endOffset, const QString& text) {
  const int start = Clamped(startOffset);
  // A reversed range shrinks to nothing at start, so the text is then inserted there and nothing
  // is removed.
  const int end = std::max(start, Clamped(endOffset));
  Edit()->setText(Edit()->text().replace(start, end - start, text));
}

void InstallFieldAccessibility() {
  // The static's initializer runs on the first call only. Qt asks the factory installed last
  // first, but each of these four answers to a different class name, so their order among
  // themselves is free.
  static const bool installed = [] {
    QAccessible::installFactory(&FieldInterface);
    QAccessible::installFactory(&AnnouncerInterface);
    QAccessible::installFactory(&LinkInterface);
    QAccessible::installFactory(&ListInterface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace wiretools
