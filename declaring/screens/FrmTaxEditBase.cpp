/*
 * Edits one row of a tax list on a working copy, so that the caller's row is touched only after a
 * successful save. Execute copies the row, builds the fields from the source's column layout,
 * fills them and runs the dialog. Each edit goes into the copy, has the source compute the tax
 * again and refreshes the other fields. Saving verifies the copy, stores it, tells the list and
 * then starts a blank row when adding or a new copy when editing. The fields, the choices and the
 * captions are kept in maps by column name, which the refresh, the check messages and the change
 * test share.
 */
#include "declaring/screens/FrmTaxEditBase.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "declaring/rows/FigureCaptions.h"
#include "declaring/rows/RowTexts.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/core/DateTime.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/FormFields.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTColumns.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

// The grey of the fields the editor computes or only shows.
const char* const kReadOnlyStyle = "background: #F0F2F5; color: #666666;";

// The sections of the fields: income, deductions (every column not named here) and tax.
enum Section { kIncome, kDeductions, kTax, kSections };

// A column named in neither list falls into the deductions, so a new income or tax column has to
// be added here to reach its own section.
Section SectionOf(const std::string& prop) {
    static const char* const income[] = {"SDXM",  "SRE",     "MSSD",  "LJXQSR",
                                         "GDYFS", "SJGZNXS", "CGYFS", "NCXYS"};
    static const char* const tax[] = {"YNSSDE", "XDSL",     "JJBL",  "SL",    "SSKCS", "YNSE",
                                      "JMSE",   "YINGKJSE", "YKJSE", "YBTSE", "BZ"};
    auto in = [&prop](const auto& names) {
        return std::any_of(std::begin(names), std::end(names), [&prop](const char* n) { return prop == n; });
    };
    return in(income) ? kIncome : in(tax) ? kTax : kDeductions;
}

// A stored date as the date field shows it; nothing for a row of no date.
std::optional<QDate> PeriodDate(const std::string& stored) {
    const std::optional<QDate> date = ReadDateText(QString::fromStdString(stored));
    // A year before 1900 stands for an empty date. ShowPeriod leaves the box blank for it, and
    // ReadPeriod uses the same test to see that the row has no date.
    if (!date || date->year() < 1900)
        return std::nullopt;
    return date;
}

// One field to be built. The entries are gathered before any widget is made, so that the
// donation's own fields can still be put in at their place.
struct TFieldEntry {
    std::string prop;
    std::string caption;
    bool editable;
    bool numeric;
};

}  // namespace

// Builds the frame alone. The fields depend on the row and the mode, which are not known before
// Execute, so BuildFields fills the empty panel "pnlFields" later.
TfrmTaxEditBase::TfrmTaxEditBase(ITaxListSource* source, QWidget* parent)
    : TClosingGuardDlg(parent), source_(source) {
    setObjectName(QStringLiteral("TfrmTaxItemEditBase"));
    SetTitle(QString::fromStdString(source_->Title()));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(20, 12, 20, 12);
    // The header adds itself to the body's layout, so the layout must exist by now. Coming first,
    // it takes position 0, which AddPayeeLine counts on.
    BuildHeader();
    auto* scroll = new QScrollArea(Body());
    scroll->setObjectName(QStringLiteral("jspMain"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    fields->setObjectName(QStringLiteral("pnlFields"));
    scroll->setWidget(fields);
    body->addWidget(scroll, 1);
    lblMessage = new QLabel(Body());
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QString::fromUtf8("color: #E6454A;"));
    lblMessage->setWordWrap(true);
    body->addWidget(lblMessage);
    const std::vector<QPushButton*> buttons = AddBarButtons(*this, {"保存", "关闭"});
    btnSave = buttons[0];
    btnCancel = buttons[1];
    connect(btnSave, &QPushButton::clicked, this, [this] { DoSave(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetClientSize(999, 620);
    // Not the captions' own texts: no help there.
    for (QLabel* label : {lblSysTitle, lblMessage})
        label->setProperty("Tag", 1);
    // Help is an extra: a missing dictionary or one that throws gives an empty hint and leaves the
    // dialog working.
    hintMgr_ = std::make_unique<TVUDKDJHintMgr>([](const std::string& code, const std::string& module) {
        try {
            Ref<IFollowHelpCodeDict> help = GetFollowHelpCodeDict();
            return help ? help->HintByPropName(code, module) : std::string();
        } catch (const std::exception& e) {
            TraceError(std::string("[TfrmTaxItemEditBase.SetLabelHints]") + e.what());
            return std::string();
        }
    });
}

void TfrmTaxEditBase::BuildHeader() {
    auto* header = new QGroupBox(QStringLiteral("基本信息"), Body());
    header->setObjectName(QStringLiteral("pnlNSRInfo"));
    auto* grid = new QGridLayout(header);
    grid->setHorizontalSpacing(10);
    // The three payee boxes are made alike. Each entry carries the payee's position in payees_,
    // counted from 0, while ChoosePayee counts from 1 and takes what is out of range as no payee.
    // Picking the first payee thus brings 0 here and calls ChoosePayee(1).
    auto search = [&](const char* name, const char* tag, const char* prompt) {
        auto* box = new TIntelligentSearch(header);
        box->setObjectName(QString::fromUtf8(name));
        box->SetExtraTag(QString::fromUtf8(tag));
        box->SetDefaultText(QString::fromUtf8(prompt));
        box->SetShowMaxCount(1000);
        box->setMinimumWidth(200);
        box->setFixedHeight(28);
        connect(box, &TIntelligentSearch::OnCompleteSelect, this, [this](const QVariant& chosen) {
            bool ok = false;
            const int index = chosen.toInt(&ok);
            if (ok)
                ChoosePayee(index + 1);
        });
        return box;
    };
    edtGH = search("edtGH", "GH", ui::kStaffNumberHint);
    edtXM = search("edtXM", "XM", ui::kNameHint);
    edtZZHM = search("edtZZHM", "ZZHM", ui::kIdNumberHint);
    auto shown = [&](const char* name, int maxLength) {
        auto* edit = new QLineEdit(header);
        edit->setObjectName(QString::fromUtf8(name));
        edit->setReadOnly(true);
        edit->setMaxLength(maxLength);
        edit->setStyleSheet(QString::fromUtf8(kReadOnlyStyle));
        return edit;
    };
    edtEdtZZLX = shown("edtEdtZZLX", 80);
    // The period boxes start disabled and without a placeholder, so that a row of no date shows as
    // blank.
    auto period = [&](const char* name, const char* format) {
        auto* date = new TWendrixDateEdit(header);
        date->setObjectName(QString::fromUtf8(name));
        date->SetDateFmt(QString::fromUtf8(format));
        date->setPlaceholderText({});
        date->setEnabled(false);
        return date;
    };
    dtpEdtQSRQ = period("dtpEdtQSRQ", "yyyy.mm.dd");
    dtpEdtZZRQ = period("dtpEdtZZRQ", "yyyy.m.d");
    const std::pair<const char*, QWidget*> boxes[] = {{"工号：", edtGH},
                                                      {"姓名：", edtXM},
                                                      {"证照类型：", edtEdtZZLX},
                                                      {"证照号码：", edtZZHM},
                                                      {ui::kIncomePeriodFromCaption, dtpEdtQSRQ},
                                                      {ui::kIncomePeriodToCaption, dtpEdtZZRQ}};
    // Two pairs of caption and box to a row. The box of index 3, the document number, gets row 1
    // with its caption in column 2 and itself in column 3.
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const int r = static_cast<int>(i / 2), c = static_cast<int>(i % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(boxes[i].first), header), r, c, Qt::AlignRight);
        grid->addWidget(boxes[i].second, r, c + 1);
    }
    static_cast<QVBoxLayout*>(Body()->layout())->addWidget(header);
}

void TfrmTaxEditBase::SetFieldReadOnly(QLineEdit& field, bool readOnly) {
    // The look first: taking a style sheet away restores the colours from before it, and the kit's
    // edit then takes those of its new state.
    field.setStyleSheet(readOnly ? QString::fromUtf8(kReadOnlyStyle) : QString());
    field.setReadOnly(readOnly);
}

// These columns are shown by the header, so BuildFields leaves them out. A layout may name them
// plainly or through the payee, hence both spellings.
bool TfrmTaxEditBase::IsIdentityColumn(const std::string& propName) const {
    static const char* const identity[] = {"GH",     "XM",     "ZZLX",     "ZZHM",    "GJ",
                                           "Nsr.GH", "Nsr.XM", "Nsr.ZZLX", "Nsr.ZZHM"};
    for (const char* p : identity)
        if (propName == p)
            return true;
    return false;
}

// Needs working_ and mode_ set, since the row tells which donation fields it has and the mode
// decides what can be typed. It is meant for one run per dialog: it puts a layout on the panel,
// and a Qt widget that has one does not take a second.
void TfrmTaxEditBase::BuildFields() {
    std::vector<TFieldEntry> entries;
    Ref<IColumnInfos> layout = source_->GetColumnInfos();
    for (int i = 0; layout && i < layout->GetCount(); ++i) {
        Ref<IColumnInfo> c = layout->GetItem(i);
        if (!c || !c->GetVisible() || IsIdentityColumn(c->GetPropName()))
            continue;
        const int type = c->GetColumnType();
        entries.push_back(
            {c->GetPropName(), c->GetCaption(), c->GetEditable(), type == 10 || (type >= 1 && type <= 3)});
    }
    // A donation is entered with its method: the allowed part is computed by the method, and typed only
    // for the mixed one. A layout without the actual donation and the method still has them in its rows.
    auto at = [&entries](const char* prop) {
        return std::find_if(entries.begin(), entries.end(),
                            [prop](const TFieldEntry& e) { return e.prop == prop; });
    };
    // The field the donation's extra fields go in front of. Where a layout has both columns,
    // "ZYKCDJZE" is preferred.
    auto allowed = at("ZYKCDJZE") != entries.end() ? at("ZYKCDJZE") : at("ZYKCJZE");
    if (allowed != entries.end() && working_) {
        // Gathered apart because inserting into the entries at once would invalidate the iterator
        // `allowed`.
        std::vector<TFieldEntry> own;
        if (at("SJJZE") == entries.end() && working_->PropExists("SJJZE"))
            own.push_back({"SJJZE", kActualDonationFigure, true, true});
        if (at("JZLX") == entries.end() && working_->PropExists("JZLX"))
            own.push_back({"JZLX", "捐赠方式", true, false});
        // The names kept here mark fields the layout does not know. ValueText and SetValue read
        // and write them on the row itself and not through the source's cell texts.
        for (const TFieldEntry& e : own)
            ownFields_.push_back(e.prop);
        entries.insert(allowed, own.begin(), own.end());
    }

    QWidget* panel = Body()->findChild<QWidget*>(QStringLiteral("pnlFields"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    static const char* const names[kSections] = {"pnlSR", "pnlKCJJC", "pnlSKJS"};
    const std::string titles[kSections] = {IncomeSectionCaption(), kDeductionsSectionCaption, "税款计算"};
    QGridLayout* grids[kSections] = {};
    int counts[kSections] = {};
    for (int s = 0; s < kSections; ++s) {
        auto* box = new QGroupBox(QString::fromStdString(titles[s]), panel);
        box->setObjectName(QString::fromUtf8(names[s]));
        grids[s] = new QGridLayout(box);
        grids[s]->setHorizontalSpacing(16);
        // The two columns of fields share the width alike, whether a field is an edit or a drop-down.
        grids[s]->setColumnStretch(1, 1);
        grids[s]->setColumnStretch(3, 1);
        column->addWidget(box);
    }
    // Takes up the spare height, so that the sections stay together at the top.
    column->addStretch();
    for (const TFieldEntry& e : entries) {
        const Section s = SectionOf(e.prop);
        QGroupBox* box = static_cast<QGroupBox*>(grids[s]->parentWidget());
        // The section's running number gives the place, two fields to a row: the third field has n
        // = 2 and goes to row 1, its caption in column 0 and its control in column 1.
        const int n = counts[s]++;
        const std::string prop = e.prop;
        auto* caption = new QLabel(QString::fromStdString(CaptionOf(prop, e.caption) + "："), box);
        caption->setObjectName(QString::fromStdString("lbl" + prop));
        grids[s]->addWidget(caption, n / 2, (n % 2) * 2);
        captions_[prop] = caption;
        // Three kinds of column become drop-downs: the donation method, the ones with a fixed list
        // of choices and the ones whose choices come from the row. The rest become edits.
        if (IsDonationMethod(prop) || HasChoices(prop) || IsRowChoice(prop)) {
            auto* choice = new TKWOComboBox(box);
            choice->setObjectName(QString::fromStdString("cbb" + prop));
            layoutEditable_[prop] = e.editable;
            // The signal activated comes from the clerk's choice and not from setCurrentIndex, so
            // filling the box does not write to the row.
            connect(choice, &QComboBox::activated, this, [this, prop, choice](int index) {
                if (!IsDonationMethod(prop)) {
                    // A row's own value reads grouped; its entry holds the plain figure.
                    const QVariant plain = IsRowChoice(prop) ? choice->itemData(index) : QVariant();
                    FieldEdited(prop, plain.isValid() ? plain.toString() : choice->currentText());
                    return;
                }
                // A layout's column takes the method's name, the row's own property its code.
                Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
                const bool own = std::find(ownFields_.begin(), ownFields_.end(), prop) != ownFields_.end();
                if (methods && index >= 0 && index < methods->GetCount())
                    FieldEdited(prop, QString::fromStdString(own ? methods->GetCodeAt(index)
                                                                 : methods->GetNameAt(index)));
            });
            QWidget* cell = choice;
            // The rate shares its cell with a percent sign. The sign is kept in percents_ because
            // RefreshFields hides it when the choices carry their own.
            if (prop == "SL") {
                cell = new QWidget(box);
                auto* line = new QHBoxLayout(cell);
                line->setContentsMargins(0, 0, 0, 0);
                choice->setParent(cell);
                line->addWidget(choice, 1);
                auto* percent = new QLabel(QStringLiteral("%"), cell);
                percent->setObjectName(QStringLiteral("lblSLPercent"));
                line->addWidget(percent);
                percents_[prop] = percent;
            }
            grids[s]->addWidget(cell, n / 2, (n % 2) * 2 + 1);
            choices_[prop] = choice;
            continue;
        }
        auto* edit = new TKWOEdit(box);
        edit->setObjectName(QString::fromStdString("edt" + prop));
        // The tax already withheld is shown here and changed in the list only.
        const bool typed = e.editable && !IsComputed(prop) && prop != "YKJSE";
        const bool editable = typed && mode_ != kBrowse;
        // Kept without the mode, which ApplyDonationRule adds when it opens or locks the allowed
        // donation again.
        layoutEditable_[prop] = typed;
        SetFieldReadOnly(*edit, !editable);
        if (prop == "BZ")
            edit->setMaxLength(256);
        if (e.numeric) {
            edit->SetInputStyle(TInputStyle::ISNumber);
            edit->SetDecimalLength(2);
            // A limit on what is typed only: a longer figure the row computes shows whole.
            edit->SetTypedLength(TypedLength(prop));
            edit->setAlignment(Qt::AlignRight);
        }
        // The signal textEdited follows typing and not setText, so refreshing a field does not
        // come back here as an edit.
        connect(edit, &QLineEdit::textEdited, this,
                [this, prop](const QString& text) { FieldEdited(prop, text); });
        grids[s]->addWidget(edit, n / 2, (n % 2) * 2 + 1);
        fields_[prop] = edit;
    }
    // A section that received no field is hidden whole, so that no empty frame is left.
    for (int s = 0; s < kSections; ++s)
        grids[s]->parentWidget()->setVisible(counts[s] > 0);
}

// The editor's own caption for a column goes before the layout's.
std::string TfrmTaxEditBase::CaptionOf(const std::string& propName, const std::string& layoutCaption) const {
    auto it = texts_.captions.find(propName);
    return it == texts_.captions.end() ? layoutCaption : it->second;
}

// Has to run after BuildFields, which fills the captions it looks up. A column without a label or
// without a help text is passed over and keeps the plain cursor, so the pointing hand marks the
// captions that have help.
void TfrmTaxEditBase::SetLabelHints() {
    if (!texts_.help)
        return;
    for (const std::string& prop : texts_.hinted) {
        QLabel* label = CaptionLabel(prop);
        const std::string hint = label ? texts_.help(prop) : std::string();
        if (hint.empty())
            continue;
        label->setToolTip(QString::fromStdString(hint));
        label->setCursor(Qt::PointingHandCursor);
    }
}

QLabel* TfrmTaxEditBase::CaptionLabel(const std::string& propName) const {
    auto it = captions_.find(propName);
    return it == captions_.end() ? nullptr : it->second;
}

QComboBox* TfrmTaxEditBase::ChoiceField(const std::string& propName) const {
    auto it = choices_.find(propName);
    return it == choices_.end() ? nullptr : it->second;
}

// The text a field shows. A column of the layout is worded by the source, an own field is read
// from the row: the method stays a code, an amount gets two decimals, and a text that is no amount
// is shown unchanged.
std::string TfrmTaxEditBase::ValueText(const std::string& propName) {
    if (!working_)
        return {};
    if (std::find(ownFields_.begin(), ownFields_.end(), propName) == ownFields_.end())
        return source_->CellText(working_.get(), propName);
    const std::string text = working_->GetPropTextByName(propName);
    if (propName == "JZLX")
        return text;
    const std::optional<Amount> amount = Amount::Parse(text);
    return amount ? amount->Format(2) : text;
}

// Writes by the same split as ValueText and needs a working row. An own field emptied by the clerk
// is stored as "0". Its error is put into the source's error record, so that the caller finds the
// reason in one place whichever way the value went.
bool TfrmTaxEditBase::SetValue(const std::string& propName, const std::string& text) {
    if (std::find(ownFields_.begin(), ownFields_.end(), propName) == ownFields_.end())
        return source_->SetCellText(working_.get(), propName, text);
    std::string error;
    if (working_->SetPropTextByName(propName, text.empty() ? "0" : text, &error))
        return true;
    source_->GetErrorInfo()->SetError(1, error);
    return false;
}

// Shows the dictionary's methods with the row's own selected. A dictionary that throws is traced,
// and a list left empty disables the box.
void TfrmTaxEditBase::FillDonationMethod(QComboBox* box) {
    QStringList names;
    int index = -1;
    std::string first;
    try {
        Ref<IYXLZJZECodeDict> methods = GetYXLZJZECodeDict();
        for (int i = 0; methods && i < methods->GetCount(); ++i)
            names << QString::fromStdString(methods->GetNameAt(i));
        if (methods && methods->GetCount() > 0) {
            const std::string shown = ValueText("JZLX");
            // The row's text is a code when the method is an own field and can be a name when it
            // is a column of the layout, so the code is tried first and the name after it.
            index = methods->IndexOfCode(shown);
            if (index < 0)
                index = methods->IndexOfName(shown);
            const bool own = std::find(ownFields_.begin(), ownFields_.end(), "JZLX") != ownFields_.end();
            // Kept in the form the row will take it back: the code for an own field, the name for
            // a layout's column.
            first = own ? methods->GetCodeAt(0) : methods->GetNameAt(0);
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmTaxItemEditBase.WriteDataToKWOComboBox]出错属性：[JZLX]") + e.what());
    }
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(names.isEmpty() ? -1 : std::max(index, 0));
    box->setEnabled(!names.isEmpty() && mode_ != kBrowse);
    // A row of no method takes the first.
    if (working_ && index < 0 && !first.empty() && mode_ == kAdd)
        SetValue("JZLX", first);
}

// The third method of the dictionary, index 2, is the one that lets the allowed part be typed, so
// the rule depends on the order of the dictionary. Without a method field there is nothing to
// restrict it.
bool TfrmTaxEditBase::AllowedDonationTyped() const {
    QComboBox* method = ChoiceField("JZLX");
    if (!method)
        return true;
    return mode_ != kBrowse && method->currentIndex() == 2;
}

// Reads the method shown, so it must follow the filling of the choices. Even with the right method
// a field opens only when its layout lets it be typed.
void TfrmTaxEditBase::ApplyDonationRule() {
    if (!ChoiceField("JZLX"))
        return;
    for (const char* prop : {"ZYKCDJZE", "ZYKCJZE"}) {
        QLineEdit* edit = Field(prop);
        if (!edit)
            continue;
        SetFieldReadOnly(*edit, !(AllowedDonationTyped() && layoutEditable_[prop]));
    }
}

// Fills the boxes whose choices do not come from the row's own values. FillRowChoices does the
// others.
void TfrmTaxEditBase::FillChoices() {
    for (auto& [prop, box] : choices_) {
        if (IsDonationMethod(prop)) {
            FillDonationMethod(box);
            continue;
        }
        if (!HasChoices(prop))
            continue;
        int fallback = 0;
        const QStringList items = Choices(prop, fallback);
        const QString current = working_ ? QString::fromStdString(ValueText(prop)) : QString();
        // "20.00" is the choice "20" as well.
        int index = static_cast<int>(items.indexOf(current));
        bool numeric = false;
        const double value = current.toDouble(&numeric);
        for (int i = 0; index < 0 && numeric && i < items.size(); ++i) {
            // A choice that is no number converts to 0 and would match a row's 0, so the
            // conversion itself must have succeeded.
            bool ok = false;
            if (items[i].toDouble(&ok) == value && ok)
                index = i;
        }
        box->clear();
        box->addItems(items);
        // The fallback is kept within the list: of three choices a fallback of 5 selects index 2.
        const int last = std::max(0, static_cast<int>(items.size()) - 1);
        box->setCurrentIndex(index >= 0 ? index : std::clamp(fallback, 0, last));
        box->setEnabled(!items.isEmpty() && mode_ != kBrowse);
        // A new row takes the shown choice when its own value is not among them.
        if (working_ && !items.isEmpty() && index < 0 && mode_ == kAdd) {
            // Computed at once, because RefreshFields fills the figures after the choices and they
            // must already follow from the new value.
            source_->SetCellText(working_.get(), prop, box->currentText().toStdString());
            source_->CalcTax(working_.get());
        }
    }
}

QLineEdit* TfrmTaxEditBase::Field(const std::string& propName) const {
    auto it = fields_.find(propName);
    return it == fields_.end() ? nullptr : it->second;
}

// Makes a blank row and copies row_ into it when there is one. Edits stay in this copy, so giving
// them up needs no undoing. The source may return no row, which the callers test for.
void TfrmTaxEditBase::NewWorkingRow() {
    working_ = source_->NewTaxItem();
    if (row_ && working_)
        working_->AssignFrom(row_.get());
}

// Fills the three boxes from the same list, each entry with the same position, so that a payee
// found by number, name or document leads to the same one. A payee "Li" with the staff number
// "1001" reads "1001[Li]" in the first box and "Li[1001]" in the second. One without a staff
// number is left out of the first and stands by name alone in the second.
void TfrmTaxEditBase::FillPayeeBoxes() {
    for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
        box->ClearItems();
    for (size_t i = 0; i < payees_.size(); ++i) {
        const TTaxListPayee& p = payees_[i];
        const int index = static_cast<int>(i);
        const QString key = QString::fromStdString(p.searchKey);
        auto add = [&](TIntelligentSearch* box, const std::string& text) {
            // With a search key the entry is added together with it, otherwise with its text
            // alone.
            if (key.isEmpty())
                box->AddItem(QString::fromStdString(text), index);
            else
                box->AddItemWithKey(QString::fromStdString(text), key, index);
        };
        if (!p.gh.empty())
            add(edtGH, p.gh + "[" + p.name + "]");
        if (!p.name.empty())
            add(edtXM, p.gh.empty() ? p.name : p.name + "[" + p.gh + "]");
        add(edtZZHM, p.number + "[" + p.name + "]");
    }
}

// Shows who the working row belongs to. The document kind is stored as a code and shown by its
// name. When the lookup throws, the box stays empty and the rest of the header is still shown.
void TfrmTaxEditBase::ShowPayeeHeader() {
    auto text = [this](const char* prop) {
        return working_ ? working_->GetPropTextByName(prop) : std::string();
    };
    edtGH->SetText(QString::fromStdString(text("GH")));
    edtXM->SetText(QString::fromStdString(text("XM")));
    edtZZHM->SetText(QString::fromStdString(text("ZZHM")));
    std::string kind;
    try {
        kind = text("ZZLX").empty() ? std::string() : GetZZLXCodeDict()->GetNameByCode(text("ZZLX"));
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmTaxItemEditBase.ShowTaxItemNsrInfo]") + e.what());
    }
    edtEdtZZLX->setText(QString::fromStdString(kind));
    ShowPeriod();
}

void TfrmTaxEditBase::ShowPeriod() {
    for (auto [edit, prop] : {std::pair{dtpEdtQSRQ, "QSRQ"}, std::pair{dtpEdtZZRQ, "ZZRQ"}})
        edit->SetDate(working_ ? PeriodDate(working_->GetPropTextByName(prop)) : std::nullopt);
}

// Brings the period boxes into the row before a save. A box cleared by the clerk stores the empty
// date, but a row that had no date is not written to at all, so saving does not alter it.
void TfrmTaxEditBase::ReadPeriod() {
    if (!working_)
        return;
    for (auto [edit, prop] : {std::pair{dtpEdtQSRQ, "QSRQ"}, std::pair{dtpEdtZZRQ, "ZZRQ"}}) {
        // A blank box counts as no date, whatever its Date would give.
        const std::optional<QDate> date = edit->text().trimmed().isEmpty() ? std::nullopt : edit->Date();
        // A row of no date keeps the empty date it has.
        if (!date && !PeriodDate(working_->GetPropTextByName(prop)))
            continue;
        const std::string text =
            date ? date->toString(QStringLiteral("yyyy-MM-dd")).toStdString() : DateTime::NoDate().DateText();
        std::string error;
        if (!working_->SetPropTextByName(prop, text, &error))
            TraceError("[TfrmTaxItemEditBase.ReadDataFromDateEdit]出错属性：[" + std::string(prop) + "]" +
                       error);
    }
}

// The order matters: the working row comes before the fields that ask it for its properties, and
// the captions before their hints. The return value tells whether anything was saved while the
// dialog was open, so it stays true when a later row is given up.
bool TfrmTaxEditBase::Execute(IBusinessObject* row, int mode) {
    mode_ = mode;
    row_ = Ref<IBusinessObject>(row);
    NewWorkingRow();
    if (!working_) {
        ShowErrorRecord(source_->Title(), source_->GetErrorInfo().get(), "关闭");
        return false;
    }
    BuildFields();
    if (hintMgr_)
        hintMgr_->ExchangeForm(source_->SDXM(), *this, false);
    SetLabelHints();
    payees_ = source_->Payees();
    // A new row has no payee yet and gets the lists to choose from. An existing row shows its
    // payee, who cannot be changed here.
    if (mode_ == kAdd) {
        FillPayeeBoxes();
        ShowPeriod();
    } else {
        ShowPayeeHeader();
        for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
            box->setEnabled(false);
    }
    btnSave->setVisible(mode_ != kBrowse);
    SetTitle(QString::fromStdString(TitleOfMode()));
    RefreshFields("");
    Prepared();
    // Taken after Prepared, so that what the dialog filled in by itself does not count as a change
    // made by the clerk.
    viewText_ = ViewText();
    exec();
    hintMgr_.reset();
    return saved_;
}

// Adding and editing are named by the list's title. When browsing, an item without a code or a
// name falls back to that title.
std::string TfrmTaxEditBase::TitleOfMode() const {
    if (mode_ == kAdd)
        return source_->Title() + " 新增";
    if (mode_ == kEdit)
        return source_->Title() + " 编辑";
    // A declared row is named by its own income item.
    std::string item;
    try {
        const std::string code = working_ ? working_->GetPropTextByName("SDXM") : std::string();
        item = code.empty() ? std::string() : GetSDXMCodeDict()->GetNameByCode(code);
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmTaxItemEditBase.DoFormInit]") + e.what());
    }
    return (item.empty() ? source_->Title() : item) + " 浏览";
}

// Takes a position counted from 1; with three payees, 0 and 4 both mean that no one is chosen and
// empty the header. Ignored outside adding and while a reserved payee is shown.
void TfrmTaxEditBase::ChoosePayee(int index) {
    if (mode_ != kAdd || reserved_)
        return;
    const bool offered = index >= 1 && index <= static_cast<int>(payees_.size());
    chosen_ = offered ? index - 1 : -1;
    // Binding comes first, as it clears the message line and refreshes the fields. With no payee
    // the empty id binds no one.
    BindPayeeById(offered ? payees_[static_cast<size_t>(chosen_)].nsrid : std::string());
    if (!offered) {
        for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
            box->SetText({});
        edtEdtZZLX->clear();
        return;
    }
    // Whichever box found the payee, all three show who it is.
    const TTaxListPayee& p = payees_[static_cast<size_t>(chosen_)];
    edtGH->SetText(QString::fromStdString(p.gh));
    edtXM->SetText(QString::fromStdString(p.name));
    edtZZHM->SetText(QString::fromStdString(p.number));
    edtEdtZZLX->setText(QString::fromStdString(p.documentKind));
    PayeeSelected();
    RecheckShownMessages();
}

// Puts a payee on the working row, on a new one when asked for or when there is none. If the
// source finds a record the payee already has, found_ remembers it, so that DoSave reports an
// update although the mode is adding.
void TfrmTaxEditBase::BindPayeeById(const std::string& nsrid, bool freshRow) {
    if (freshRow || !working_)
        NewWorkingRow();
    lblMessage->clear();
    found_ = false;
    if (!nsrid.empty() && working_) {
        bool found = false;
        if (source_->BindPayee(working_.get(), nsrid, found) != 0)
            lblMessage->setText(QString::fromStdString(source_->GetErrorInfo()->GetErrorMsg()));
        else if (found)
            lblMessage->setText(QStringLiteral("该纳税人本月已有记录，已调出供修改。"));
        found_ = found;
    }
    // Binding can change the row's dates and figures, so both are shown again from the row.
    ShowPeriod();
    RefreshFields("");
}

// Shows a payee given by the row in place of one chosen from the list. The boxes are locked, and
// ChoosePayee ignores choices while reserved_ is set. Without a working row the request counts as
// not reserved, and the boxes open again when adding.
void TfrmTaxEditBase::ShowReservedPayee(bool shown) {
    reserved_ = shown && working_;
    chosen_ = -1;
    if (reserved_) {
        ShowPayeeHeader();
    } else {
        for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
            box->SetText({});
        edtEdtZZLX->clear();
    }
    for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
        box->setEnabled(!reserved_ && mode_ == kAdd);
}

// Carries one edit through: store it, mark the column as changed, compute, refresh, recheck. A
// value the row refuses stops here with its reason in the message line, and the other fields keep
// their figures.
void TfrmTaxEditBase::FieldEdited(const std::string& propName, const QString& text) {
    if (filling_ || !working_)
        return;
    if (!SetValue(propName, text.trimmed().toStdString())) {
        lblMessage->setText(QString::fromStdString(source_->GetErrorInfo()->GetErrorMsg()));
        return;
    }
    lblMessage->clear();
    SetUserChange(propName);
    UserChanged(propName);
    // A failed computation leaves its message standing, and the fields are refreshed all the same
    // to show what the row now holds.
    if (source_->CalcTax(working_.get()) != 0)
        lblMessage->setText(QString::fromStdString(source_->GetErrorInfo()->GetErrorMsg()));
    // The field being typed in is left out, since setting its text would move the cursor and could
    // reformat the figure half typed.
    RefreshFields(propName);
    RecheckShownMessages();
}

// Names the changed column to the source before the tax is computed. When editing, "ZYKCJZE" is
// named along with it: a change of "SRE" gives "SRE|ZYKCJZE", while one of "SJJZE", or any change
// when adding, gives the column alone.
void TfrmTaxEditBase::SetUserChange(const std::string& propName) {
    const std::string changed = mode_ == kEdit && propName != "SJJZE" ? propName + "|ZYKCJZE" : propName;
    source_->SetTagValue(working_.get(), "COL_USERCHANGE", changed);
}

// Shows the working row again, leaving out the column named, or nothing when the name is empty.
// The choices go first because filling them can set values in a new row, and the fields after them
// then show the result. The donation rule follows, as it reads the method now selected.
void TfrmTaxEditBase::RefreshFields(const std::string& except) {
    // Makes FieldEdited ignore what the filling sets off. It is a flag and not a count, so a
    // refresh called from within AfterCalc would lift it before this one has ended.
    filling_ = true;
    // The fixed choices are filled again for a full refresh or a change of method. Other edits
    // leave them as they are.
    if (except.empty() || IsDonationMethod(except))
        FillChoices();
    FillRowChoices(except);
    for (auto& [prop, edit] : fields_)
        if (prop != except)
            edit->setText(working_ ? QString::fromStdString(ValueText(prop)) : QString());
    ApplyDonationRule();
    AfterCalc();
    // Choices that read "20%" carry their sign.
    for (auto& [prop, percent] : percents_) {
        QComboBox* box = ChoiceField(prop);
        percent->setVisible(box && box->count() > 0 && !box->itemText(0).endsWith(QLatin1Char('%')));
    }
    filling_ = false;
}

// The rate belongs here by its name, other columns by valueChoices_. That list must be complete
// before BuildFields, which decides by it whether a column becomes a drop-down or an edit.
bool TfrmTaxEditBase::IsRowChoice(const std::string& propName) const {
    return propName == "SL" ||
           std::find(valueChoices_.begin(), valueChoices_.end(), propName) != valueChoices_.end();
}

// Fills the drop-downs that depend on the row: the rate from the source's list, the others with
// the row's single value. The column just edited is left as the clerk set it.
void TfrmTaxEditBase::FillRowChoices(const std::string& except) {
    for (auto& [prop, box] : choices_) {
        if (prop == except || !IsRowChoice(prop) || HasChoices(prop) || IsDonationMethod(prop))
            continue;
        QStringList items;
        int index = 0;
        const bool choosable = layoutEditable_[prop] && mode_ != kBrowse;
        if (working_ && prop == "SL") {
            std::string list;
            int fallback = 0;
            // The list holds one rate to a line, and blank lines are dropped. When the source
            // fails, no rates are taken and the row's own rate can still be shown.
            if (source_->RateList(working_.get(), list, fallback) == 0)
                for (const QString& line : QString::fromStdString(list).split(QLatin1Char('\n')))
                    if (const QString rate = line.trimmed(); !rate.isEmpty())
                        items << rate;
            // The row's rate among them. One not in the list: a rate the clerk chooses starts at the
            // first; a rate the row computes (the wages take the monthly table, which the list leaves
            // out) is shown as it is.
            const std::optional<Amount> rate = Amount::Parse(working_->GetPropTextByName("SL"));
            int found = -1;
            // Compared as amounts and not as texts, so that a rate written in another way can
            // still be found.
            for (int i = 0; rate && found < 0 && i < items.size(); ++i)
                if (Amount::Parse(items[i].toStdString()) == rate)
                    found = i;
            // With the list 10 and 20 and a row at 15, a rate the clerk may choose selects 10 at
            // index 0. One that cannot be chosen gets "15.00" added and selected at index 2.
            if (found < 0 && rate && (!choosable || items.isEmpty())) {
                items << QString::fromStdString(rate->Format(2));
                found = static_cast<int>(items.size()) - 1;
            }
            index = std::max(found, 0);
        } else if (working_) {
            items << QString::fromStdString(ValueText(prop));
        }
        // The row's own amount reads grouped as the amounts in the fields beside it do ("5,000.00");
        // the entry keeps the plain figure, which is what the row is given back. A rate reads as its
        // list gives it.
        const bool amount = prop != "SL";
        // The boxes are compared by their entries' data, the plain figures, because the texts
        // shown may be grouped. An unchanged list is not rebuilt.
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemData(i).toString();
        if (shown != items) {
            box->clear();
            for (const QString& item : items)
                box->addItem(amount ? GroupedNumberText(item) : item, item);
        }
        // An empty list selects nothing and leaves the box disabled, even where the layout lets
        // the column be edited.
        box->setCurrentIndex(items.isEmpty() ? -1 : index);
        box->setEnabled(choosable && !items.isEmpty());
    }
}

// By default nothing is refused. An editor with its own conditions returns false with a message,
// which DoSave shows in the message line and in a box.
bool TfrmTaxEditBase::CheckBeforeSave(std::string&) {
    return true;
}

// Joins what the dialog shows into one text. The copy kept in viewText_ after filling and after
// each save is the state from which changes are counted.
std::string TfrmTaxEditBase::ViewText() const {
    std::string text;
    for (const TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
        text += box->Text().toStdString() + "|";
    text += edtEdtZZLX->text().toStdString();
    // Tested by isHidden and not by isVisible, because the first text is taken before the dialog
    // is on the screen, when no field is visible yet.
    for (const auto& [prop, edit] : fields_)
        if (!edit->isHidden())
            text += "|" + edit->text().toStdString();
    for (const auto& [prop, box] : choices_)
        if (!box->isHidden())
            text += "|" + box->currentText().toStdString();
    return text;
}

// Browsing or an unchanged view closes without a question. On the answer 1 a refused save keeps
// the dialog open, so the entries are not lost.
bool TfrmTaxEditBase::CanClose() {
    if (mode_ == kBrowse || !IsDataChanged())
        return true;
    switch (AskSaveChanges(ui::kUnsavedChangesQuestion)) {
        case 1:
            return DoSave();
        case 2:
            return true;
        default:
            return false;
    }
}

// Makes the dialog ready for the next new row. The row held must be dropped before the new working
// row is made, or its values would be copied in again.
void TfrmTaxEditBase::ClearNsrInfo() {
    row_ = nullptr;
    chosen_ = -1;
    found_ = false;
    reserved_ = false;
    NewWorkingRow();
    for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM}) {
        box->SetText({});
        box->setEnabled(true);
    }
    edtEdtZZLX->clear();
    ShowPeriod();
    HeaderCleared();
    ClearCheckMessages();
    RefreshFields("");
}

// Returns true only when the row was stored, which CanClose relies on. Each refusal returns before
// anything is stored and leaves the working row for correction.
bool TfrmTaxEditBase::DoSave() {
    TraceScope scope("TfrmTaxItemEditBase.DoSave");
    if (mode_ == kBrowse || !working_)
        return false;
    ClearCheckMessages();
    if (!PayeeChosen()) {
        ShowInfoMessage(kPayeeIncompleteSaveText);
        (edtGH->isEnabled() ? static_cast<QWidget*>(edtGH) : edtXM)->setFocus();
        return false;
    }
    // The period boxes have no handler that stores an edit, so their dates reach the row here,
    // ahead of the checks.
    ReadPeriod();
    std::string message;
    if (!CheckBeforeSave(message)) {
        lblMessage->setText(QString::fromStdString(message));
        ShowInfoMessage(message);
        return false;
    }
    // The period just read and the editor's own check can have changed the row, so the figures are
    // computed again before they are verified.
    source_->CalcTax(working_.get());
    std::string errors;
    // A result of -1 stops the save with the errors at their fields, and 1 passes the notes to
    // NotesBeforeSave and goes on. Any other result goes straight to the save.
    const int checked = source_->Verify(working_.get(), mode_ == kAdd, errors);
    if (checked == -1) {
        ShowCheckErrors(errors);
        FocusErrorField(errors);
        return false;
    }
    if (checked == 1)
        NotesBeforeSave(errors);
    if (source_->SaveRow(working_.get(), mode_ == kAdd) != 0) {
        ShowErrorRecord(mode_ == kAdd ? "新增报表" : "修改报表", source_->GetErrorInfo().get(), "关闭");
        return false;
    }
    saved_ = true;
    // Worked out before ClearNsrInfo, which resets found_. A new entry that took up the payee's
    // existing record counts as an update.
    const bool update = mode_ != kAdd || found_;
    // Only a stored copy reaches the row the list (and the documents) hold.
    TellRowSaved(update, row_.get(), working_.get(), afterSave_);
    // Adding, the next row follows (the payee's stored row taken up and saved again as well); editing,
    // the dialog goes on with a copy of the row as now stored.
    if (mode_ == kAdd)
        ClearNsrInfo();
    else
        NewWorkingRow();
    // The state just stored becomes the one to compare with, so closing right after a save asks
    // nothing.
    viewText_ = ViewText();
    return true;
}

namespace {

// The errors of a row's JSON error list (its notes left out), in their order.
std::vector<std::pair<std::string, std::string>> CheckErrors(const std::string& errorJson) {
    // Collects pairs of column and message. An empty text counts as an empty list. A text that
    // cannot be parsed is traced and gives no errors, which ShowCheckErrors answers with a general
    // message.
    std::vector<std::pair<std::string, std::string>> errors;
    try {
        const nlohmann::json entries = nlohmann::json::parse(errorJson.empty() ? "[]" : errorJson);
        for (const auto& entry : entries)
            if (entry.is_object() && entry.value("Type", std::string()) != "Hint")
                errors.emplace_back(entry.value("PropName", std::string()),
                                    entry.value("ErrorMsg", std::string()));
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmTaxItemEditBase.DoSetVerifyInfos]") + e.what());
    }
    return errors;
}

}  // namespace

// Finds the control that can carry a column's message: an edit, then a drop-down, then a payee box
// under its plain or its "Nsr." name. Null sends the message to the message box instead. A
// read-only edit is still enabled in Qt and so can carry one.
QWidget* TfrmTaxEditBase::MessageControl(const std::string& propName) const {
    QWidget* control = Field(propName);
    if (!control)
        control = ChoiceField(propName);
    if (!control) {
        const std::pair<const char*, TIntelligentSearch*> boxes[] = {
            {"GH", edtGH}, {"XM", edtXM}, {"ZZHM", edtZZHM}};
        for (const auto& [prop, box] : boxes)
            if (propName == prop || propName == std::string("Nsr.") + prop)
                control = box;
    }
    // A field the clerk cannot reach would keep its message to itself.
    return control && control->isVisibleTo(this) && control->isEnabled() ? control : nullptr;
}

// Edits and drop-downs are taken from the maps without asking whether they can be reached, so the
// message of one disabled since can still be replaced or removed. The payee boxes go through
// MessageControl, which knows both spellings of their names.
void TfrmTaxEditBase::SetCheckMessage(const std::string& propName, const QString& message) {
    if (auto it = fields_.find(propName); it != fields_.end())
        it->second->SetCustomedHintText(message);
    else if (auto choice = choices_.find(propName); choice != choices_.end())
        choice->second->SetCustomedHintText(message);
    else if (auto* box = qobject_cast<TIntelligentSearch*>(MessageControl(propName)))
        box->SetCustomedHintText(message);
}

QString TfrmTaxEditBase::CheckMessage(const std::string& propName) const {
    if (auto it = fields_.find(propName); it != fields_.end())
        return it->second->CustomedHintText();
    if (auto choice = choices_.find(propName); choice != choices_.end())
        return choice->second->CustomedHintText();
    for (const auto& [prop, box] :
         {std::pair{"GH", edtGH}, std::pair{"XM", edtXM}, std::pair{"ZZHM", edtZZHM}})
        if (propName == prop)
            return box->CustomedHintText();
    return {};
}

// Also empties refused_, so that later edits recheck nothing until a save is refused again.
void TfrmTaxEditBase::ClearCheckMessages() {
    for (auto& [prop, edit] : fields_)
        edit->SetCustomedHintText({});
    for (auto& [prop, box] : choices_)
        box->SetCustomedHintText({});
    for (TIntelligentSearch* box : {edtGH, edtXM, edtZZHM})
        box->SetCustomedHintText({});
    refused_.clear();
}

// Splits the errors between the fields and a message box. Call ClearCheckMessages first, because a
// column already in refused_ takes no further message. Of two errors on "SRE" and one on a hidden
// column, the first goes to the field, the second is passed over and the third is traced and shown
// in the box.
void TfrmTaxEditBase::ShowCheckErrors(const std::string& errorJson) {
    const auto errors = CheckErrors(errorJson);
    if (errors.empty()) {
        TraceError("后台无有效的组织错误信息");
        ShowInfoMessage(kUnclearErrorText);
        return;
    }
    // A field shows the first of its messages.
    nlohmann::json unshown = nlohmann::json::array();
    for (const auto& [prop, message] : errors) {
        if (MessageControl(prop) && !message.empty()) {
            if (std::find(refused_.begin(), refused_.end(), prop) == refused_.end()) {
                refused_.push_back(prop);
                SetCheckMessage(prop, QString::fromStdString(message));
            }
            continue;
        }
        TraceError(UnshownErrorTrace(prop, message));
        unshown.push_back({{"PropName", prop}, {"ErrorMsg", message}, {"Type", "Error"}});
    }
    if (!unshown.empty())
        ShowJSONResultMessage(source_->Title(), unshown.dump());
}

// After an edit, verifies again for the fields the last save refused, and for no others, so a
// clerk still filling in the row is not shown new complaints. A corrected field loses its message
// but stays in refused_, and gets one again if a later edit makes it wrong.
void TfrmTaxEditBase::RecheckShownMessages() {
    if (refused_.empty() || !working_)
        return;
    std::string errorJson;
    source_->Verify(working_.get(), mode_ == kAdd, errorJson);
    const auto errors = CheckErrors(errorJson);
    for (const std::string& prop : refused_) {
        auto now =
            std::find_if(errors.begin(), errors.end(), [&prop](const auto& e) { return e.first == prop; });
        SetCheckMessage(prop, now == errors.end() ? QString() : QString::fromStdString(now->second));
    }
}

// Goes to the first error, in the source's order, whose field can be reached, and skips the ones
// shown in the message box.
void TfrmTaxEditBase::FocusErrorField(const std::string& errorJson) {
    for (const auto& [prop, message] : CheckErrors(errorJson))
        if (QWidget* field = MessageControl(prop)) {
            BringIntoView(field);
            return;
        }
}

// Adds a line of controls under the header for a derived editor. The controls are made children of
// the new panel, which then owns them.
QWidget* TfrmTaxEditBase::AddPayeeLine(const char* name, const char* caption, const char* labelName,
                                       std::initializer_list<QWidget*> controls) {
    auto* panel = new QWidget(Body());
    panel->setObjectName(QString::fromUtf8(name));
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromUtf8(caption), panel);
    label->setObjectName(QString::fromUtf8(labelName));
    line->addWidget(label);
    for (QWidget* control : controls) {
        control->setParent(panel);
        line->addWidget(control);
    }
    line->addStretch();
    // Position 1 is right below the header, so a line added later stands above the earlier ones:
    // adding A and then B gives header, B, A.
    if (auto* layout = qobject_cast<QVBoxLayout*>(Body()->layout()))
        layout->insertWidget(1, panel);
    return panel;
}

}  // namespace kwo::ui
