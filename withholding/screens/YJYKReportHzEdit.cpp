#include "withholding/screens/YJYKReportHzEdit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewServices.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItemHZXM.h"
#include "withholding/screens/GridValueObjects.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/WithholdingScreenTexts.h"

namespace kwo::ykyjscreens {

namespace {

struct Box {
    const char* caption;
    const char* prop;  // empty: one of the two combos
};
struct Panel {
    const char* caption;
    std::vector<Box> boxes;
};

const std::vector<Panel>& Panels() {
    static const std::vector<Panel> panels = {
        {"收入及费用",
         {{"本期收入：", "SRE"},
          {"本期费用：", "FY"},
          {kMonthlyDeductionLabel, "YJCFY"},
          {"累计收入：", "LJSRE"},
          {"累计费用：", "LJFY"},
          {kAccumulatedDeductionLabel, "LJJCFY"}}},
        {kSpecialSectionCaption,
         {{kPensionFeeLabel, "BQZXKC.JBYLAOBXF"},
          {kMedicalFeeLabel, "BQZXKC.JBYLBXF"},
          {kUnemploymentFeeLabel, "BQZXKC.SYBXF"},
          {kHousingFundLabel, "BQZXKC.ZFGJJ"}}},
        {kOtherSectionCaption,
         {{"年金：", "BQQTKC.NJ"}, {kAllowedTaxesLabel, "BQQTKC.YXKCDSF"}, {"其他：", "BQQTKC.QT"}}},
        {kAdditionalSectionCaption,
         {{"子女教育：", "LJZXFJKC.ZNJYZC"},
          {kHousingLoanLabel, "LJZXFJKC.ZFDKLXZC"},
          {"住房租金：", "LJZXFJKC.ZFZJZC"},
          {"赡养老人：", "LJZXFJKC.SYLRZC"},
          {"继续教育：", "LJZXFJKC.JXJYZC"}}},
        {"其他",
         {{"本期准予扣除的捐赠额：", "ZYKCDJZE"},
          {kAccumulatedSpecialLabel, "LJZXKC"},
          {kAccumulatedOtherLabel, "LJQTKC"},
          {kAccumulatedDonationLabel, "LJZYKCDJZE"}}},
        {"税款计算",
         {{ui::kTaxableIncomeCaption, "YNSSDE"},
          {kRateLabel, "SL"},
          {kQuickDeductionLabel, "SSKCS"},
          {"应纳税额：", "YNSE"},
          {"减免税额：", "JMSE"},
          {"已缴税额：", "YKJSE"},
          {kTaxStillDueLabel, "YBTSE"},
          {"备注：", "BZ"}}},
    };
    return panels;
}

// The boxes whose input depends on the income item, with the items that take it.
const std::map<std::string, std::set<std::string>>& EnabledFor() {
    static const std::set<std::string> wagesOnly = {"0101"};
    static const std::set<std::string> cumulative = {"0101", "0109", "0402", "0403"};
    static const std::set<std::string> deduction = {"0101", "0111", "0402", "0403"};
    static const std::map<std::string, std::set<std::string>> table = {
        {"FY", {"0401", "0499", "0402", "0403", "0501"}},
        {"YJCFY", deduction},
        {"BQQTKC.YXKCDSF", {"0402", "0403"}},
        {"LJFY", {"0402", "0403"}},
        {"BQZXKC.JBYLAOBXF", wagesOnly},
        {"BQZXKC.JBYLBXF", wagesOnly},
        {"BQZXKC.SYBXF", wagesOnly},
        {"BQZXKC.ZFGJJ", wagesOnly},
        {"BQQTKC.NJ", wagesOnly},
        {"LJZXKC", wagesOnly},
        {"LJZXFJKC.ZNJYZC", wagesOnly},
        {"LJZXFJKC.ZFDKLXZC", wagesOnly},
        {"LJZXFJKC.ZFZJZC", wagesOnly},
        {"LJZXFJKC.SYLRZC", wagesOnly},
        {"LJZXFJKC.JXJYZC", wagesOnly},
        {"LJSRE", cumulative},
        {"LJZYKCDJZE", cumulative},
        {"LJQTKC", cumulative},
        {"LJJCFY", deduction},
        {"YKJSE", deduction},
    };
    return table;
}

bool ReadOnlyBox(const std::string& prop) {
    return prop == "SSKCS" || prop == "JMSE" || prop == "YBTSE";
}

std::string DateText(DateTime date) {
    return date.Format("yyyy-MM-dd");
}

// The summary layout shows only some of a row's amounts: the others are read and written on the row.
std::string ReadText(IKWO_YKYJ_TaxItemManagerEx& manager, IKWO_YKYJ_TaxItem& row, const std::string& prop) {
    Ref<IColumnInfos> layout = manager.GetColumnInfos();
    if (layout && layout->IndexOfPropName(prop) >= 0)
        return manager.GetTextByPropName(&row, prop);
    const std::string text = row.GetPropTextByName(prop);
    if (prop == "BZ")
        return text;
    const std::optional<Amount> amount = Amount::Parse(text);
    return amount ? amount->Format(2) : text;
}

void WriteText(IKWO_YKYJ_TaxItemManagerEx& manager, IKWO_YKYJ_TaxItem& row, const std::string& prop,
               const std::string& text) {
    if (!manager.SetTextByPropName(&row, prop, text))
        row.SetPropTextByName(prop, text);
}

void SelectText(QComboBox* box, const std::string& text) {
    const int index = box->findText(QString::fromStdString(text));
    box->setCurrentIndex(index >= 0 && box->isEnabled() ? index : 0);
}

}  // namespace

TFrm_YJYKReportHzEdit::TFrm_YJYKReportHzEdit(IKWO_YKYJ_TaxItemManagerEx* kind,
                                             IKWO_YKYJ_TaxItemManagerHZXMEx* summary, IKWO_YKYJ_TaxItem* row,
                                             int mode, const std::string& funcCode)
    : kind_(kind), summary_(summary), source_(row), mode_(mode), funcCode_(funcCode) {
    setObjectName(QStringLiteral("TFrm_YJYKReportHzEdit"));
    // InitObj: the item code of the row, or of the kind for a new one.
    sdxm_ = kind_->GetSDXM();
    if (mode_ != 0) {
        if (!source_)
            throw std::runtime_error(kBaseDataFaultText);
        sdxm_ = source_->GetSDXM();
    } else if (funcCode_ == "06-02-02-00") {
        sdxm_ = "0401";
    }
    // CreateEditTaxItem
    if (summary_->NewTaxItem(row_, sdxm_) != 0 || !row_) {
        TraceError("[TFrm_YJYKReportHzEdit.CreateEditTaxItem]" + summary_->GetErrorInfo()->GetErrorMsg());
        throw std::runtime_error(kBaseDataFaultText);
    }
    if (mode_ != 0)
        row_->AssignFrom(source_.get());

    const char* suffix = mode == 0 ? " 新增" : mode == 1 ? " 编辑" : " 浏览";
    SetTitle(QString::fromStdString(kind_->GetCaption() + suffix));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(16, 8, 16, 8);
    auto* head = new QHBoxLayout;
    cbxSDXM = new QComboBox(Body());
    cbxSDXM->setObjectName(QStringLiteral("cbxSDXM"));
    cbxSDXM->setMinimumWidth(220);
    edtQSRQ = new QLineEdit(Body());
    edtZZRQ = new QLineEdit(Body());
    head->addWidget(new QLabel(QStringLiteral("所得项目："), Body()));
    head->addWidget(cbxSDXM);
    head->addSpacing(16);
    head->addWidget(new QLabel(QString::fromUtf8(ui::kIncomePeriodFromCaption), Body()));
    head->addWidget(edtQSRQ);
    head->addWidget(new QLabel(QString::fromUtf8(ui::kIncomePeriodToCaption), Body()));
    head->addWidget(edtZZRQ);
    head->addStretch();
    layout->addLayout(head);
    for (QLineEdit* date : {edtQSRQ, edtZZRQ}) {
        date->setEnabled(false);
        date->setFixedWidth(110);
    }

    auto* scroll = new QScrollArea(Body());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    auto* panels = new QVBoxLayout(fields);
    for (const Panel& panel : Panels()) {
        auto* group = new QGroupBox(QString::fromUtf8(panel.caption), fields);
        auto* grid = new QGridLayout(group);
        int n = 0;
        for (const Box& box : panel.boxes) {
            const std::string prop = box.prop;
            QWidget* control = nullptr;
            if (prop == "YJCFY" || prop == "SL") {
                auto* combo = new QComboBox(group);
                combo->setObjectName(QString::fromStdString("cbx" + prop));
                (prop == "SL" ? cbxSL : cbxYJCFY) = combo;
                control = combo;
            } else {
                auto* edit = new QLineEdit(group);
                edit->setObjectName(QString::fromStdString("edt" + prop));
                edit->setAlignment(prop == "BZ" ? Qt::AlignLeft : Qt::AlignRight);
                edits_[prop] = edit;
                control = edit;
            }
            grid->addWidget(new QLabel(QString::fromUtf8(box.caption), group), n / 3, (n % 3) * 2);
            grid->addWidget(control, n / 3, (n % 3) * 2 + 1);
            ++n;
        }
        panels->addWidget(group);
    }
    scroll->setWidget(fields);
    layout->addWidget(scroll, 1);

    const auto buttons = AddBarButtons(*this, {"上一条", "保存", "下一条", "取消"});
    btnPrev = buttons[0];
    btnSave = buttons[1];
    btnNext = buttons[2];
    btnCancel = buttons[3];

    // InitForm
    InitSDXMMC();
    // The month's deduction is the row's month's, filled as the row is shown.
    cbxYJCFY->addItems({QStringLiteral("0.00"), QString()});
    FillRates();
    const bool navigation = mode_ == 1 || mode_ == -1;
    btnPrev->setVisible(navigation);
    btnNext->setVisible(navigation);
    btnSave->setVisible(mode_ != 2);
    if (mode_ == 1) {
        cbxSDXM->setEnabled(false);
        cbxSL->setEnabled(false);
    }
    if (mode_ == 2 || mode_ == -1) {
        for (auto& [prop, edit] : edits_)
            edit->setReadOnly(true);
        for (QComboBox* combo : {cbxSDXM, cbxYJCFY, cbxSL})
            combo->setEnabled(false);
        btnSave->setEnabled(false);
    }
    InitDataControl();
    SetDataToView();
    for (auto& [prop, edit] : edits_)
        connect(edit, &QLineEdit::textEdited, this, [this, e = edit] { Changed(e); });
    for (QComboBox* combo : {cbxYJCFY, cbxSL})
        connect(combo, &QComboBox::activated, this, [this, combo] { Changed(combo); });
    connect(cbxSDXM, &QComboBox::activated, this, [this] { sdxm_ = CurrentSDXM(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { DoSave(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrev, &QPushButton::clicked, this, &TFrm_YJYKReportHzEdit::btnBtnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrm_YJYKReportHzEdit::btnBtnNextClick);
    SetClientSize(900, 640);
    snapshot_ = Snapshot();
}

QLineEdit* TFrm_YJYKReportHzEdit::Edit(const std::string& propName) const {
    auto it = edits_.find(propName);
    return it == edits_.end() ? nullptr : it->second;
}

void TFrm_YJYKReportHzEdit::InitSDXMMC() {
    items_.clear();
    cbxSDXM->clear();
    const std::string code = row_->GetSDXM().empty() ? sdxm_ : row_->GetSDXM();
    if (code == "0401" || code == "0499")
        items_ = {{QString::fromUtf8(kGeneralLabourItemName), "0401"},
                  {QString::fromUtf8(kOtherLabourItemName), "0499"}};
    else if (code == "0402" || code == "0403")
        items_ = {{QStringLiteral("保险营销员佣金收入"), "0402"},
                  {QStringLiteral("证券经纪人佣金收入"), "0403"}};
    else
        items_ = {{QString::fromStdString(GetItemDicts()->GetSDXMName(code)), code}};
    for (const auto& [name, item] : items_)
        cbxSDXM->addItem(name);
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].second == code)
            cbxSDXM->setCurrentIndex(static_cast<int>(i));
}

std::string TFrm_YJYKReportHzEdit::CurrentSDXM() const {
    const int index = cbxSDXM->currentIndex();
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index)].second
                                                                 : kind_->GetSDXM();
}

void TFrm_YJYKReportHzEdit::FillRates() {
    std::vector<std::string> rates, quick;
    try {
        if (!summary_->GetSLSSKCSListFromSDXM(sdxm_, rates, quick))
            return;
    } catch (const std::exception&) {
        return;  // the combo stays as it was
    }
    cbxSL->clear();
    for (size_t i = 0; i < rates.size(); ++i)
        cbxSL->addItem(QString::fromStdString(rates[i]),
                       QString::fromStdString(i < quick.size() ? quick[i] : std::string("0.00")));
}

void TFrm_YJYKReportHzEdit::InitDataControl() {
    for (const auto& [prop, codes] : EnabledFor()) {
        const bool enabled = codes.count(sdxm_) > 0 && mode_ != 2 && mode_ != -1;
        if (prop == "YJCFY")
            cbxYJCFY->setEnabled(enabled);
        else if (QLineEdit* edit = Edit(prop))
            edit->setEnabled(enabled);
    }
    for (auto& [prop, edit] : edits_)
        if (ReadOnlyBox(prop))
            edit->setReadOnly(true);
}

void TFrm_YJYKReportHzEdit::SetDataToView(QWidget* skip) {
    showing_ = true;
    edtQSRQ->setText(QString::fromStdString(DateText(row_->GetQSRQ())));
    edtZZRQ->setText(QString::fromStdString(DateText(row_->GetZZRQ())));
    for (auto& [prop, edit] : edits_)
        if (edit != skip)
            edit->setText(QString::fromStdString(ReadText(*summary_, *row_, prop)));
    cbxYJCFY->setItemText(
        1, QString::fromStdString(GetItemDicts()->GetYZSFYKCSBySDYF(row_->GetSDYF()).Format(2)));
    if (skip != cbxYJCFY)
        SelectText(cbxYJCFY, ReadText(*summary_, *row_, "YJCFY"));
    if (skip != cbxSL) {
        const int index = cbxSL->findText(QString::fromStdString(ReadText(*summary_, *row_, "SL")));
        cbxSL->setCurrentIndex(std::max(0, index));
    }
    showing_ = false;
}

void TFrm_YJYKReportHzEdit::SetViewToData() {
    row_->SetSDXM(sdxm_);
    row_->SetSDYF(IncomeMonth());
    row_->SetGXBZ(1);
    for (auto& [prop, edit] : edits_)
        if (!edit->isReadOnly())
            WriteText(*summary_, *row_, prop, edit->text().trimmed().toStdString());
    // The combos' values are the row's own: written on it whatever the layout makes of them.
    row_->SetPropTextByName("YJCFY", cbxYJCFY->currentText().toStdString());
    row_->SetPropTextByName("SL", cbxSL->currentText().toStdString());
}

void TFrm_YJYKReportHzEdit::Changed(QWidget* typed) {
    if (showing_)
        return;
    try {
        SetViewToData();
        row_->Calc("");
        SetDataToView(typed);
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YJYKReportHzEdit.edtControlChange]") + e.what());
    }
}

bool TFrm_YJYKReportHzEdit::CheckData(bool& overwrite) {
    overwrite = false;
    const std::string params = mode_ != 0 ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
    if (summary_->VerifyObject(row_.get(), params) != 0 && !ShowHintsAlone(row_->GetErrorMsg())) {
        if (Ref<IUIService> ui = GetUIService())
            ui->ShowResultText(CheckErrorText(row_->GetErrorMsg(), summary_->GetErrorInfo()->GetErrorMsg()),
                               "关闭", mode_ == 0 ? "新增报表" : "修改报表");
        return false;
    }
    if (mode_ != 0)
        return true;
    // A rate already declared in summary this month is overwritten only when the clerk says so.
    Ref<IKWO_YKYJ_TaxItem> probe;
    bool exists = false;
    if (summary_->NewTaxItem(probe, sdxm_) != 0 || !probe ||
        (probe->AssignFrom(row_.get()), summary_->LoadExistData(probe.get(), exists) != 0)) {
        if (Ref<IUIService> ui = GetUIService())
            ui->ShowError(summary_->GetErrorInfo()->GetErrorMsg());
        return false;
    }
    if (!exists)
        return true;
    if (!AskConfirm("已经存在该税率的本月汇总申报数据，是否覆盖？"))
        return false;
    overwrite = true;
    return true;
}

bool TFrm_YJYKReportHzEdit::DoSave() {
    TraceScope scope("TFrm_YJYKReportHzEdit.DoSave");
    try {
        SetViewToData();
        bool overwrite = false;
        if (!CheckData(overwrite))
            return false;
        const bool update = mode_ != 0 || overwrite;
        const std::string params = update ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
        row_->SetTagValue("SAVETYPE", update ? "UPDATE" : "INSERT");
        row_->SetGXBZ(1);
        if (summary_->SaveObject(row_.get(), params) != 0)
            return TellSaveFailed(summary_->GetErrorInfo()->GetErrorMsg(), mode_ == 0);
        saved_ = true;
        TellSaved(update, source_.get(), row_.get(), OnSaved);
        if (!update) {
            Ref<IKWO_YKYJ_TaxItem> fresh;
            if (summary_->NewTaxItem(fresh, sdxm_) == 0 && fresh)
                row_ = fresh;
            SetDataToView();
        }
        snapshot_ = Snapshot();
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrm_YJYKReportHzEdit.DoSave]") + e.what());
        return false;
    }
}

void TFrm_YJYKReportHzEdit::Navigate(bool forward) {
    bool isLast = false, isFirst = false;
    Ref<IKWO_YKYJ_TaxItem> next = StepTo(forward, isLast, isFirst);
    if (!next)
        return;
    source_ = next;
    sdxm_ = next->GetSDXM();
    Ref<IKWO_YKYJ_TaxItem> fresh;
    if (summary_->NewTaxItem(fresh, sdxm_) != 0 || !fresh)
        return;
    fresh->AssignFrom(next.get());
    row_ = fresh;
    InitSDXMMC();
    FillRates();
    InitDataControl();
    SetDataToView();
    snapshot_ = Snapshot();
    cbxSDXM->setEnabled(false);
    btnPrev->setEnabled(!isFirst);
    btnNext->setEnabled(!isLast);
}

std::string TFrm_YJYKReportHzEdit::Snapshot() const {
    std::string text = cbxSDXM->currentText().toStdString() + "|" + cbxYJCFY->currentText().toStdString() +
                       "|" + cbxSL->currentText().toStdString();
    for (const auto& [prop, edit] : edits_)
        text += "|" + edit->text().toStdString();
    return text;
}

bool TFrm_YJYKReportHzEdit::Unchanged() const {
    return mode_ == 2 || mode_ == -1 || Snapshot() == snapshot_;
}

int ShowYKYJReportHzEdit(IKWO_YKYJ_TaxItemManagerEx* kind, IKWO_YKYJ_TaxItem* row, int mode,
                         const std::string& funcCode, std::function<void(int)> onSaved,
                         NavigateRow onNavigate) {
    if (!kind || (mode != 0 && (!row || GetItemDicts()->GetSDXMName(row->GetSDXM()).empty()))) {
        ShowInfo(kItemBaseDataFaultText);
        return -1;
    }
    try {
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        Ref<IKWO_YKYJ_TaxItemManagerHZXMEx> summary =
            category ? Query<IKWO_YKYJ_TaxItemManagerHZXMEx>(category->GetTaxItemManagerHZXM())
                     : Ref<IKWO_YKYJ_TaxItemManagerHZXMEx>();
        if (!summary || (!summary->GetInited() && summary->Init() != 0)) {
            ShowInfo(kBaseDataFaultText);
            return -1;
        }
        TFrm_YJYKReportHzEdit dialog(kind, summary.get(), row, mode, funcCode);
        dialog.OnSaved = std::move(onSaved);
        dialog.OnNavigate = std::move(onNavigate);
        dialog.exec();
        return dialog.Saved() ? 0 : -1;
    } catch (const std::exception& e) {
        ui::ShowFailure("ShowYKYJReportHzEdit", e.what());
        return -1;
    }
}

}  // namespace kwo::ykyjscreens
