#pragma once
// The search bar of the list screens: the fields a list is narrowed by (job number, name, document
// number and whatever choices the list adds), each described as data, then "查询" and "重置". The bar is
// hidden until the clerk unfolds it with the list's toggle, which then reads "收折查询条件" and stays
// down; folded again it reads "展开查询条件". "重置" (where the bar has it) empties every text, puts every
// choice back on its first entry and every check box on its start state, and queries nothing; a list
// that clears more (a date range, a state it puts back) does so on `Cleared`. The list connects
// `Searched` to its load and reads the fields where it builds its condition. A list whose bar is always
// there shows it itself.
//
// The fields, and the buttons where they stand, are made in the order described, so the tab order
// follows it.

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kwo::ui {

// The caption of a list's toggle of its search bar while the bar is folded, and while it is shown.
inline constexpr const char* kUnfoldSearchCaption = "展开查询条件";
inline constexpr const char* kFoldSearchCaption = "收折查询条件";

enum class TSearchFieldKind {
    Text,    // an edit
    Choice,  // a choice box; each entry carries its index as its data
    Check,   // a check box (its caption is its own)
    Custom,  // the list's own controls in a layout made by `make`, which "重置" leaves to the list
    // Of Lines alone: where "查询" and "重置" stand (elsewhere, and by default, at the end), and a
    // stretch that takes the line's room left.
    Buttons,
    Stretch,
};

struct TSearchField {
    TSearchFieldKind kind = TSearchFieldKind::Text;
    QString caption{};           // the label before the field ("工号："); a check box's own text
    const char* name = nullptr;  // the field's object name, none when null
    int width = 0;               // a fixed width; 0 lets the layout size the field
    int maxLength = 40;          // of a text; 0 for none
    bool inputMethod = true;     // false keeps the input method closed (job numbers are typed in ASCII)
    QStringList items{};         // a choice's entries (the list may fill them later)
    bool checked = false;        // a check box's start state, and the one "重置" puts back
    bool hidden = false;         // part of the condition, never shown
    int span = 1;                // the caption-field places the field takes on a grid's line
    bool newLine = false;        // Lines: the field begins the next line
    std::function<QLayout*(QWidget* bar)> make{};  // a Custom field's controls, laid out
};

enum class TSearchBarArrange {
    Row,    // the fields on a line, then the buttons, wrapping onto further lines where the bar is narrow
    Grid,   // `columns` captions and fields a line, captions right-aligned; the buttons on a line of
            // their own at the right, after the check boxes
    Lines,  // the captions and fields one after the other on lines that never wrap, each line begun by
            // a field marked `newLine`, `lead` before each caption, `spacing` between the lines
};

struct TSearchBarLook {
    std::vector<TSearchField> fields;
    TSearchBarArrange arrange = TSearchBarArrange::Row;
    int columns = 4;
    // The kit's framed edits and choice boxes (TKWOEdit, TKWOComboBox, TKWOCheckBox) instead of the
    // platform's, with this height and least width (0: their own).
    bool kitFields = false;
    int fieldHeight = 0;
    int fieldMinWidth = 0;
    std::optional<QMargins> margins = QMargins{0, 4, 0, 4};  // none: the style's
    int spacing = -1;                                        // between the fields, -1 for the style's
    int lead = 0;                                            // Lines: the gap before each caption
    const char* name = nullptr;                              // the bar's object name
    const char* styleSheet = nullptr;                        // the bar's own
    // Makes "查询" and "重置" as the list's other buttons look; a plain button when empty.
    std::function<QPushButton*(const QString& caption, QWidget* bar)> button;
    const char* searchName = nullptr;
    const char* resetName = nullptr;
    bool resetButton = true;   // false: "查询" alone
    bool searchButton = true;  // false: no buttons of the bar; the list makes its own in Custom fields
};

class TSearchBar : public QWidget {
    Q_OBJECT
  public:
    TSearchBar(const TSearchBarLook& look, QWidget* parent);

    // The field described at `index`, as the kind it was made: null for another kind.
    QLineEdit* Text(size_t index) const { return qobject_cast<QLineEdit*>(fields_.at(index)); }
    QComboBox* Choice(size_t index) const { return qobject_cast<QComboBox*>(fields_.at(index)); }
    QCheckBox* Check(size_t index) const { return qobject_cast<QCheckBox*>(fields_.at(index)); }
    QWidget* Field(size_t index) const { return fields_.at(index); }  // null for a Custom one
    // The first fields, in the order described, into the list's members, each under the member's type
    // (a kit field under its own type, for the lists that use its extras).
    template <class... T>
    void Into(T*&... members) const {
        size_t index = 0;
        ((members = dynamic_cast<T*>(fields_.at(index++))), ...);
    }
    QPushButton* SearchButton() const { return search_; }  // null without one
    QPushButton* ResetButton() const { return reset_; }    // null without one

    // `toggle` unfolds and folds the bar from now on: it stays down while the bar shows, with the
    // caption to match.
    void UseToggle(QPushButton* toggle);
    // Unfolds the bar when folded and folds it when unfolded; true when it is now unfolded.
    bool Toggle();
    // What "重置" does to the fields, without `Cleared`.
    void Reset();

  signals:
    void Searched();
    void Cleared();
    void Toggled(bool unfolded);

  private:
    QWidget* MakeField(const TSearchBarLook& look, const TSearchField& field);
    QPushButton* MakeButton(const TSearchBarLook& look, const QString& caption, const char* name);
    void ArrangeRow(const TSearchBarLook& look);
    void ArrangeGrid(const TSearchBarLook& look);
    void ArrangeLines(const TSearchBarLook& look);
    void AddButtons(QBoxLayout& line) const;  // "查询" and "重置", those there are

    std::vector<QWidget*> fields_;
    std::vector<QLayout*> customs_;  // a Custom field's layout at its place, null for the others
    // What "重置" puts back: each field's kind and a check box's start state.
    std::vector<std::pair<TSearchFieldKind, bool>> resets_;
    QPushButton* search_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* toggle_ = nullptr;
};

}  // namespace kwo::ui
