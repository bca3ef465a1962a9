/*
 * Builds the small widgets the deduction editors are put together from, and ties combo boxes to
 * dictionary codes. A combo box shows names as its items and keeps the codes in a parallel list:
 * ZXFJKCDictEntries supplies the pairs, FillCombo loads both lists in one order, and ComboCode and
 * SelectCode translate between index and code. The layout helpers give each widget a Qt parent,
 * which owns it, so callers have nothing to delete.
 */
#include "deductions/screens/ZXFJKCEditorParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

#include "framework/accessors/GlobalVarsAccess.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

constexpr const char* kPrompt = "－请选择－";

// The grids read their texts through the editor; nothing is written back by the grid itself.
class TNoValues : public Implements<TNoValues, IPropValueObject> {
  public:
    PropValue GetPropValue(IInterface*, const std::string&) override { return {}; }
    bool SetPropValue(IInterface*, const std::string&, const PropValue&) override { return false; }
};

}  // namespace

// The prompt takes index 0, so dictionary entry i lands at index i + 1. A null dictionary leaves
// the prompt alone in the list.
std::vector<std::pair<QString, std::string>> ZXFJKCDictEntries(IBaseCodeDict* dict) {
    std::vector<std::pair<QString, std::string>> entries{{QString::fromUtf8(kPrompt), std::string()}};
    for (int i = 0; dict && i < dict->GetCount(); ++i)
        entries.emplace_back(QString::fromStdString(dict->GetNameAt(i)), dict->GetCodeAt(i));
    return entries;
}

IPropValueObject* NewZXFJKCNoValues() {
    return new TNoValues;
}

void FillCombo(TKWOComboBox& box, const std::vector<std::pair<QString, std::string>>& entries) {
    box.clear();
    QStringList codes;
    for (const auto& [name, code] : entries) {
        box.addItem(name);
        codes << QString::fromStdString(code);
    }
    // Position n of this list must be the code of item n. Code that inserts, removes or sorts
    // items without setting the list again makes ComboCode return another entry's code.
    box.SetRelateItems(codes);
}

std::string ComboCode(const TKWOComboBox& box) {
    const int at = box.currentIndex();
    const QStringList codes = box.RelateItems();
    // The index is -1 when nothing is chosen; that case and an index past the codes both give the
    // empty code, just as the prompt does.
    return at >= 0 && at < codes.size() ? codes[at].toStdString() : std::string();
}

void SelectCode(TKWOComboBox& box, const std::string& code, int otherwise) {
    const int at = box.RelateItems().indexOf(QString::fromStdString(code));
    // The empty code is tested apart because the prompt carries one too: indexOf would find it at
    // 0 and `otherwise` would be ignored.
    box.setCurrentIndex(code.empty() || at < 0 ? otherwise : at);
}

QWidget* ZXFJKCSection(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name, so the background and border stay on the section and
    // do not spread to the controls inside it. Renaming the widget later would drop the style.
    w->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #e6e6e6; }")
                         .arg(QString::fromLatin1(name)));
    return w;
}

QLabel* ZXFJKCSectionTitle(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: #333333;"));
    return l;
}

QLabel* ZXFJKCCaption(QWidget* parent, const QString& text, bool required) {
    auto* l = new QLabel(parent);
    // The red star needs rich text, so the caption itself is also read as markup.
    l->setTextFormat(Qt::RichText);
    l->setText((required ? QStringLiteral("<span style='color:#e02020'>*</span>") : QString()) + text);
    return l;
}

QHBoxLayout* ZXFJKCTitleRow(QWidget* section, const QString& title, int margin) {
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(8, margin, 8, margin);
    row->addWidget(ZXFJKCSectionTitle(section, title));
    return row;
}

ZXFJKCTitledGrid::ZXFJKCTitledGrid(QWidget* section, const QString& title)
    : section_(section), grid_(new QGridLayout(section)) {
    grid_->setContentsMargins(8, 4, 8, 4);
    grid_->setHorizontalSpacing(8);
    grid_->addWidget(ZXFJKCSectionTitle(section, title), 0, 0);
}

void ZXFJKCTitledGrid::Put(int row, int col, const char* caption, bool required, QWidget* control) {
    // Column 0 is kept for the title, so pair 0 uses grid columns 1 and 2, and pair 1 uses columns
    // 3 and 4.
    grid_->addWidget(ZXFJKCCaption(section_, QString::fromUtf8(caption), required), row, col * 2 + 1,
                     Qt::AlignRight);
    grid_->addWidget(control, row, col * 2 + 2);
}

void ZXFJKCAddChoice(QWidget* parent, QBoxLayout* row, QRadioButton*& first, const char* firstCaption,
                     const char* firstName, QRadioButton*& second, const char* secondCaption,
                     const char* secondName) {
    auto add = [&](QRadioButton*& button, const char* caption, const char* name) {
        // Qt makes radio buttons under one parent exclude each other unless they are grouped
        // otherwise, so a second choice in the same section needs its own parent or button group.
        button = new TKWORadioButton(QString::fromUtf8(caption), parent);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
    };
    add(first, firstCaption, firstName);
    add(second, secondCaption, secondName);
}

TKWOSpeedButton* ZXFJKCButton(QWidget* parent, const char* name, const char* caption, int width, int height) {
    auto* b = new TKWOSpeedButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetCaption(QString::fromUtf8(caption));
    b->setFixedSize(width, height);
    return b;
}

int AskZXFJKCSaveChanges(bool changed, const char* question) {
    if (!changed)
        return 255;
    const int answer = AskSaveChanges(question);
    // An answer outside 1 to 3 is folded into 255, the value that also stands for "no changes".
    return answer >= 1 && answer <= 3 ? answer : 255;
}

}  // namespace kwo::ui
