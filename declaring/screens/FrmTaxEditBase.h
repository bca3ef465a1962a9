#pragma once
// The editor of one income row: the payee found by job number, name or document number, then a field
// for every column of the kind's layout in the sections income, deductions and tax, the tax recomputed
// while one types. It edits a copy of the row and takes the copy over into the row only after the
// manager stored it, so a refused save leaves the row (and whatever the documents send) as it was.
// Modes: 0 add, 1 edit, 2 browse (a declared month). A new row saved leaves the dialog open with an
// empty payee for the next one; closing with something typed and not saved asks first. A row the
// checks refuse shows each message in its field (a balloon while the field has the focus, a red frame
// otherwise), and a message goes as soon as what was typed puts it right. Number fields take twelve
// characters typed; what the editor computes shows whole however long. The rate is a drop-down of the
// row's rates. The kinds with rules of their own derive from it and add their checks and bindings in
// the hooks.

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "declaring/screens/TaxListSource.h"
#include "ui/views/ClosingGuardDlg.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/VUDKDJHintMgr.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {

// What a kind changes of its fields' labels: captions other than the layout's (without the colon), and
// the fields whose label carries the help text of the kind's income item (shown as the label's hint,
// with the hand cursor over it). `help` answers the text of a field, empty when there is none.
struct TFieldTexts {
    std::map<std::string, std::string> captions;
    std::vector<std::string> hinted;
    std::function<std::string(const std::string& propName)> help;
};

class TfrmTaxEditBase : public TClosingGuardDlg {
    Q_OBJECT
  public:
    static constexpr int kAdd = 0, kEdit = 1, kBrowse = 2;

    TfrmTaxEditBase(ITaxListSource* source, QWidget* parent);

    // Runs the dialog on the row (none to add); true when something was saved.
    bool Execute(IBusinessObject* row, int mode);
    // Told after each save: true when an existing row changed, false when a row was added.
    void SetAfterSave(std::function<void(bool updated)> afterSave) { afterSave_ = std::move(afterSave); }

    // What the buttons do. `index` counts the offered payees from 1; 0 forgets the payee.
    void ChoosePayee(int index);
    void FieldEdited(const std::string& propName, const QString& text);
    // Saves the working row: "新增成功！" and an empty payee for the next row, or "修改成功！".
    bool DoSave();
    // Whether something was typed since the dialog showed the row or saved it.
    bool IsDataChanged() const { return ViewText() != viewText_; }

    // Before Execute; the default keeps the layout's captions and shows no hints.
    void SetFieldTexts(TFieldTexts texts) { texts_ = std::move(texts); }
    // Before Execute: the columns shown in a drop-down that holds the row's one value, what the row
    // computes for it (the deduction of expenses of some kinds), rather than in a field.
    void SetValueChoices(std::vector<std::string> propNames) { valueChoices_ = std::move(propNames); }
    QLineEdit* Field(const std::string& propName) const;
    // The check message a column's field or drop-down shows now; empty when it shows none.
    QString CheckMessage(const std::string& propName) const;
    // The caption beside a column's field; null for a column without one.
    QLabel* CaptionLabel(const std::string& propName) const;
    // The choice box of a column the kind offers choices for; null for any other column.
    QComboBox* ChoiceField(const std::string& propName) const;
    IBusinessObject* Working() const { return working_.get(); }
    int Mode() const { return mode_; }

    TIntelligentSearch* edtGH;
    TIntelligentSearch* edtXM;
    TIntelligentSearch* edtZZHM;
    QLineEdit* edtEdtZZLX;
    // The income period, shown only: "yyyy.mm.dd" and "yyyy.m.d" unless a kind sets other formats.
    TWendrixDateEdit* dtpEdtQSRQ;
    TWendrixDateEdit* dtpEdtZZRQ;
    QLabel* lblMessage;
    QPushButton* btnSave;
    QPushButton* btnCancel;

  protected:
    bool CanClose() override;
    // The caption of the section of the income fields.
    virtual std::string IncomeSectionCaption() const { return "本期收入及免税收入"; }
    // After an offered payee was chosen and bound.
    virtual void PayeeSelected() {}
    // After a new row was saved and the header emptied for the next one: the kinds' header controls
    // back as for a new row.
    virtual void HeaderCleared() {}
    // Whether the allowed donation is typed (the mixed donation method) rather than computed, and its
    // field editable so.
    bool AllowedDonationTyped() const;
    void ApplyDonationRule();
    // A field typed in, or shown only (grey).
    static void SetFieldReadOnly(QLineEdit& field, bool readOnly);
    // How many characters the clerk may type into the number field of a column while it is editable.
    virtual int TypedLength(const std::string&) const { return 12; }
    // The kind's own check before the save; false with the message keeps the dialog open.
    virtual bool CheckBeforeSave(std::string& message);
    // The row passed its checks with notes only (the row's JSON error list); the save goes on. By
    // default the notes are not shown.
    virtual void NotesBeforeSave(const std::string&) {}
    // The row failed its checks (the row's JSON error list): by default each error in the field of its
    // column, and those of a column the editor shows no usable field for in one message under the
    // kind's title. The field of the first error then takes the focus.
    virtual void ShowCheckErrors(const std::string& errorJson);
    // After every recomputation (the kinds' dependent fields).
    virtual void AfterCalc() {}
    // The user changed the working row's property (already set), before the tax is computed again: the
    // kinds' fields that follow it.
    virtual void UserChanged(const std::string&) {}
    // The columns the payee choice shows, left out of the fields.
    virtual bool IsIdentityColumn(const std::string& propName) const;
    // Whether the kind offers choices for the column (a choice box instead of an edit), and which, for
    // the working row as it is now; empty keeps the box empty and disabled.
    virtual bool HasChoices(const std::string&) const { return false; }
    // A column the kind computes itself although the layout lets the grid edit it.
    virtual bool IsComputed(const std::string&) const { return false; }
    // `defaultIndex` is the choice a row takes whose value is none of them.
    virtual QStringList Choices(const std::string&, int& defaultIndex) {
        defaultIndex = 0;
        return {};
    }
    void FillChoices();
    // Once the fields and the working row are there, before the dialog shows: the kinds' controls set
    // for the mode and the row.
    virtual void Prepared() {}
    // Whether the row has its payee; by default one of the offered payees was picked, a reserved one is
    // shown, or the row had one already.
    virtual bool PayeeChosen() const { return mode_ != kAdd || chosen_ >= 0 || reserved_; }
    // The working row bound to the payee of the id (a fresh row unless `freshRow` is false; none for an
    // empty id), and shown.
    void BindPayeeById(const std::string& nsrid, bool freshRow = true);
    // The working row's reserved payee (a listed company's shareholder group, the rural credit
    // cooperative, the summary declaration: none of the offered ones) shown in the payee boxes, which
    // then cannot be changed; or the boxes back to the offered payees.
    void ShowReservedPayee(bool shown);
    bool ReservedPayeeShown() const { return reserved_; }
    ITaxListSource* Source() const { return source_.get(); }
    void RefreshFields(const std::string& except);
    // A line of its own right under the payee boxes, whose choice the kind's controls replace: the
    // caption's label, the controls (taken into the line) and a stretch; the line's panel.
    QWidget* AddPayeeLine(const char* name, const char* caption, const char* labelName,
                          std::initializer_list<QWidget*> controls);

  private:
    // The rate from the row's rate list and the value choices, except the column typed in.
    void FillRowChoices(const std::string& except);
    bool IsRowChoice(const std::string& propName) const;
    // Where a column's check message shows: its field, drop-down or payee box; null when there is none
    // the clerk can reach.
    QWidget* MessageControl(const std::string& propName) const;
    void SetCheckMessage(const std::string& propName, const QString& message);
    void ClearCheckMessages();
    // After a change, the columns the last save was refused for checked again: the message of one put
    // right goes, and comes back while what is typed makes it wrong again. Other columns get no
    // message before the next save.
    void RecheckShownMessages();
    void BuildHeader();
    void BuildFields();
    void FillPayeeBoxes();
    // The payee boxes, document kind and income period from the working row.
    void ShowPayeeHeader();
    // The header emptied and a fresh working row, after a new row was saved.
    void ClearNsrInfo();
    // The texts of the visible fields and boxes, to tell whether something was typed.
    std::string ViewText() const;
    // The donation method's choice box (the dictionary's methods) and the allowed donation read-only
    // unless the method is the mixed one.
    bool IsDonationMethod(const std::string& propName) const { return propName == "JZLX"; }
    void FillDonationMethod(QComboBox* box);
    // A column's text: the layout's, or the row's own for a field the layout does not have.
    std::string ValueText(const std::string& propName);
    bool SetValue(const std::string& propName, const std::string& text);
    std::string CaptionOf(const std::string& propName, const std::string& layoutCaption) const;
    void SetLabelHints();
    void NewWorkingRow();
    // "<kind> 新增", "<kind> 编辑", or for a declared row "<its income item> 浏览".
    std::string TitleOfMode() const;
    // The property the user changed, in the row's tag for the computation and the checks. Editing a
    // stored row, a typed allowed donation counts as the user's unless the actual donation changed.
    void SetUserChange(const std::string& propName);
    void FocusErrorField(const std::string& errorJson);
    // The period's date fields from the working row (a row of no date clears them), and back.
    void ShowPeriod();
    void ReadPeriod();

    Ref<ITaxListSource> source_;
    Ref<IBusinessObject> row_;
    Ref<IBusinessObject> working_;
    std::vector<TTaxListPayee> payees_;
    std::map<std::string, TKWOEdit*> fields_;
    std::map<std::string, TKWOComboBox*> choices_;
    std::map<std::string, QLabel*> percents_;  // the "%" behind a rate whose choices are bare numbers
    std::vector<std::string> valueChoices_;
    std::vector<std::string> refused_;  // the columns the last save was refused for, in their fields
    std::map<std::string, QLabel*> captions_;
    std::map<std::string, bool> layoutEditable_;
    std::vector<std::string> ownFields_;  // fields the editor shows although the layout has no column
    TFieldTexts texts_;
    // The captions' help from the dictionary, shown as balloons while the dialog is open.
    std::unique_ptr<TVUDKDJHintMgr> hintMgr_;
    std::function<void(bool)> afterSave_;
    std::string viewText_;
    int mode_ = kAdd;
    int chosen_ = -1;  // the offered payee chosen, from 0
    bool reserved_ = false;
    bool found_ = false;  // the payee's stored row of the month was taken up
    bool saved_ = false;
    bool filling_ = false;
};

}  // namespace kwo::ui
