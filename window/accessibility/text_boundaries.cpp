/*
 * Answers which piece of a text lies at, before or after an offset. Segment refreshes the stored
 * text, clamps the offset and finds the piece there; a neighbour is then found by a second
 * SegmentAt from that piece's edge. SegmentAt searches the sorted positions that Boundaries builds
 * on first use for each kind.
 */
#include "window/accessibility/text_boundaries.h"

#include <algorithm>

#include <QTextBoundaryFinder>

namespace wiretools {

namespace {

// Where QTextBoundaryFinder puts the start or end of an item of its type:
// a grapheme, a word or a run of what lies between words, a sentence.
std::vector<int> ItemBoundaries(QTextBoundaryFinder::BoundaryType type, const QString& text) {
  std::vector<int> positions{0};
  QTextBoundaryFinder finder(type, text);
  // toNextBoundary() gives -1 past the end, and keeps giving it: the loop
  // ends on the first position that does not move forward.
  for (qsizetype position = finder.toNextBoundary(); position > positions.back();
       position = finder.toNextBoundary()) {
    // Breaks that neither start nor end an item are dropped: as words, "a, b" gives 0, 1, 3, 4, so
    // the comma and blank form one segment.
    if ((finder.boundaryReasons() &
         (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0 ||
        position == text.size()) {
      positions.push_back(static_cast<int>(position));
    }
  }
  // SegmentAt needs the length as last entry, or its search could find nothing after an offset.
  // Empty text keeps the single 0.
  if (positions.back() != text.size()) {
    positions.push_back(static_cast<int>(text.size()));
  }
  return positions;
}

// A newline belongs to the line it ends: "ab\ncd" gives 0, 3, 5. A final newline opens no further
// line.
std::vector<int> LineBoundaries(const QString& text) {
  std::vector<int> positions{0};
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && i + 1 < text.size()) {
      positions.push_back(static_cast<int>(i + 1));
    }
  }
  if (positions.back() != text.size()) {
    positions.push_back(static_cast<int>(text.size()));
  }
  return positions;
}

}  // namespace

TextBoundaries::Kind TextBoundaries::KindOf(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary:
      return kCharacters;
    case QAccessible::WordBoundary:
      return kWords;
    case QAccessible::SentenceBoundary:
      return kSentences;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
      break;
  }
  return kLines;
}

// The reference holds until Segment meets a different text and clears the lists.
const std::vector<int>& TextBoundaries::Boundaries(Kind kind) {
  std::optional<std::vector<int>>& found = boundaries_[static_cast<std::size_t>(kind)];
  if (!found) {
    switch (kind) {
      case kCharacters:
        found = ItemBoundaries(QTextBoundaryFinder::Grapheme, text_);
        break;
      case kWords:
        found = ItemBoundaries(QTextBoundaryFinder::Word, text_);
        break;
      case kSentences:
        found = ItemBoundaries(QTextBoundaryFinder::Sentence, text_);
        break;
      case kLines:
      case kKindCount:
        found = LineBoundaries(text_);
        break;
    }
  }
  return *found;
}

// Expects an offset of at least 0; with whole set, kind is ignored.
TextSegment TextBoundaries::SegmentAt(int offset, Kind kind, bool whole) {
  const int length = static_cast<int>(text_.size());
  if (whole) {
    return {0, length};
  }
  if (offset >= length) {
    if (kind == kCharacters || length == 0) {
      return {length, length};
    }
    offset = length - 1;
  }
  const std::vector<int>& positions = Boundaries(kind);
  // The last boundary at or before offset, and the one after it.
  const auto after = std::upper_bound(positions.begin(), positions.end(), offset);
  // In "ab cd" as words (0, 2, 3, 5), offset 2 finds 3 as the next boundary and returns [2, 3),
  // the blank.
  return {*(after - 1), *after};
}

TextSegment TextBoundaries::Segment(const QString& text, int offset,
                                    QAccessible::TextBoundaryType boundary, SegmentPlace place) {
  if (text != text_) {
    text_ = text;
    boundaries_ = {};
  }
  const int length = static_cast<int>(text_.size());
  offset = std::clamp(offset, 0, length);
  const Kind kind = KindOf(boundary);
  const bool whole = boundary == QAccessible::NoBoundary;
  const TextSegment at = SegmentAt(offset, kind, whole);
  switch (place) {
    case SegmentPlace::At:
      return at;
    case SegmentPlace::Before:
      // With the caret at the end of "ab", the character there is the empty [2, 2), so Before
      // looks up offset 1 and returns [1, 2).
      return at.start == 0 ? TextSegment{0, 0} : SegmentAt(at.start - 1, kind, whole);
    case SegmentPlace::After:
      return at.end >= length ? TextSegment{length, length} : SegmentAt(at.end, kind, whole);
  }
  return at;
}

}  // namespace wiretools
