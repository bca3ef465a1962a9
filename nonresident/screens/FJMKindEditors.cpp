#include "nonresident/screens/FJMKindEditors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "declaring/rows/FigureCaptions.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "nonresident/NonresidentTexts.h"
#include "nonresident/items/TaxItemIntf.h"
#include "ui/views/ViewServices.h"

namespace kwo::fjmscreens {

TfrmEditJCLDHTYCXBC::TfrmEditJCLDHTYCXBC(ui::ITaxListSource* source, QWidget* parent)
    : ui::TfrmTaxEditBase(source, parent) {
    Amount average, times;
    try {
        average = GetZHCSCodeDict()->GetNPJGZ();
        times = GetZHCSCodeDict()->GetZHCSBySDYF("JCBCMSBS", "");
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmEditJCLDHTYCXBC]") + e.what());
    }
    ceiling_ = average * times;
    auto* tips =
        new QLabel(QString::fromStdString("温馨提示：本地年平均工资为：" + average.Format(2) + "元"), Body());
    tips->setObjectName(QStringLiteral("lblTips"));
    tips->setStyleSheet(QString::fromUtf8("background: #F4F6F9; color: #666666; padding: 4px 12px;"));
    static_cast<QVBoxLayout*>(Body()->layout())->insertWidget(0, tips);
}

bool TfrmEditJCLDHTYCXBC::CheckBeforeSave(std::string& message) {
    IBusinessObject* row = Working();
    const std::optional<Amount> exempt = row ? Amount::Parse(row->GetPropTextByName("MSSD")) : std::nullopt;
    if (exempt && *exempt > ceiling_) {
        message = "免税收入不能大于年平均工资的3倍！";
        return false;
    }
    return true;
}

QStringList TfrmEditLWBC::Choices(const std::string& propName, int& defaultIndex) {
    defaultIndex = 0;
    QStringList names;
    Ref<IKWO_FJM_TaxItem> row = Working() ? Query<IKWO_FJM_TaxItem>(Working()) : Ref<IKWO_FJM_TaxItem>();
    if (propName != "SDXM" || !row)
        return names;
    std::vector<std::string> codes;
    if (Mode() != kAdd) {
        codes = {row->GetSDXM()};
    } else if (Ref<INsrItem> payee = row->GetNsr()) {
        switch (payee->GetRZSGCYLX()) {
            case 21:
                codes = {"0402"};
                break;
            case 22:
                codes = {"0403"};
                break;
            case 29:
                codes = {"0401", "0499"};
                break;
            default:
                break;
        }
    }
    try {
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (const std::string& code : codes)
            names << QString::fromStdString(items->GetNameByCode(code));
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmEditLWBC.Choices]") + e.what());
    }
    return names;
}

namespace {

// "a\r\nb" as its lines.
QStringList Lines(const std::string& text) {
    QStringList lines = QString::fromStdString(text).split(QRegularExpression(QStringLiteral("\r?\n")));
    lines.removeAll(QString());
    return lines;
}

QStringList ItemNames(std::initializer_list<const char*> codes) {
    QStringList names;
    try {
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (const char* code : codes)
            names << QString::fromStdString(items->GetNameByCode(code));
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmEditChoices.ItemNames]") + e.what());
    }
    return names;
}

}  // namespace

TfrmEditChoices::TfrmEditChoices(ui::ITaxListSource* source, QWidget* parent,
                                 std::vector<std::string> choiceColumns)
    : ui::TfrmTaxEditBase(source, parent), columns_(std::move(choiceColumns)) {}

bool TfrmEditChoices::HasChoices(const std::string& propName) const {
    return std::find(columns_.begin(), columns_.end(), propName) != columns_.end();
}

QStringList TfrmEditChoices::Choices(const std::string& propName, int& defaultIndex) {
    defaultIndex = 0;
    Ref<IKWO_FJM_TaxItem> row = Working() ? Query<IKWO_FJM_TaxItem>(Working()) : Ref<IKWO_FJM_TaxItem>();
    if (!row)
        return {};
    if (propName == "XDSL") {
        std::string list = "XDSL";
        return row->GetSLList(list, defaultIndex) == 0 ? Lines(list) : QStringList();
    }
    if (propName == "JJBL") {
        Ref<IKWO_FJM_TaxItemLGH> interest = Query<IKWO_FJM_TaxItemLGH>(row);
        std::string list;
        return interest && interest->GetJJBLList(list, defaultIndex) == 0 ? Lines(list) : QStringList();
    }
    if (propName == "SFTGCCYZPZ")
        return {QStringLiteral("否"), QStringLiteral("是")};
    if (propName == "SDXM" && Query<IKWO_FJM_TaxItemLGH>(row))
        return ItemNames({"0701", "0702", "0703", "0704", "0705", "0706", "0707", "0799"});
    if (propName == "SDXM")
        return ItemNames({"1001", "1002", "1003", "1004", "1005", "1006", "1099"});
    return {};
}

namespace {

// The row without a payee: the identity the pseudo payee gave it goes too.
void ForgetPayee(IBusinessObject* row) {
    Ref<IKWO_FJM_TaxItem> item = row ? Query<IKWO_FJM_TaxItem>(row) : nullptr;
    if (!item)
        return;
    item->SetNsr(nullptr);
    for (auto set : {&IKWO_FJM_TaxItem::SetNSRID, &IKWO_FJM_TaxItem::SetGH, &IKWO_FJM_TaxItem::SetXM,
                     &IKWO_FJM_TaxItem::SetZZLX, &IKWO_FJM_TaxItem::SetZZHM})
        (item.get()->*set)(std::string());
}

std::string PropText(IBusinessObject* row, const char* prop) {
    return row ? row->GetPropTextByName(prop) : std::string();
}

}  // namespace

TfrmEditLGH::TfrmEditLGH(ui::ITaxListSource* source, QWidget* parent)
    : TfrmEditChoices(source, parent, {"SDXM", "XDSL", "JJBL"}),
      cbbEdtNCXYS(ui::SummaryTypeBox("cbbEdtNCXYS", Body())) {
    // National debt, state financial bonds and local government bonds.
    SetExemptItems({"0704", "0705", "0706"}, true);
    pnlNCXYS = AddPayeeLine("pnlNCXYS", kDeclarationTypeCaption, "lblNCXYS", {cbbEdtNCXYS});
    pnlNCXYS->hide();
    connect(cbbEdtNCXYS, &QComboBox::activated, this, &TfrmEditLGH::cbbEdtNCXYSSelect);
}

void TfrmEditLGH::HeaderCleared() {
    cbbEdtNCXYS->setCurrentIndex(0);
}

void TfrmEditLGH::Prepared() {
    Ref<IKWO_FJM_TaxItemLGH> item = Working() ? Query<IKWO_FJM_TaxItemLGH>(Working()) : nullptr;
    int entry = 0;
    if (item && item->GetNCXYS())
        entry = 2;
    else if (PropText(Working(), "XM") == GetZZLXCodeDict()->GetListedGroupName())
        entry = 1;
    cbbEdtNCXYS->setCurrentIndex(entry);
    cbbEdtNCXYS->setEnabled(Mode() == kAdd);
    if (entry > 0)
        ShowReservedPayee(true);
}

void TfrmEditLGH::cbbEdtNCXYSSelect(int index) {
    TraceScope scope("TfrmEditLGH.cbbEdtNCXYSSelect");
    if (Mode() != kAdd || !Working())
        return;
    const std::string nsrid = ui::SummaryTypePayeeId(index);
    // The amounts typed so far stay: only the payee changes.
    if (nsrid.empty())
        ForgetPayee(Working());
    else
        BindPayeeById(nsrid, false);
    if (Ref<IKWO_FJM_TaxItemLGH> item = Query<IKWO_FJM_TaxItemLGH>(Working()))
        item->SetNCXYS(index == 2 && PropText(Working(), "NSRID") == nsrid);
    const bool bound = !nsrid.empty() && PropText(Working(), "NSRID") == nsrid;
    if (!nsrid.empty() && !bound)
        cbbEdtNCXYS->setCurrentIndex(0);
    ShowReservedPayee(bound);
    Source()->CalcTax(Working());
    RefreshFields("");
}

TfrmEditORSD::TfrmEditORSD(ui::ITaxListSource* source, QWidget* parent)
    : TfrmEditChoices(source, parent, {"SDXM"}),
      rbMXSB(new QRadioButton(QStringLiteral("明细申报"), Body())),
      rbHZSB(new QRadioButton(QStringLiteral("汇总申报"), Body())) {
    // Prizes of international organisations, for bravery and for reporting crimes; incidental income
    // itself is taxed.
    SetExemptItems({"1002", "1003", "1004"}, false);
    rbMXSB->setObjectName(QStringLiteral("rbMXSB"));
    rbHZSB->setObjectName(QStringLiteral("rbHZSB"));
    rbMXSB->setChecked(true);
    pnlSBFS = AddPayeeLine("pnlSBFS", "申报方式：", "lblSBFS", {rbMXSB, rbHZSB});
    bool summaries = false;
    try {
        Ref<ISysConfig> config = GetSysConfig();
        summaries = config && config->GetHZSB();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmEditORSD.InitFormView]") + e.what());
    }
    pnlSBFS->setVisible(summaries);
    connect(rbMXSB, &QRadioButton::clicked, this, &TfrmEditORSD::rbSBLXClick);
    connect(rbHZSB, &QRadioButton::clicked, this, &TfrmEditORSD::rbSBLXClick);
}

void TfrmEditORSD::HeaderCleared() {
    rbMXSB->setChecked(true);
}

void TfrmEditORSD::Prepared() {
    const bool summary = PropText(Working(), "NSRID") == GetZZLXCodeDict()->GetSummaryNsrID();
    (summary ? rbHZSB : rbMXSB)->setChecked(true);
    const bool fixed = Mode() != kAdd && !PropText(Working(), "NSRID").empty();
    rbMXSB->setEnabled(!fixed);
    rbHZSB->setEnabled(!fixed);
    if (summary)
        ShowReservedPayee(true);
}

void TfrmEditORSD::rbSBLXClick() {
    TraceScope scope("TfrmEditORSD.rbSBLXClick");
    if (!Working())
        return;
    const std::string summaryId = GetZZLXCodeDict()->GetSummaryNsrID();
    const bool summaryShown = PropText(Working(), "NSRID") == summaryId;
    if (rbHZSB->isChecked() && !summaryShown) {
        BindPayeeById(summaryId, false);
        const bool bound = PropText(Working(), "NSRID") == summaryId;
        if (!bound)
            rbMXSB->setChecked(true);
        ShowReservedPayee(bound);
    } else if (rbMXSB->isChecked() && summaryShown) {
        ForgetPayee(Working());
        ShowReservedPayee(false);
    } else {
        return;
    }
    Source()->CalcTax(Working());
    RefreshFields("");
}

void TfrmEditChoices::UserChanged(const std::string& propName) {
    // The exempt items' income is exempt as a whole.
    const std::string item = PropText(Working(), "SDXM");
    const bool exempt = std::find(exemptItems_.begin(), exemptItems_.end(), item) != exemptItems_.end();
    if (exempt && (propName == "SRE" || (propName == "SDXM" && exemptOnItemChange_))) {
        Source()->SetCellText(Working(), "MSSD", PropText(Working(), "SRE"));
        exemptFilled_ = true;
    } else if (!exempt && propName == "SDXM" && exemptFilled_) {
        // An item that is not exempt takes back the exemption the exempt one filled.
        if (PropText(Working(), "MSSD") == PropText(Working(), "SRE"))
            Source()->SetCellText(Working(), "MSSD", "0");
        exemptFilled_ = false;
    } else if (propName == "MSSD") {
        exemptFilled_ = false;
    }
}

TfrmEditPMSD::TfrmEditPMSD(ui::ITaxListSource* source, QWidget* parent)
    : TfrmEditChoices(source, parent, {"SFTGCCYZPZ", "SL"}) {}

bool TfrmEditPMSD::ProofGiven() const {
    Ref<IKWO_FJM_TaxItemPMSD> row = Working() ? Query<IKWO_FJM_TaxItemPMSD>(Working()) : nullptr;
    return row && row->GetSFTGCCYZPZ() == 1;
}

QStringList TfrmEditPMSD::Choices(const std::string& propName, int& defaultIndex) {
    if (propName != "SL")
        return TfrmEditChoices::Choices(propName, defaultIndex);
    defaultIndex = 0;
    Ref<IKWO_FJM_TaxItem> row = Working() ? Query<IKWO_FJM_TaxItem>(Working()) : nullptr;
    std::string list;
    if (!row || row->GetSLList(list, defaultIndex) != 0)
        return {};
    // The two deemed rates, then the item's own ("3.00", "2.00", "20.00"): the last with a proof, the
    // first two without.
    QStringList rates = Lines(list);
    defaultIndex = 0;
    if (rates.size() < 3)
        return rates;
    return ProofGiven() ? rates.mid(2, 1) : rates.mid(0, 2);
}

void TfrmEditPMSD::UserChanged(const std::string& propName) {
    if (propName != "SFTGCCYZPZ" || !Working())
        return;
    // The row's rates of its month: the deemed ones without a proof, then the item's own with one.
    Ref<IKWO_FJM_TaxItem> row = Query<IKWO_FJM_TaxItem>(Working());
    std::string list;
    int index = 0;
    const QStringList rates = row && row->GetSLList(list, index) == 0 ? Lines(list) : QStringList();
    if (rates.size() < 3)
        return;
    if (ProofGiven()) {
        Source()->SetCellText(Working(), "SL", rates[2].toStdString());
        return;
    }
    // Without a proof nothing may be deducted, and the item's own rate is not among the rates.
    for (const char* prop : {"CCYZ", "YXKCSF", "QT"})
        Source()->SetCellText(Working(), prop, "0");
    Source()->SetCellText(Working(), "SL", rates[0].toStdString());
}

void TfrmEditPMSD::AfterCalc() {
    const bool proof = ProofGiven();
    for (const char* prop : {"CCYZ", "YXKCSF", "QT"})
        if (QLineEdit* edit = Field(prop)) {
            SetFieldReadOnly(*edit, !(proof && Mode() != kBrowse));
        }
    // The rates on offer follow the proof.
    if (shownProof_ != static_cast<int>(proof)) {
        shownProof_ = static_cast<int>(proof);
        FillChoices();
    }
}

TfrmEditGQZR::TfrmEditGQZR(ui::ITaxListSource* source, QWidget* parent)
    : ui::TfrmTaxEditBase(source, parent),
      btnQTHJ(new QPushButton(QString::fromUtf8(kEnterDetailsCaption), Body())) {
    btnQTHJ->setObjectName(QStringLiteral("btnQTHJ"));
    btnQTHJ->hide();
    static_cast<QVBoxLayout*>(Body()->layout())->insertWidget(1, btnQTHJ, 0, Qt::AlignRight);
    connect(btnQTHJ, &QPushButton::clicked, this, &TfrmEditGQZR::btnQTHJClick);
}

void TfrmEditGQZR::btnQTHJClick() {
    IBusinessObject* row = Working();
    if (!row || row->GetPropTextByName("ZZLX").empty()) {
        ui::ShowInfoMessage(kPayeeIncompleteDetailText);
        edtGH->setFocus();
        return;
    }
    if (ui::ShowQTDetail(row, Mode() != kBrowse, kQTDetailTexts) && Source()->CalcTax(row) == 0)
        RefreshFields("");
}

namespace {

using Captions = std::map<std::string, std::string>;
using Hinted = std::vector<std::string>;

// The fields whose labels carry help in most kinds.
const Hinted kWageHints = {"SRE",  "SSKCS",    "JCFY", "JZLX",  "ZYKCDJZE", "YNSSDE",
                           "YNSE", "YINGKJSE", "JMSE", "YBTSE", "KCJJCXMHJ"};

Hinted WageHintsAnd(std::initializer_list<const char*> more) {
    Hinted hinted = kWageHints;
    hinted.insert(hinted.end(), more.begin(), more.end());
    return hinted;
}

struct KindTexts {
    Captions captions;
    Hinted hinted;
};

// Each kind's own captions and its fields with help.
const std::map<std::string, KindTexts>& KindTextTable() {
    static const std::map<std::string, KindTexts> table = {
        {"WJRZCGZXJ", {{}, kWageHints}},
        {"WJRYSYJJ", {{{"SRE", kMonthsBonusCaption}}, WageHintsAnd({"QT"})}},
        {"JCLDHTYCXBC",
         {{{"SRE", kSeveranceIncomeCaption}},
          {"SRE", "YNSE", "SSKCS", "YBTSE", "YKJSE", "KCJJCXMHJ", "YNSSDE"}}},
        {"GPQQXQSR",
         {{{"SRE", kEquityIncentiveCaption},
           {"ZYKCDJZE", "本年累计准予扣除的捐赠额"},
           {"JMSE", "本年累计减免税额"},
           {"MSSD", "本年累计免税收入"},
           {"YKJSE", "本年累计已扣缴税额"},
           {"QT", kYearOtherFigure},
           {"LJXQSR", "本年累计股权激励收入(不含本月)"}},
          {}}},
        {"LWBC",
         {{},
          {"SDXM", "SRE", "SSKCS", "JCFY", "JZLX", "ZYKCDJZE", "YNSSDE", "YNSE", "YINGKJSE", "JMSE", "YBTSE",
           "KCJJCXMHJ", "FY"}}},
        {"GCSD", {{}, WageHintsAnd({"FY", "MSSD"})}},
        {"TXQSYFSD",
         {{},
          {"SRE", "SSKCS", "JCFY", "XDSL", "JZLX", "ZYKCDJZE", "YNSSDE", "YNSE", "YINGKJSE", "JMSE", "YBTSE",
           "FY", "KCJJCXMHJ"}}},
        {"LGH", {{}, {"SRE", "JCFY", "XDSL", "JZLX", "ZYKCDJZE", "YNSSDE", "YNSE", "YINGKJSE", "JJBL"}}},
        {"QTCCZL",
         {{},
          {"SRE", "JCFY", "JZLX", "ZYKCDJZE", "YNSSDE", "YNSE", "YINGKJSE", "JMSE", "YBTSE", "KCJJCXMHJ"}}},
        {"PMSD",
         {{},
          {"SRE", "JZLX", "SFTGCCYZPZ", "YNSSDE", "YNSE", "YBTSE", "JMSE", "YINGKJSE", "ZYKCDJZE", "CCYZ",
           "YXKCSF", "SQKCXMHJ", "KCJJCXMHJ"}}},
        {"GQZR",
         {{},
          {"SRE", "JZLX", "SQKCXMHJ", "YNSSDE", "YNSE", "YBTSE", "JMSE", "YINGKJSE", "ZYKCDJZE", "YXKCSF",
           "CCYZ"}}},
        {"CCZR",
         {{},
          {"SRE", "JZLX", "SQKCXMHJ", "YNSSDE", "YNSE", "YBTSE", "JMSE", "YINGKJSE", "ZYKCDJZE", "YXKCSF",
           "CCYZ"}}},
        {"ORSD", {{}, {"SDXM", "SRE", "JZLX", "YNSSDE", "YNSE", "YBTSE", "JMSE", "YINGKJSE", "ZYKCDJZE"}}},
        {"QNJ", {{{"SRE", "全年一次性奖金额"}, {"YGZXJSDYJCFYECE", "月工资薪金与减除费用标准差额"}}, {}}},
    };
    return table;
}

}  // namespace

ui::TFieldTexts FieldTextsOf(const FJMScreenKind& kind) {
    ui::TFieldTexts texts;
    auto it = KindTextTable().find(kind.name);
    if (it == KindTextTable().end())
        return texts;
    texts.captions = it->second.captions;
    texts.hinted = it->second.hinted;
    // The help of a field may differ by the kind's income item.
    texts.help = [&kind](const std::string& prop) -> std::string {
        std::string message;
        Ref<IKWO_FJM_TaxItemManager> manager = GetKindManager(kind, message);
        Ref<IFollowHelpCodeDict> help = GetFollowHelpCodeDict();
        return manager && help ? help->HintByPropName(prop, manager->GetSDXM()) : std::string();
    };
    return texts;
}

namespace {

using EditorMaker = std::unique_ptr<ui::TfrmTaxEditBase> (*)(ui::ITaxListSource* source, QWidget* parent);

template <class Editor>
std::unique_ptr<ui::TfrmTaxEditBase> NewEditor(ui::ITaxListSource* source, QWidget* parent) {
    return std::make_unique<Editor>(source, parent);
}

// The royalties' treaty rate is chosen from the dictionary.
std::unique_ptr<ui::TfrmTaxEditBase> NewRoyaltiesEditor(ui::ITaxListSource* source, QWidget* parent) {
    return std::make_unique<TfrmEditChoices>(source, parent, std::vector<std::string>{"XDSL"});
}

// The kinds with an editor of their own; every other kind is edited in the plain one.
struct TOwnEditor {
    const char* kind;
    EditorMaker make;
};
constexpr TOwnEditor kOwnEditors[] = {
    {"TXQSYFSD", NewRoyaltiesEditor},
    {"LGH", NewEditor<TfrmEditLGH>},
    {"ORSD", NewEditor<TfrmEditORSD>},
    {"LWBC", NewEditor<TfrmEditLWBC>},
    {"PMSD", NewEditor<TfrmEditPMSD>},
    {"GQZR", NewEditor<TfrmEditGQZR>},
    {"JCLDHTYCXBC", NewEditor<TfrmEditJCLDHTYCXBC>},
};

EditorMaker KindEditorMaker(const FJMScreenKind& kind) {
    for (const TOwnEditor& own : kOwnEditors)
        if (std::string(kind.name) == own.kind)
            return own.make;
    return NewEditor<ui::TfrmTaxEditBase>;
}

}  // namespace

ui::TaxEditorFactory EditorFactoryOf(const FJMScreenKind& kind) {
    const EditorMaker make = KindEditorMaker(kind);
    return [make, &kind](ui::ITaxListSource* source, QWidget* parent) {
        std::unique_ptr<ui::TfrmTaxEditBase> editor = make(source, parent);
        editor->SetFieldTexts(FieldTextsOf(kind));
        // The deduction of expenses is the row's own, shown in a drop-down of its one value.
        editor->SetValueChoices({"JCFY"});
        return editor;
    };
}

}  // namespace kwo::fjmscreens
