#pragma once
// What the deduction editors share: the dialog that asks before it closes with changes, the question
// it asks, the white sections with their titles and captions, the combo boxes of (name, code) entries,
// and the grids' value object that writes nothing back.

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "framework/dictionaries/CodeDictIntf.h"
#include "ui/views/ClosingGuardDlg.h"
#include "ui/views/PropValue.h"

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;

namespace kwo::ui {

class TKWOComboBox;
class TKWOSpeedButton;

// A dialog that asks before it closes with changes (ui/views/ClosingGuardDlg.h).
using TZXFJKCClosingDlg = TClosingGuardDlg;

// The question before closing or stepping with changes, "保存;不保存;取消": 1, 2 or 3; 255 without changes
// (nothing asked).
int AskZXFJKCSaveChanges(bool changed, const char* question);

// The editors' parts: a white section with a rule under it, its bold title, and a field's caption (a red
// "*" before a required one).
QWidget* ZXFJKCSection(QWidget* parent, const char* name);
QLabel* ZXFJKCSectionTitle(QWidget* parent, const QString& text);
QLabel* ZXFJKCCaption(QWidget* parent, const QString& text, bool required);
// A section's row that starts with its title, `margin` above and below it and 8 to either side.
QHBoxLayout* ZXFJKCTitleRow(QWidget* section, const QString& title, int margin);
// A section's grid with its title in the first cell; Put sets a caption and its control in column `col`
// of captioned pairs.
class ZXFJKCTitledGrid {
  public:
    ZXFJKCTitledGrid(QWidget* section, const QString& title);
    void Put(int row, int col, const char* caption, bool required, QWidget* control);
    QGridLayout* Grid() const { return grid_; }

  private:
    QWidget* section_;
    QGridLayout* grid_;
};
// A choice of two radio buttons, each captioned and named, added to `row`.
void ZXFJKCAddChoice(QWidget* parent, QBoxLayout* row, QRadioButton*& first, const char* firstCaption,
                     const char* firstName, QRadioButton*& second, const char* secondCaption,
                     const char* secondName);
// A button of the editors, named and captioned, of a fixed size.
TKWOSpeedButton* ZXFJKCButton(QWidget* parent, const char* name, const char* caption, int width,
                              int height = 28);

// A combo box's entries (name, code) with the codes as its related items; the code of its current entry
// (empty for the prompt or none); the entry of a code chosen (`otherwise` for an empty or unknown code).
void FillCombo(TKWOComboBox& box, const std::vector<std::pair<QString, std::string>>& entries);
std::string ComboCode(const TKWOComboBox& box);
void SelectCode(TKWOComboBox& box, const std::string& code, int otherwise);
// "－请选择－" (the empty code) followed by the dictionary's names and codes.
std::vector<std::pair<QString, std::string>> ZXFJKCDictEntries(IBaseCodeDict* dict);
// The value object of grids whose texts come from the screen and whose editors write nothing back.
IPropValueObject* NewZXFJKCNoValues();

}  // namespace kwo::ui
