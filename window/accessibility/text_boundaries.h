// The pieces of a field's text that an assistive technology asks for by
// offset: the character, word, sentence or line at, before or after it.
// Every answer is found by a search over a list of positions made once per
// text, so that no offset, however far out of the text, can keep it going.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QString>

namespace wiretools {

// [start, end) in UTF-16 code units, as Qt counts offsets.
struct TextSegment {
  int start = 0;
  int end = 0;
  bool operator==(const TextSegment&) const = default;
};

enum class SegmentPlace { At, Before, After };

class TextBoundaries {
 public:
  // The segment of text around, before or after offset. An offset outside
  // the text counts as its nearest end. At the end of the text, the segment
  // at it is the last character's word, sentence or line (and no character),
  // so that a reader whose caret has reached the end hears what it ends on.
  TextSegment Segment(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                      SegmentPlace place);

 private:
  enum Kind { kCharacters, kWords, kSentences, kLines, kKindCount };
  static Kind KindOf(QAccessible::TextBoundaryType boundary);
  const std::vector<int>& Boundaries(Kind kind);
  TextSegment SegmentAt(int offset, Kind kind, bool whole);

  QString text_;
  // Sorted positions where a segment starts or ends, with 0 and the length.
  std::array<std::optional<std::vector<int>>, kKindCount> boundaries_;
};

}  // namespace wiretools
