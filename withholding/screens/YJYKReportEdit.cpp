#include "withholding/screens/YJYKReportEdit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <exception>
#include <nlohmann/json.hpp>

#include "declaring/rows/RowTexts.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/FormFields.h"
#include "ui/views/ScreenTexts.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItemHZXM.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/WithholdingScreenTexts.h"

namespace kwo::ykyjscreens {

// What a box of a panel is: its binding, its caption and how it takes input.
enum FieldFlag : unsigned {
    kGrey = 1,              // computed: read-only and grey
    kDisabled = 2,          // shown but not for typing
    kPension = 4,           // the tax-deferred pension: only where the setting allows it
    kWhole = 8,             // a whole number
    kText = 16,             // free text (remarks)
    kCombo = 32,            // a drop-down of fixed items
    kAgentsOnly = 64,       // labour of insurance agents and securities brokers only
    kMonthDeduction = 128,  // a drop-down of the basic deduction of the row's month (the dictionary's)
};

// The property of a combo whose item is the basic deduction of the row shown.
constexpr const char* kMonthDeductionTag = "kwoMonthDeduction";

struct EditorField {
    const char* path;     // property path; empty for none
    std::string control;  // object name of the box
    const char* caption;
    unsigned flags = 0;
    const char* items = "";  // combo items, one a line
};

struct EditorPanel {
    const char* name;
    const char* caption;
    std::vector<EditorField> fields;
};

// An income kind's editor: which managers it serves, the income items it offers, its panels.
struct EditorKind {
    bool (*serves)(IKWO_YKYJ_TaxItemManager*);
    const char* outer;  // the panel holding the kind's own panels
    std::vector<EditorPanel> panels;
    bool tips = false;        // the local averages and ceilings above the panels
    bool itemChoice = false;  // cbxSDXM offers the kind's items
};

namespace {

template <class Intf>
bool Serves(IKWO_YKYJ_TaxItemManager* manager) {
    return static_cast<bool>(Query<Intf>(manager));
}

constexpr unsigned kSubtotal = kGrey;

// The income and its tax-free part, with the expense where the kind deducts one.
EditorPanel IncomePanel(const char* income, const char* exempt, bool expense, const char* caption = "收入") {
    EditorPanel panel{"pnlSRMS", caption, {{"SRE", "edtSRE", income}}};
    if (expense)
        panel.fields.push_back({"FY", "edtFY", "费用：", kGrey});
    panel.fields.push_back({"MSSD", "edtMSSD", exempt});
    return panel;
}

// The closing boxes every kind but the three of their own ends with: donations, relief, withheld, remarks.
std::vector<EditorField> Closing(const std::string& suffix, const std::string& donationSuffix) {
    return {{"ZYKCDJZE", "edtZYKCDJZE" + donationSuffix, kAllowedDonationLabel},
            {"JMSE", "edtJMSE" + suffix, "减免税额："},
            {"YKJSE", "edtYKJSE" + suffix, kTaxWithheldLabel, kGrey},
            {"BZ", "edtBZ" + suffix, "备注：", kText}};
}

std::vector<EditorField> Join(std::vector<EditorField> head, const std::vector<EditorField>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const std::vector<EditorKind>& EditorKinds() {
    static const std::vector<EditorKind> kinds = [] {
        std::vector<EditorKind> k;
        k.push_back(
            {Serves<IKWO_YKYJ_TaxItemManagerGZXJ>,
             "pnlQT_GZXJ",
             {IncomePanel("本期收入：", "本期免税收入：", false),
              {"pnlZXKC",
               kSpecialSectionCaption,
               {{"BQZXKC.JBYLAOBXF", "edtJBYLAOBXF", kPensionFeeLabel},
                {"BQZXKC.JBYLBXF", "edtJBYLBXF", kMedicalFeeLabel},
                {"BQZXKC.SYBXF", "edtSYBXF", kUnemploymentFeeLabel},
                {"BQZXKC.ZFGJJ", "edtZFGJJ", kHousingFundLabel},
                {"BQZXKC.BQZXKCHJ", "edtBQZXKCHJ", "小计：", kSubtotal}}},
              {"pnlQTKC",
               kOtherSectionCaption,
               {{"BQQTKC.NJ", "edtNJ", "年金："},
                {"BQQTKC.SYJKBX", "edtSYJKBX", kHealthInsuranceLabel},
                {"BQQTKC.SYYLBX", "edtSYYLBX", kDeferredPensionLabel, kPension},
                {"BQQTKC.QT", "edtQT", "其他："},
                {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ", "小计：", kSubtotal}}},
              {"pnlZXFJKC",
               kAdditionalSectionCaption,
               {{"LJZXFJKC.ZNJYZC", "edtZNJYZCLJ", "子女教育："},
                {"LJZXFJKC.ZFDKLXZC", "edtZFDKLXZCLJ", kHousingLoanLabel},
                {"LJZXFJKC.ZFZJZC", "edtZFZJZCLJ", "住房租金："},
                {"LJZXFJKC.JXJYZC", "edtJXJYZCLJ", "继续教育："},
                {"LJZXFJKC.SYLRZC", "edtSYLRZCLJ", "赡养老人："},
                {"LJZXFJKC.BQZXFJKCHJ", "edtZXFJKCHJLJ", "小计：", kSubtotal}}},
              {"pnlQT", "本期其他",
               Join({{"BQQTKC.JCFY", "cbxJCFY", "减除费用标准：", kCombo | kDisabled | kMonthDeduction}},
                    Closing("", ""))}},
             true});
        k.push_back(
            {Serves<IKWO_YKYJ_TaxItemManagerQNJ>,
             "pnlQT_GZXJ",
             {IncomePanel("全年一次性奖金额：", "免税收入：", false, "收入及减除费用"),
              {"pnlQTKC",
               kOtherSectionCaption,
               {{"BQQTKC.QT", "edtQT", "其他："}, {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ", "小计：", kSubtotal}}},
              {"pnlQT", "本期其他", Closing("", "")}}});
        k.push_back(
            {Serves<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC>,
             "pnlQT_GSSD_TXQSYF",
             {IncomePanel(kSeveranceIncomeLabel, "免税收入：", false),
              {"pnlQTKC2",
               kOtherSectionCaption,
               {{"BQQTKC.QT", "edtQT1", "其他："}, {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ1", "小计：", kSubtotal}}},
              {"pnlQT2", "本期其他", Closing("1", "3")}}});
        k.push_back(
            {Serves<IKWO_YKYJ_TaxItemManagerNJLQ>,
             "pnlQT_NJLQ",
             {{"pnlNJLQ_SRE",
               "收入",
               {{"SRE", "edtNJLQ_SRE", "年金领取收入额："},
                {"YWSJFE", "edtYWSJFE", "已完税缴费额："},
                {"QBJFE", "edtQBJFE", "全部缴费额："},
                {"FTYFS", "cbxFTYFS", "分摊月份数：", kCombo, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"},
                {"SFYCXLQ", "cbxSFYCXLQ", "是否一次性领取：", kCombo, "是\n否"},
                {"MSSD", "edtNJLQ_MSSD", "免税收入："}}},
              {"pnlNJLQ_QTKC",
               kOtherSectionCaption,
               {{"BQQTKC.SYJKBX", "edtNJLQ_SYJKBX", kHealthInsuranceLabel},
                {"BQQTKC.SYYLBX", "edtNJLQ_SYYLBX", kDeferredPensionLabel, kPension},
                {"BQQTKC.QT", "edtNJLQ_QT", "其他："},
                {"BQQTKC.BQQTKCHJ", "edtNJLQ_BQQTKCHJ", "小计：", kSubtotal}}},
              {"pnlNJLQ_QT",
               "本期其他",
               {{"ZYKCDJZE", "edtNJLQ_ZYKCDJZE", kAllowedDonationLabel},
                {"JMSE", "edtNJLQ_JMSE", "减免税额："},
                {"YKJSE", "edtNJLQ_YJSE", kTaxWithheldLabel, kGrey},
                {"BZ", "edtNJLQ_BZ", "备注：", kText}}}}});
        k.push_back({Serves<IKWO_YKYJ_TaxItemManagerTQTX>,
                     "pnlTQTX",
                     {IncomePanel(kRetirementSubsidyLabel, "免税收入：", false),
                      {"pnlTQTX_KC",
                       kDeductionsSectionCaption,
                       {{"YEARNUM", "edtTQTX_YearNum", kYearsSharedLabel, kWhole},
                        {"NJJCFY", "edtTQTX_NJJCFY", kYearlyDeductionLabel, kDisabled},
                        {"JCFY", "edtTQTX_JCFY", "减除费用：", kDisabled},
                        {"BQQTKC.QT", "edtTQTX_QT", "其他："},
                        {"BQQTKC.BQQTKCHJ", "edtTQTX_BQQTKCHJ", "小计：", kSubtotal | kDisabled}}},
                      {"pnlTQTX_QT",
                       "本期其他",
                       {{"ZYKCDJZE", "edtTQTX_ZYKCDJZE", kAllowedDonationLabel},
                        {"JMSE", "edtTQTX_JMSE", "减免税额："},
                        {"YKJSE", "edtTQTX_YJSE", kTaxWithheldLabel, kGrey},
                        {"BZ", "edtTQTX_BZ", "备注：", kText}}}}});
        k.push_back({Serves<IKWO_YKYJ_TaxItemManagerGQJL>,
                     "pnlGQJL",
                     {{"pnlGQJL_SR",
                       "股权激励",
                       {{"SRE", "edtSRE_GQJL", kEquityIncomeLabel},
                        {"LJSRE", "edtLJSRE_GQJL", kYearEquityIncomeLabel},
                        {"MSSD", "edtMSSD_GQJL", kYearExemptLabel},
                        {"QT", "edtQT_GQJL", kYearOtherLabel},
                        {"ZYKCDJZE", "edtZYKCDJZE_GQJL", kYearDonationLabel},
                        {"JMSE", "edtJMSE_GQJL", "本年累计减免税额："},
                        {"YKJSE", "edtYKJSE_GQJL", "本年累计已扣缴税额："},
                        {"BZ", "edtBZ_GQJL", "备注：", kText}}}}});
        k.push_back({Serves<IKWO_YKYJ_TaxItemManagerLWBC>,
                     "pnlQT_LWBC",
                     {IncomePanel("本期收入：", "免税收入：", true),
                      {"pnlQTKC3",
                       kOtherSectionCaption,
                       {{"BQQTKC.SYJKBX", "edtSYJKBX3", kHealthInsuranceLabel},
                        {"BQQTKC.SYYLBX", "edtSYYLBX3", kDeferredPensionLabel, kPension},
                        {"BQQTKC.YXKCDSF", "edtYXKCDSF", kAllowedTaxesLabel, kAgentsOnly},
                        {"BQQTKC.ZYCB", "edtZYCB", "展业成本：", kAgentsOnly | kGrey},
                        {"BQQTKC.QT", "edtQT3", "其他："},
                        {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ3", "小计：", kSubtotal}}},
                      {"pnlQT3", "本期其他",
                       Join({{"JCFY", "cbxJCFY1", kMonthlyDeductionLabel,
                              kCombo | kDisabled | kAgentsOnly | kMonthDeduction}},
                            Closing("3", "2"))}},
                     false,
                     true});
        for (bool (*serves)(IKWO_YKYJ_TaxItemManager*) :
             {Serves<IKWO_YKYJ_TaxItemManagerGCSD>, Serves<IKWO_YKYJ_TaxItemManagerTXQSYFSD>})
            k.push_back({serves,
                         "pnlQT_GSSD_TXQSYF",
                         {IncomePanel("本期收入：", "免税收入：", true),
                          {"pnlQTKC2",
                           kOtherSectionCaption,
                           {{"BQQTKC.QT", "edtQT1", "其他："},
                            {"BQQTKC.BQQTKCHJ", "edtBQQTKCHJ1", "小计：", kSubtotal}}},
                          {"pnlQT2", "本期其他", Closing("1", "3")}}});
        return k;
    }();
    return kinds;
}

const EditorKind* EditorKindOf(IKWO_YKYJ_TaxItemManager* manager) {
    for (const EditorKind& kind : EditorKinds())
        if (kind.serves(manager))
            return &kind;
    return nullptr;
}

// The property paths of the boxes, as the rows take them in any case.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr const char* kGreyStyle = "background: #F0F0F5;";  // colour 16118512

}  // namespace

// The row's check result: a JSON array of {PropName, ErrorMsg, Type}; "Hint" entries are hints. Hints are
// shown one by one; true when nothing else came.
bool ShowHintsAlone(const std::string& messages) {
    const nlohmann::json list = nlohmann::json::parse(messages, nullptr, false);
    if (!list.is_array() || list.empty())
        return false;
    bool hintsAlone = true;
    for (const auto& entry : list) {
        if (entry.is_object() && entry.value("Type", "") == "Hint")
            ShowInfo(entry.value("ErrorMsg", ""));
        else
            hintsAlone = false;
    }
    return hintsAlone;
}

std::string CheckErrorText(const std::string& messages, const std::string& fallback) {
    const nlohmann::json list = nlohmann::json::parse(messages, nullptr, false);
    std::string text;
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_object() && entry.value("Type", "") != "Hint")
                text += (text.empty() ? "" : "\n") + entry.value("ErrorMsg", "");
    return text.empty() ? (fallback.empty() ? kUnclearErrorText : fallback) : text;
}

TFrm_YJYKReportEdit::TFrm_YJYKReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row,
                                         EditMode mode, const std::string& functionCode)
    : manager_(manager), source_(row), mode_(mode), kind_(EditorKindOf(manager)) {
    TraceScope scope("TFrm_YJYKReportEdit.InitObj");
    setObjectName(QStringLiteral("TFrm_YJYKReportEdit"));
    if (!kind_)
        throw std::runtime_error(UnsupportedItemKindText(manager_->GetSDXM()));
    agents_ =
        kind_->itemChoice &&
        (functionCode.empty() ? static_cast<bool>(Query<IKWO_YKYJ_TaxItemManagerLWBCAccumulate>(manager))
                              : functionCode != "06-02-02-00");
    const char* suffix = mode == EditMode::Add ? " 新增" : mode == EditMode::Modify ? " 编辑" : " 浏览";
    SetTitle(Text(manager_->GetCaption() + suffix));
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    if (row)
        sdxm_ = row->GetSDXM();
    else if (kind_->itemChoice)
        sdxm_ = agents_ ? dicts->GetBXYXYDM() : dicts->GetYBLWBCDM();
    else
        sdxm_ = manager_->GetSDXM();
    if (Ref<IColumnInfos> columns = manager_->GetColumnInfos())
        for (int i = 0; i < columns->GetCount(); ++i)
            if (Ref<IColumnInfo> c = columns->GetItem(i))
                columns_.insert(Upper(c->GetPropName()));
    if (!MakeRow(row_))
        throw std::runtime_error("创建TaxItemManager.NewTaxItem所得项目[" + sdxm_ + "]对象失败！");
    if (row)
        row_->AssignFrom(row);

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);

    // The payee: three search boxes, the document kind and the income period.
    auto* pnlNsr = new QGroupBox(QString::fromUtf8(ui::kPayeeInfoCaption), Body());
    pnlNsr->setObjectName(QStringLiteral("pnlNsr"));
    auto* nsr = new QGridLayout(pnlNsr);
    nsr->setHorizontalSpacing(10);
    auto search = [&](const char* name, const char* prompt) {
        auto* box = new ui::TIntelligentSearch(pnlNsr);
        box->setObjectName(QString::fromUtf8(name));
        box->SetDefaultText(QString::fromUtf8(prompt));
        box->setMinimumWidth(200);
        box->setFixedHeight(28);
        connect(box, &ui::TIntelligentSearch::OnCompleteSelect, this, [this](const QVariant& chosen) {
            const int index = chosen.toInt();
            if (index >= 0 && index < static_cast<int>(payees_.size()))
                OnNsrCompleteSelect(payees_[static_cast<size_t>(index)].get());
        });
        return box;
    };
    edtGH = search("edtGH", ui::kStaffNumberHint);
    edtXM = search("edtXM", ui::kNameHint);
    edtZZHM = search("edtZZHM", ui::kIdNumberHint);
    edtZZLX = new ui::TKWOEdit(pnlNsr);
    edtZZLX->setObjectName(QStringLiteral("edtZZLX"));
    edtZZLX->setReadOnly(true);
    edtZZLX->setMaxLength(80);
    edtZZLX->setStyleSheet(QString::fromUtf8(kGreyStyle));
    auto* edtQSRQ = new ui::TKWOEdit(pnlNsr);
    edtQSRQ->setObjectName(QStringLiteral("edtQSRQ"));
    auto* edtZZRQ = new ui::TKWOEdit(pnlNsr);
    edtZZRQ->setObjectName(QStringLiteral("edtZZRQ"));
    for (ui::TKWOEdit* date : {edtQSRQ, edtZZRQ})
        date->setEnabled(false);
    const std::pair<const char*, QWidget*> payeeBoxes[] = {{"工号：", edtGH},
                                                           {"姓名：", edtXM},
                                                           {"证照类型：", edtZZLX},
                                                           {"证照号码：", edtZZHM},
                                                           {ui::kIncomePeriodFromCaption, edtQSRQ},
                                                           {ui::kIncomePeriodToCaption, edtZZRQ}};
    for (size_t i = 0; i < std::size(payeeBoxes); ++i) {
        const int r = static_cast<int>(i / 2), c = static_cast<int>(i % 2) * 2;
        // The name and the document number say whose row it is: both are required.
        const QString caption = QString::fromUtf8(payeeBoxes[i].first);
        QWidget* box = payeeBoxes[i].second;
        QLabel* label = box == edtXM || box == edtZZHM ? ui::NewRequiredLabel(caption, pnlNsr)
                                                       : new QLabel(caption, pnlNsr);
        nsr->addWidget(label, r, c, Qt::AlignRight);
        nsr->addWidget(payeeBoxes[i].second, r, c + 1);
    }
    layout->addWidget(pnlNsr);

    // The income item, offered where the kind has more than one.
    auto* pnlSDXM = new QWidget(Body());
    pnlSDXM->setObjectName(QStringLiteral("pnlSDXM"));
    auto* sdxmRow = new QHBoxLayout(pnlSDXM);
    sdxmRow->setContentsMargins(10, 0, 10, 0);
    cbxSDXM = new ui::TKWOComboBox(pnlSDXM);
    cbxSDXM->setObjectName(QStringLiteral("cbxSDXM"));
    cbxSDXM->setMinimumWidth(240);
    sdxmRow->addWidget(new QLabel(QStringLiteral("所得项目："), pnlSDXM));
    sdxmRow->addWidget(cbxSDXM);
    sdxmRow->addStretch(1);
    QStringList codes;
    for (const std::string& code :
         kind_->itemChoice ? (agents_ ? std::vector<std::string>{dicts->GetBXYXYDM(), dicts->GetZQJJRDM()}
                                      : std::vector<std::string>{dicts->GetYBLWBCDM(), dicts->GetQTLWBCDM()})
                           : std::vector<std::string>{sdxm_}) {
        cbxSDXM->addItem(Text(dicts->GetSDXMName(code)));
        codes << Text(code);
    }
    cbxSDXM->SetRelateItems(codes);
    pnlSDXM->setVisible(kind_->itemChoice);
    layout->addWidget(pnlSDXM);

    lblTips = new QLabel(Body());
    lblTips->setObjectName(QStringLiteral("pnlTips"));
    lblTips->setWordWrap(true);
    lblTips->setStyleSheet(QStringLiteral("color: #E6A23C;"));
    lblTips->setVisible(false);
    layout->addWidget(lblTips);

    auto* scroll = new QScrollArea(Body());
    scroll->setObjectName(QStringLiteral("jspMain"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    BuildPanels(fields);
    scroll->setWidget(fields);
    layout->addWidget(scroll, 1);
    FillTips();
    // The captions carry the fields' help for the income item.
    hints_ = std::make_unique<ui::TVUDKDJHintMgr>([](const std::string& field, const std::string& module) {
        Ref<IFollowHelpCodeDict> help = GetFollowHelpCodeDict();
        return help ? help->HintByPropName(field, module) : std::string();
    });
    hints_->ExchangeForm(manager_->GetSDXM(), *Body(), true);

    const auto buttons = AddBarButtons(*this, {"上一条", "保存", "下一条", "取消"});
    btnPrev = buttons[0];
    btnSave = buttons[1];
    btnNext = buttons[2];
    btnCancel = buttons[3];
    btnSave->setVisible(mode != EditMode::Browse);
    btnSave->setEnabled(mode != EditMode::ReadOnly);
    const bool navigation = mode == EditMode::Modify || mode == EditMode::ReadOnly;
    btnPrev->setVisible(navigation);
    btnNext->setVisible(navigation);
    connect(btnPrev, &QPushButton::clicked, this, &TFrm_YJYKReportEdit::btnBtnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrm_YJYKReportEdit::btnBtnNextClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { DoSave(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbxSDXM, &QComboBox::activated, this, [this] { cbxSDXMChange(); });

    if (mode == EditMode::Add) {
        FillPayeeBoxes();
    } else {
        for (QWidget* box : std::initializer_list<QWidget*>{edtGH, edtXM, edtZZHM, cbxSDXM})
            box->setEnabled(false);
    }
    if (mode == EditMode::ReadOnly)
        for (auto& [path, control] : bindings_) {
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->setReadOnly(true);
            else
                control->setEnabled(false);
        }
    InstallFieldRules();
    SetClientSize(780, 680);
    ShowRow();
    snapshot_ = Snapshot();
}

void TFrm_YJYKReportEdit::BuildPanels(QWidget* parent) {
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    auto* outer = new QWidget(parent);
    outer->setObjectName(QString::fromUtf8(kind_->outer));
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    IGlobalVars* hub = GetGlobalVars();
    const bool pensionUsable = hub && hub->GetSysConfig() && hub->GetSysConfig()->CanSyylbxUse();
    const bool editable = mode_ == EditMode::Add || mode_ == EditMode::Modify;
    for (const EditorPanel& panel : kind_->panels) {
        // The income panel stands above the kind's own ones.
        const bool income = std::string(panel.name) == "pnlSRMS";
        auto* box = new QGroupBox(QString::fromUtf8(panel.caption), income ? parent : outer);
        box->setObjectName(QString::fromUtf8(panel.name));
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(10);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        int n = 0;
        for (const EditorField& field : panel.fields) {
            if ((field.flags & kAgentsOnly) && !agents_)
                continue;
            QWidget* control = nullptr;
            if (field.flags & kCombo) {
                auto* combo = new ui::TKWOComboBox(box);
                combo->SetItemsText(QString::fromUtf8(field.items));
                combo->setProperty(kMonthDeductionTag, (field.flags & kMonthDeduction) != 0);
                combo->SetExtraTag(QString::fromUtf8(field.path));
                connect(combo, &QComboBox::activated, this, [this, combo] { ViewChanged(combo); });
                control = combo;
            } else {
                auto* edit = new ui::TKWOEdit(box);
                if (!(field.flags & kText)) {
                    edit->SetInputStyle(ui::TInputStyle::ISNumber);
                    edit->SetDecimalLength(field.flags & kWhole ? 0 : 2);
                    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                }
                if (field.flags & kGrey) {
                    edit->setReadOnly(true);
                    edit->setStyleSheet(QString::fromUtf8(kGreyStyle));
                    edit->setMaxLength(11);
                }
                if (!editable)
                    edit->setReadOnly(true);
                connect(edit, &QLineEdit::textEdited, this, [this, edit] { ViewChanged(edit); });
                control = edit;
            }
            control->setObjectName(QString::fromStdString(field.control));
            if ((field.flags & kDisabled) || ((field.flags & kPension) && !pensionUsable))
                control->setEnabled(false);
            control->setFixedHeight(28);
            auto* label = new QLabel(QString::fromUtf8(field.caption), box);
            label->setObjectName(QString::fromStdString("lbl_" + field.control.substr(3)));
            const bool wide = field.flags & kText;
            if (wide && n % 2)
                ++n;
            grid->addWidget(label, n / 2, (n % 2) * 2, Qt::AlignRight);
            grid->addWidget(control, n / 2, (n % 2) * 2 + 1, 1, wide ? 3 : 1);
            n += wide ? 2 : 1;
            bindings_.emplace_back(Upper(field.path), control);
        }
        (income ? column : outerLayout)->addWidget(box);
    }
    column->addWidget(outer);
    column->addStretch(1);
    if (kind_->tips) {
        // The tips belong to the wage panels.
        lblTips->setParent(outer);
        outerLayout->insertWidget(0, lblTips);
    }
}

void TFrm_YJYKReportEdit::FillTips() {
    Ref<IZHCSCodeDict> zhcs = GetZHCSCodeDict();
    if (!zhcs)
        return;
    const std::string month = IncomeMonth();
    if (kind_->tips) {
        const Amount wage = zhcs->GetYPJGZ(), fund = zhcs->GetZYKCGJJBySDYF(month),
                     annuity = zhcs->GetZYKCNJBySDYF(month);
        if (!(wage.IsZero() && fund.IsZero() && annuity.IsZero())) {
            lblTips->setText(
                QStringLiteral(
                    "温馨提示：本地区月平均工资为：%1元，公积金可扣除上限为：%2元，年金可扣除上限为：%3元")
                    .arg(Text(wage.Format(2)), Text(fund.Format(2)), Text(annuity.Format(2))));
            lblTips->setFixedHeight(30);
            lblTips->setVisible(true);
        }
    } else if (Serves<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC>(manager_.get()) &&
               !(zhcs->GetYPJGZ().IsZero() && zhcs->GetNPJGZ().IsZero())) {
        auto* tip = new QLabel(
            QStringLiteral("温馨提示：本地区年平均工资为：%1元").arg(Text(zhcs->GetNPJGZ().Format(2))),
            Part("pnlQT2"));
        tip->setObjectName(QStringLiteral("lblTipsJCHT"));
        tip->setStyleSheet(QStringLiteral("color: #E6A23C;"));
        static_cast<QGridLayout*>(Part("pnlQT2")->layout())->addWidget(tip, 10, 0, 1, 4);
    }
}

void TFrm_YJYKReportEdit::FillPayeeBoxes() {
    payees_.clear();
    edtGH->ClearItems();
    edtXM->ClearItems();
    edtZZHM->ClearItems();
    Ref<INsrItems> list = manager_->GetNsrItems();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        Ref<INsrItem> p = list->GetNsrItem(i);
        if (!p)
            continue;
        const int index = static_cast<int>(payees_.size());
        payees_.push_back(p);
        const QString key = Text(p->GetSearchKey());
        const std::string gh = p->GetGH(), xm = p->GetXM();
        if (!gh.empty())
            edtGH->AddItemWithKey(Text(gh + "[" + xm + "]"), key, index);
        if (!xm.empty())
            edtXM->AddItemWithKey(ui::PayeeChoiceText(Text(xm), Text(gh), Text(p->GetZZHM())), key, index);
        edtZZHM->AddItemWithKey(Text(p->GetZZHM() + "[" + xm + "]"), key, index);
    }
}

QLineEdit* TFrm_YJYKReportEdit::Edit(const std::string& propPath) const {
    const std::string path = Upper(propPath);
    for (const auto& [bound, control] : bindings_)
        if (bound == path)
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                return edit;
    return nullptr;
}

QComboBox* TFrm_YJYKReportEdit::Combo(const std::string& propPath) const {
    const std::string path = Upper(propPath);
    for (const auto& [bound, control] : bindings_)
        if (bound == path)
            if (auto* combo = qobject_cast<QComboBox*>(control))
                return combo;
    return nullptr;
}

QWidget* TFrm_YJYKReportEdit::Part(const QString& name) const {
    return findChild<QWidget*>(name);
}

// The layout's columns give the texts as the list shows them; the boxes beyond the layout (subtotals,
// share years) read and write the row's own properties.
std::string TFrm_YJYKReportEdit::RowText(const std::string& path) const {
    if (columns_.count(path))
        return manager_->GetTextByPropName(row_.get(), path);
    return row_->PropExists(path) ? row_->GetPropTextByName(path) : std::string();
}

void TFrm_YJYKReportEdit::SetRowText(const std::string& path, const std::string& text) {
    if (columns_.count(path))
        manager_->SetTextByPropName(row_.get(), path, text);
    else if (row_->PropExists(path))
        row_->SetPropTextByName(path, text.empty() ? "0" : text);
}

bool TFrm_YJYKReportEdit::MakeRow(Ref<IKWO_YKYJ_TaxItem>& row) {
    Ref<IKWO_YKYJ_TaxItem> fresh;
    if (manager_->NewTaxItem(fresh, sdxm_) != 0 || !fresh)
        return false;
    row = fresh;
    return true;
}

void TFrm_YJYKReportEdit::InstallFieldRules() {
    // The rules run when a box is left; the income at entry tells whether the income changed.
    for (const char* path : {"SRE", "MSSD", "YEARNUM"})
        if (QLineEdit* box = Edit(path))
            box->installEventFilter(this);
    if (QWidget* other = Part(QStringLiteral("edtTQTX_QT")))
        other->installEventFilter(this);
}

void TFrm_YJYKReportEdit::LeftBox(QObject* box) {
    if (box == Edit("SRE")) {
        const std::string income = Edit("SRE")->text().trimmed().toStdString();
        if (income == incomeAtEntry_)
            return;
        incomeAtEntry_ = income;
        // The tax-free part follows the income for author's remuneration and contract-ending pay.
        if (auto m = DefaultMSSD()) {
            TakeView();
            SetRowText("MSSD", m->Format(2));
            row_->Calc("");
            ShowRow();
        }
    } else if (box == Edit("MSSD") && Serves<IKWO_YKYJ_TaxItemManagerGCSD>(manager_.get())) {
        TakeView();
        const auto minimum = DefaultMSSD();
        if (minimum && row_->GetMSSD() < *minimum) {
            SetRowText("MSSD", minimum->Format(2));
            row_->Calc("");
            ShowRow();
        }
    } else if (box == Edit("YEARNUM")) {
        QLineEdit* years = Edit("YEARNUM");
        bool number = false;
        const int value = years->text().trimmed().toInt(&number);
        if (!number || value < 1 || value > 99) {
            if (Ref<IUIService> ui = GetUIService())
                ui->ShowWarning("分摊年度数不能小于等于0或大于99");
            QMetaObject::invokeMethod(
                years, [years] { years->setFocus(); }, Qt::QueuedConnection);
            return;
        }
        TakeView();
        ShareYearsLeft(true);
    } else if (box == Part(QStringLiteral("edtTQTX_QT"))) {
        TakeView();
        ShareYearsLeft(false);
    }
}

// Early retirement: the deduction is the share years times the yearly deduction.
void TFrm_YJYKReportEdit::ShareYearsLeft(bool rewriteDeduction) {
    auto retirement = Query<IKWO_YKYJ_TaxItemTQTX>(row_);
    if (!retirement)
        return;
    if (QLineEdit* years = Edit("YEARNUM"))
        retirement->SetYearNum(years->text().trimmed().toInt());
    retirement->SetJCFY((retirement->GetNJJCFY() * retirement->GetYearNum()).Round(4));
    retirement->GetBQQTKC()->SetJCFY(retirement->GetJCFY());
    showing_ = true;
    if (QLineEdit* subtotal = Edit("BQQTKC.BQQTKCHJ"))
        subtotal->setText(Text(retirement->GetBQQTKC()->GetBQQTKCHJ().Format(2)));
    if (QLineEdit* deduction = Edit("JCFY"); deduction && rewriteDeduction)
        deduction->setText(Text(retirement->GetJCFY().Format(2)));
    showing_ = false;
}

std::optional<Amount> TFrm_YJYKReportEdit::DefaultMSSD() const {
    if (auto gcsd = Query<IKWO_YKYJ_TaxItemGCSD>(row_))
        return gcsd->GetDefaultMSSD();
    if (auto compensation = Query<IKWO_YKYJ_TaxItemJCLDHTYCXBC>(row_))
        return compensation->GetDefaultMSSD();
    return std::nullopt;
}

bool TFrm_YJYKReportEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == Edit("SRE"))
        incomeAtEntry_ = Edit("SRE")->text().trimmed().toStdString();
    else if (event->type() == QEvent::FocusOut && !showing_)
        LeftBox(watched);
    return ui::Tfrm_CustomedDlg::eventFilter(watched, event);
}

void TFrm_YJYKReportEdit::ViewChanged(QWidget* control) {
    if (showing_)
        return;
    TraceScope scope("TFrm_YJYKReportEdit.edtControlChange");
    TakeView();
    row_->Calc("");
    ShowRow(control);
}

void TFrm_YJYKReportEdit::ShowRow(QWidget* skip) {
    showing_ = true;
    edtGH->SetText(Text(row_->GetGH()));
    edtXM->SetText(Text(row_->GetXM()));
    edtZZHM->SetText(Text(row_->GetZZHM()));
    Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
    edtZZLX->setText(documents ? Text(documents->GetNameByCode(row_->GetZZLX())) : Text(row_->GetZZLX()));
    if (auto* from = Part(QStringLiteral("edtQSRQ")))
        static_cast<QLineEdit*>(from)->setText(Text(row_->GetQSRQ().Format("yyyy.MM.dd")));
    if (auto* to = Part(QStringLiteral("edtZZRQ")))
        static_cast<QLineEdit*>(to)->setText(Text(row_->GetZZRQ().Format("yyyy.MM.dd")));
    const int item = cbxSDXM->RelateItems().indexOf(Text(row_->GetSDXM()));
    if (item >= 0)
        cbxSDXM->setCurrentIndex(item);
    for (auto& [path, control] : bindings_) {
        if (control == skip)
            continue;
        QString text = Text(RowText(path));
        if (auto* edit = qobject_cast<ui::TKWOEdit*>(control)) {
            // Amounts show with the box's decimals, whatever the row keeps.
            if (edit->InputStyle() != ui::TInputStyle::ISText)
                if (auto amount = Amount::Parse(text.toStdString()))
                    text = Text(amount->Format(edit->DecimalLength()));
            edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (combo->property(kMonthDeductionTag).toBool()) {
                combo->clear();
                combo->addItem(Text(GetItemDicts()->GetYZSFYKCSBySDYF(row_->GetSDYF()).Format(2)));
            }
            const int index = combo->findText(text);
            combo->setCurrentIndex(index >= 0 ? index : 0);
        }
    }
    showing_ = false;
}

void TFrm_YJYKReportEdit::TakeView() {
    if (mode_ == EditMode::Add && payee_)
        row_->SetNsrItem(payee_.get());
    if (kind_->itemChoice)
        row_->SetSDXM(sdxm_);
    for (auto& [path, control] : bindings_) {
        if (!control->isEnabled() && !qobject_cast<QComboBox*>(control))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (!edit->isReadOnly())
                SetRowText(path, edit->text().trimmed().toStdString());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            SetRowText(path, combo->currentText().toStdString());
        }
    }
}

std::string TFrm_YJYKReportEdit::Snapshot() const {
    std::string text = edtZZHM->Text().toStdString() + "|" + cbxSDXM->currentText().toStdString();
    for (const auto& [path, control] : bindings_) {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            text += "|" + edit->text().toStdString();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            text += "|" + combo->currentText().toStdString();
    }
    return text;
}

void TFrm_YJYKReportEdit::OnNsrCompleteSelect(INsrItem* payee) {
    TraceScope scope("TFrm_YJYKReportEdit.OnNsrCompleteSelect");
    if (!payee)
        return;
    TakeView();
    payee_ = payee;
    if (agents_ && mode_ == EditMode::Add) {
        // An agent's employment type decides the commission item.
        Ref<ITaxItemDicts> dicts = GetItemDicts();
        const std::string type = std::to_string(payee->GetRZSGCYLX());
        std::string code;
        if (type == dicts->GetBXYXYCode())
            code = dicts->GetBXYXYDM();
        else if (type == dicts->GetZQJJRCode())
            code = dicts->GetZQJJRDM();
        cbxSDXM->setEnabled(false);
        if (!code.empty()) {
            sdxm_ = code;
            cbxSDXM->setCurrentIndex(
                std::max(0, static_cast<int>(cbxSDXM->RelateItems().indexOf(Text(code)))));
        }
    }
    GetHistoryTaxItemData();
}

void TFrm_YJYKReportEdit::cbxSDXMChange() {
    const QString code = cbxSDXM->CurrentRelateText();
    if (code.isEmpty() || code.toStdString() == sdxm_)
        return;
    TakeView();
    sdxm_ = code.toStdString();
    if (payee_)
        GetHistoryTaxItemData();
    else if (Ref<IKWO_YKYJ_TaxItem> fresh; mode_ == EditMode::Add && MakeRow(fresh))
        row_ = fresh;
    ShowRow();
}

// The payee's stored row of the month and item, when there is one, else a fresh row for the payee.
void TFrm_YJYKReportEdit::GetHistoryTaxItemData() {
    TraceScope scope("TFrm_YJYKReportEdit.GetHistoryTaxItemData");
    for (const char* box : {"edtZNJYZCLJ", "edtZFDKLXZCLJ", "edtZFZJZCLJ", "edtSYLRZCLJ", "edtJXJYZCLJ"})
        if (QWidget* control = Part(QString::fromUtf8(box)))
            control->setEnabled(sdxm_ == GetItemDicts()->GetZCGZXJDM());
    ready_ = true;
    readyMessage_.clear();
    row_->SetSDXM(sdxm_);
    row_->SetNsrItem(payee_.get());
    exists_ = false;
    if (manager_->LoadExistData(row_.get(), exists_) != 0) {
        if (Ref<IUIService> ui = GetUIService())
            ui->ShowError(manager_->GetErrorInfo()->GetErrorMsg());
    } else if (!exists_) {
        Ref<IKWO_YKYJ_TaxItem> fresh;
        if (!MakeRow(fresh)) {
            ready_ = false;
            readyMessage_ = manager_->GetErrorInfo()->GetErrorMsg();
        } else {
            fresh->SetNsrItem(payee_.get());
            row_->AssignFrom(fresh.get());
            row_->SetNsrItem(payee_.get());
            if (auto equity = Query<IKWO_YKYJ_TaxItemGQJL>(row_))
                equity->LoadPreMonthLJSRE();
        }
    }
    ShowRow();
}

bool TFrm_YJYKReportEdit::DoSave() {
    TraceScope scope("TFrm_YJYKReportEdit.DoSave");
    try {
        TakeView();
        if (mode_ == EditMode::Add && (!payee_ || row_->GetZZLX().empty())) {
            ShowInfo(kPayeeIncompleteSaveText);
            (edtGH->isEnabled() ? static_cast<QWidget*>(edtGH) : edtXM)->setFocus();
            return false;
        }
        if (!ready_) {
            ShowInfo(readyMessage_.empty() ? kBaseDataFaultText : readyMessage_);
            return false;
        }
        for (auto& [path, control] : bindings_) {
            if (auto* edit = qobject_cast<ui::TKWOEdit*>(control))
                edit->SetCustomedHintText({});
            else if (auto* combo = qobject_cast<ui::TKWOComboBox*>(control))
                combo->SetCustomedHintText({});
        }
        for (ui::TIntelligentSearch* search : {edtGH, edtXM, edtZZHM})
            search->SetCustomedHintText({});
        const bool update = mode_ != EditMode::Add || exists_;
        const std::string params = update ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
        if (manager_->VerifyObject(row_.get(), params) != 0) {
            // Hints are shown and do not stop the save; errors mark their boxes and do.
            const std::string messages = row_->GetErrorMsg();
            if (!ShowHintsAlone(messages)) {
                const nlohmann::json list = nlohmann::json::parse(messages, nullptr, false);
                QWidget* firstRefused = nullptr;
                for (const auto& entry : list.is_array() ? list : nlohmann::json::array()) {
                    if (!entry.is_object() || entry.value("Type", "") == "Hint")
                        continue;
                    const std::string path = entry.value("PropName", "");
                    const QString text = Text(entry.value("ErrorMsg", ""));
                    // The bound box, else the box named after the property.
                    QWidget* box = Edit(path) ? static_cast<QWidget*>(Edit(path)) : Combo(path);
                    if (!box)
                        box = Part(Text("edt" + path));
                    if (!box)
                        box = Part(Text("cbx" + path));
                    if (box && !firstRefused)
                        firstRefused = box;
                    if (auto* edit = qobject_cast<ui::TKWOEdit*>(box))
                        edit->SetCustomedHintText(text);
                    else if (auto* combo = qobject_cast<ui::TKWOComboBox*>(box))
                        combo->SetCustomedHintText(text);
                    else if (auto* search = qobject_cast<ui::TIntelligentSearch*>(box))
                        search->SetCustomedHintText(text);
                    else if (box)
                        TraceError("属性[" + path +
                                   "]的错误，是非标准控件，无法在界面上展示:" + text.toStdString());
                    else
                        TraceError(UnshownErrorTrace(path, text.toStdString()));
                }
                if (Ref<IUIService> ui = GetUIService())
                    ui->ShowResultText(CheckErrorText(messages, manager_->GetErrorInfo()->GetErrorMsg()),
                                       "关闭", mode_ == EditMode::Add ? "新增报表" : "修改报表");
                // The first refused box in view and focused, wherever the scroll area stood.
                ui::BringIntoView(firstRefused);
                return false;
            }
        }
        row_->SetPropTextByName("GXBZ", "1");
        if (manager_->SaveObject(row_.get(), params) != 0)
            return TellSaveFailed(manager_->GetErrorInfo()->GetErrorMsg(), mode_ == EditMode::Add);
        saved_ = true;
        TellSaved(update, source_.get(), row_.get(), OnSaved);
        if (!update) {
            // The next record can be entered at once.
            MakeRow(row_);
            payee_ = nullptr;
            exists_ = false;
            if (agents_)
                cbxSDXM->setEnabled(true);
            ShowRow();
        }
        snapshot_ = Snapshot();
        return true;
    } catch (const std::exception& e) {
        scope.Error(e.what());
        return false;
    }
}

Ref<IKWO_YKYJ_TaxItem> TRowEditDialog::StepTo(bool forward, bool& isLast, bool& isFirst) {
    if (!OnNavigate || !MayClose())
        return {};
    Ref<IKWO_YKYJ_TaxItem> next = OnNavigate(forward, isLast, isFirst);
    if (!next || static_cast<bool>(Query<IKWO_YKYJ_TaxItemHZXM>(next)) == EditsSummaryRows())
        return next;
    // Each kind of row has its own editor: the current row stays.
    (forward ? btnPrev : btnNext)->setEnabled(true);
    (forward ? btnNext : btnPrev)->setEnabled(false);
    const std::string kind = EditsSummaryRows() ? "不是汇总申报明细" : "是汇总申报明细";
    ShowInfo(std::string(forward ? "下一条" : "上一条") + "数据" + kind + "，不能在本页面编辑。");
    return {};
}

void TFrm_YJYKReportEdit::Navigate(bool forward) {
    bool isLast = false, isFirst = false;
    Ref<IKWO_YKYJ_TaxItem> next = StepTo(forward, isLast, isFirst);
    if (!next)
        return;
    const std::string previous = sdxm_;
    sdxm_ = next->GetSDXM();
    Ref<IKWO_YKYJ_TaxItem> fresh;
    if (!MakeRow(fresh)) {
        sdxm_ = previous;
        return;
    }
    fresh->AssignFrom(next.get());
    source_ = next;
    row_ = fresh;
    ShowRow();
    snapshot_ = Snapshot();
    btnPrev->setEnabled(!isFirst);
    btnNext->setEnabled(!isLast);
}

bool TFrm_YJYKReportEdit::Unchanged() const {
    return mode_ == EditMode::Browse || mode_ == EditMode::ReadOnly || Snapshot() == snapshot_;
}

int ShowYKYJReportEdit(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItem* row, EditMode mode,
                       std::function<void(int)> onSaved, NavigateRow onNavigate,
                       const std::string& functionCode) {
    if (!manager ||
        (mode != EditMode::Add && (!row || GetItemDicts()->GetSDXMName(row->GetSDXM()).empty()))) {
        ShowInfo(kItemBaseDataFaultText);
        return -1;
    }
    try {
        TFrm_YJYKReportEdit dialog(manager, row, mode, functionCode);
        dialog.OnSaved = std::move(onSaved);
        dialog.OnNavigate = std::move(onNavigate);
        dialog.exec();
        return dialog.Saved() ? 0 : -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowYKYJReportEdit]") + e.what());
        ShowInfo(kBaseDataFaultText);
        return -1;
    }
}

}  // namespace kwo::ykyjscreens
