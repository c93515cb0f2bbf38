// The edit part of an editable list (CmbWire): a name chosen from the list,
// written by the program or left behind by the focus shows from its first
// character, as the edit part of a list does on other desktops, instead of
// scrolled to its end with the first glyph cut. A name a little wider than the
// usual text area takes the line edit's inner margins as well, so that it is
// shown whole in the edit part's fixed width.
#pragma once

#include <QLineEdit>

namespace wiretools {

class ListEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ListEdit(QWidget* parent = nullptr);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitText();
};

}  // namespace wiretools
