#include "withholding/screens/YKYJCalcItemMX.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "declaring/rows/FigureCaptions.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/results/QueryManagerIntf.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/WithholdingScreenTexts.h"

namespace kwo::ykyjscreens {

namespace {

using S = DetailSource;

QString Money(const std::string& text) {
    const std::optional<Amount> amount = Amount::Parse(text);
    return QString::fromStdString((amount ? *amount : Amount()).Format(2));
}

const DetailGrid kWageIncome{"VSTMSSR",
                             {{"本期收入", "SRE"},
                              {"上期累计收入", "LJSRE"},
                              {kExemptThisPeriodCaption, "MSSD"},
                              {"上期累计免税收入", "LSMSSR"}},
                             true};
const DetailGrid kWageSpecial{"VSTZXKC",
                              {{kPensionFeeName, "JBYLAOBXF"},
                               {kMedicalFeeName, "JBYLBXF"},
                               {kUnemploymentFeeName, "SYBXF"},
                               {kHousingFundName, "ZFGJJ"},
                               {"本期合计", "BQZXKCHJ"}},
                              true};
const DetailGrid kWageAdditional{"VSTZXFJKC",
                                 {{"子女教育", "ZNJYZCLJ"},
                                  {kHousingLoanName, "ZFDKLXZCLJ"},
                                  {"住房租金", "ZFZJZCLJ"},
                                  {"赡养老人", "SYLRZCLJ"},
                                  {"继续教育", "JXJYZCLJ"}},
                                 true};
const DetailGrid kWageOther{"VSTQTKC",
                            {{"年金", "NJ"},
                             {"商业健康险", "SYJKBX"},
                             {"税延养老险", "SYYLBX"},
                             {"其他", "QT"},
                             {kAllowedDonationFigure, "ZYKCDJZE"}},
                            true};

// The income of the kinds that deduct costs, and the other deductions of those with insurance.
const DetailSection kIncomeWithCost{
    kIncomeExemptSectionCaption,
    {{"当期收入：", S::Row, "SRE"}, {"费用：", S::Row, "FY"}, {"免税收入：", S::Row, "MSSR"}},
    {}};
const DetailSection kInsuranceOther{"其他扣除等信息",
                                    {{kHealthInsuranceLabel, S::Detail, "SYJKBX"},
                                     {kDeferredPensionLabel, S::Detail, "SYYLBX"},
                                     {"其他：", S::Detail, "QT"},
                                     {"减除费用：", S::Row, "JCFY"},
                                     {"小计：", S::Row, "QTKC"},
                                     {kAllowedDonationLabel, S::Detail, "ZYKCDJZE"}},
                                    {}};

const std::vector<DetailKind>& Kinds() {
    static const std::vector<DetailKind> kinds = {
        {"ShowYKYJCalcItemMX",
         "工资薪金明细查看",
         true,
         true,
         {{kIncomeExemptSectionCaption, {}, {kWageIncome}},
          {"专项扣除", {{kAccumulatedSpecialLabel, S::Row, "ZXKC"}}, {kWageSpecial}},
          {kAdditionalSectionCaption, {{"累计专项附加扣除合计：", S::Row, "ZXFJKC"}}, {kWageAdditional}},
          {"其他扣除等信息",
           {{kAccumulatedOtherLabel, S::Row, "QTKC"},
            {kAccumulatedDeductionLabel, S::Row, "JCFY"},
            {kAccumulatedDonationLabel, S::Row, "ZYKCDJZE"}},
           {kWageOther}}}},
        {"ShowYKYJCalcItemMX_TQTX",
         "提前退休一次性补贴所得明细查看",
         true,
         false,
         {{kIncomeExemptSectionCaption,
           {{kRetirementSubsidyLabel, S::Row, "SRE"}, {"免税收入：", S::Row, "MSSR"}},
           {}},
          {"其他扣除等信息",
           {{kYearsSharedLabel, S::Years, ""},
            {kYearlyDeductionLabel, S::YearlyDeduction, ""},
            {"其他：", S::Detail, "QT"},
            {"减除费用：", S::Row, "JCFY"},
            {"小计：", S::Row, "QTKC"},
            {kAllowedDonationLabel, S::Detail, "ZYKCDJZE"},
            {"年均应纳税所得额：", S::PerYear, ""}},
           {}}}},
        {"ShowYKYJCalcItemMX_LWBC", "劳务报酬所得明细查看", true, false, {kIncomeWithCost, kInsuranceOther}},
        {"ShowYKYJCalcItemMX_QT",
         "稿酬所得明细查看",
         true,
         false,
         {kIncomeWithCost,
          {"其他扣除",
           {{"减除费用：", S::Row, "JCFY"},
            {"其他：", S::Detail, "QT"},
            {kAllowedDonationLabel, S::Detail, "ZYKCDJZE"}},
           {}}}},
        {"ShowYKYJCalcItemMX_QNJ",
         "全年一次性奖金收入明细查看",
         true,
         false,
         {{kIncomeExemptSectionCaption,
           {{"全年一次奖金收入：", S::Row, "SRE"},
            {"免税收入：", S::Row, "MSSR"},
            {"当月工资薪金所得低于减除费用差额", S::Detail, "YGZXJSDYJCFYECE", true}},
           {}},
          {"其他扣除",
           {{"其他：", S::Detail, "QT"},
            {"小计：", S::Row, "QTKC"},
            {kAllowedDonationLabel, S::Row, "ZYKCDJZE"},
            {"企业(职业)年金：", S::Detail, "NJ", true},
            {kHealthInsuranceLabel, S::Detail, "SYJKBX", true},
            {kDeferredPensionLabel, S::Detail, "SYYLBX", true}},
           {}}}},
        {"ShowYKYJCalcItemMX_NJLQ",
         "年金领取所得明细查看",
         true,
         false,
         {{kIncomeExemptSectionCaption, {{"当期收入：", S::Row, "SRE"}, {"免税收入：", S::Row, "MSSR"}}, {}},
          kInsuranceOther}},
        {"ShowYKYJCalcItemMX_JCHT",
         "解除劳动合同一次性补偿金明细查看",
         true,
         false,
         {{"收入及免税收入", {{kSeveranceIncomeLabel, S::Row, "SRE"}, {"免税收入：", S::Row, "MSSR"}}, {}},
          {"其他扣除等信息",
           {{"其他：", S::Detail, "QT"},
            {"小计：", S::Row, "QTKC"},
            {kAllowedDonationLabel, S::Detail, "ZYKCDJZE"}},
           {}}}},
        {"ShowYKYJCalcItemMX_GQJL",
         "个人股权激励收入明细查看",
         false,
         false,
         {{"收入及免税收入",
           {{kEquityIncomeLabel, S::Row, "SRE"},
            {kYearEquityIncomeLabel, S::Row, "LJSRE"},
            {kYearExemptLabel, S::Row, "MSSR"}},
           {}},
          {"其他扣除等信息",
           {{kYearOtherLabel, S::Row, "KCXMHJ"}, {kYearDonationLabel, S::Row, "ZYKCDJZE"}},
           {}}}},
        {"ShowYKYJCalcItemMX_LWBCAccumulate",
         "劳务报酬所得(保险营销员、证券经纪人)明细查看",
         false,
         true,
         {{kIncomeExemptSectionCaption,
           {},
           {{"VSTMSSR",
             {{"本期收入", "bqsre"},
              {"本期费用", "bqfy"},
              {kExemptThisPeriodCaption, "bqmssr"},
              {"上期累计收入", "wyljsre"},
              {"上期累计费用", "wyljfy"},
              {"上期累计免税收入", "wyljmssr"}}}}},
          {"本期其他扣除信息",
           {},
           {{"VSTQTKC",
             {{kHealthInsuranceName, "syjkbx"},
              {kDeferredPensionName, "syylbx"},
              {"展业成本", "zycb"},
              {kAllowedTaxesCaption, "yxkcdsf"},
              {"其他", "qt"}}}}},
          {"扣除信息",
           {},
           {{"VSTOther",
             {{"", "xm"},
              {"减除费用", "jcfy"},
              {"其他扣除", "qtkc"},
              {kAllowedDonationFigure, "zykcdjze"},
              {"减免税额", "jmse"}}}}}}},
    };
    return kinds;
}

}  // namespace

const DetailKind* DetailKindOf(const std::string& code, bool generalLabour) {
    static const std::map<std::string, size_t> byCode = {{"0100", 0}, {"0111", 1}, {"0501", 3}, {"0601", 3},
                                                         {"0103", 4}, {"0110", 5}, {"0108", 6}, {"0109", 7}};
    if (code == "0401")
        return &Kinds()[generalLabour ? 2 : 8];
    auto it = byCode.find(code);
    return it == byCode.end() ? nullptr : &Kinds()[it->second];
}

Tfrm_CalcItemMX::Tfrm_CalcItemMX(const DetailKind& kind, IYKYJCalcItem* row, QWidget* parent)
    : ui::Tfrm_CustomedDlg(parent), kind_(kind), row_(row) {
    setObjectName(QStringLiteral("Tfrm_CalcItemMX"));
    QString title = QString::fromUtf8(kind.title);
    // Royalties share the dialog of author's remuneration under a title of their own.
    if (row && row->GetSDXM().starts_with("06") && std::string(kind.routine) == "ShowYKYJCalcItemMX_QT")
        title = QStringLiteral("特许权使用费明细查看");
    setWindowTitle(title);
    SetTitle(title);
    auto* outer = new QVBoxLayout(Body());
    outer->setContentsMargins(12, 8, 12, 8);
    scroll_ = new QScrollArea(Body());
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);
    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    scroll_->setWidget(content);

    auto addSection = [&](const QString& caption, const std::vector<std::pair<QString, bool>>& labels,
                          const std::vector<DetailGrid>& grids) {
        auto* box = new QGroupBox(caption, content);
        auto* boxLayout = new QVBoxLayout(box);
        for (const DetailGrid& g : grids) {
            auto* table = new QTableWidget(box);
            QStringList headers;
            if (g.itemColumn)
                headers << QString::fromUtf8(kItemNameColumn);
            for (const auto& [caption2, member] : g.columns)
                headers << QString::fromUtf8(caption2);
            table->setColumnCount(static_cast<int>(headers.size()));
            table->setHorizontalHeaderLabels(headers);
            table->verticalHeader()->hide();
            table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            table->horizontalHeader()->setStyleSheet(
                QStringLiteral("QHeaderView::section { background: #F4F6F9; }"));
            boxLayout->addWidget(table);
            grids_[QString::fromUtf8(g.name)] = table;
        }
        auto* form = new QFormLayout;
        form->setHorizontalSpacing(16);
        for (const auto& [label, hidden] : labels) {
            auto* edit = new QLineEdit(box);
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight);
            form->addRow(label, edit);
            if (hidden)
                form->setRowVisible(edit, false);
            QString key = label;
            key.remove(QStringLiteral("："));
            fields_[key] = edit;
        }
        boxLayout->addLayout(form);
        sections->addWidget(box);
    };
    addSection(QStringLiteral("基本信息"),
               {{QStringLiteral("姓名："), false},
                {QStringLiteral("证照类型："), false},
                {QStringLiteral("证照号码："), false}},
               {});
    for (const DetailSection& section : kind.sections) {
        std::vector<std::pair<QString, bool>> labels;
        for (const DetailField& f : section.fields)
            labels.emplace_back(QString::fromUtf8(f.label), f.hidden);
        addSection(QString::fromUtf8(section.title), labels, section.grids);
    }
    const char* prefix = kind.cumulative ? "累计" : "";
    std::vector<std::pair<QString, bool>> tax;
    for (const char* label :
         {ui::kTaxableIncomeCaption, kRateLabel, kQuickDeductionLabel, "应纳税额：", "减免税额：",
          ui::kTaxToWithholdCaption, kTaxWithheldLabel, kTaxStillDueLabel}) {
        const bool counted = std::string(label) != kRateLabel && std::string(label) != kQuickDeductionLabel &&
                             std::string(label) != kTaxWithheldLabel &&
                             std::string(label) != kTaxStillDueLabel;
        tax.emplace_back(QString::fromUtf8(counted ? prefix : "") + QString::fromUtf8(label), false);
    }
    addSection(QStringLiteral("税款计算"), tax, {});
    // Names and numbers read from the left; the amounts stay right-aligned.
    for (const char* key : {"姓名", "证照类型", "证照号码"})
        fields_[QString::fromUtf8(key)]->setAlignment(Qt::AlignLeft);
    sections->addStretch();
    btnClose = AddBarButtons(*this, {"关闭"})[0];
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    SetClientSize(860, 620);
}

QString Tfrm_CalcItemMX::RowText(const char* prop) const {
    return row_ ? Money(row_->GetPropTextByName(prop)) : QStringLiteral("0.00");
}

Amount Tfrm_CalcItemMX::YearlyDeduction() const {
    try {
        return GetZHCSCodeDict()->GetYZSFYKCSBySDYF(row_ ? row_->GetPropTextByName("SDYF") : std::string()) *
               12;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_CalcItemMX.YearlyDeduction]") + e.what());
        return Amount();
    }
}

QString Tfrm_CalcItemMX::Value(const DetailField& field) const {
    const Amount yearly = YearlyDeduction();
    const int years =
        row_ && yearly > Amount() ? static_cast<int>(row_->GetJCFY().ToDouble() / yearly.ToDouble()) : 0;
    switch (field.source) {
        case DetailSource::Row:
            return RowText(field.name);
        case DetailSource::Detail: {
            auto it = detail_.find(field.name);
            return Money(it == detail_.end() ? std::string() : it->second);
        }
        case DetailSource::Years:
            return QString::number(years);
        case DetailSource::PerYear:
            return years >= 1 && row_
                       ? QString::fromStdString(
                             Amount::FromDouble(row_->GetYNSSDE().ToDouble() / years).Format(2))
                       : QStringLiteral("0.00");
        case DetailSource::YearlyDeduction:
            return QString::fromStdString(yearly.Format(2));
    }
    return {};
}

bool Tfrm_CalcItemMX::DoLoadData() {
    try {
        if (!row_)
            return false;
        if (!kind_.detailQuery)
            return LoadLabourRecord();
        Ref<IKWO_YKYJ_CategoryManager> category = Category();
        Ref<IKWO_YKYJ_QueryManager> query = category ? category->GetQueryManager() : nullptr;
        if (!query)
            return false;
        std::string json;
        if (query->QueryCalcItemMX(row_.get(), json) != 0) {
            ShowInfo(query->GetLastError()->GetErrorMsg());
            return false;
        }
        const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
        if (!list.is_array())
            return false;
        std::vector<std::map<std::string, QString>> rows;
        for (const auto& element : list) {
            if (!element.is_object())
                continue;
            std::map<std::string, QString> row;
            for (auto it = element.begin(); it != element.end(); ++it) {
                const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
                detail_[it.key()] = text;  // the last element's values stand
                row[it.key()] = Money(text);
            }
            rows.push_back(row);
        }
        for (const DetailSection& section : kind_.sections)
            for (const DetailGrid& g : section.grids)
                gridRows_[g.name] = rows;
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_CalcItemMX.DoLoadData]") + e.what());
        return false;
    }
}

bool Tfrm_CalcItemMX::LoadLabourRecord() {
    if (std::string(kind_.routine) != "ShowYKYJCalcItemMX_LWBCAccumulate")
        return true;
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IKWO_YKYJ_TaxItemManager> labour = category ? category->GetTaxItemManagerLWBC() : nullptr;
    Ref<IDBQuery> query = GetDBQuery();
    if (!labour || !query)
        return false;
    query->Close();
    query->SetSQL(
        "SELECT SRE, MSSD, FY, NJ, SYJKBX, SYYLBX, ZYCB, YXKCDSF, QT, BQQTKCHJ, JCFY, ZYKCDJZE, JMSE FROM " +
        labour->GetTableName() +
        " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM = :SDXM AND NSRID = :NSRID");
    query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(row_->GetKJYWRID());
    query->GetParams()->ParamByName("SDYF")->SetAsString(row_->GetSDYF());
    query->GetParams()->ParamByName("SDXM")->SetAsString(row_->GetSDZM());
    query->GetParams()->ParamByName("NSRID")->SetAsString(row_->GetNSRID());
    if (!query->Open()) {
        ShowInfo("查询数据失败，请联系服务提供商。");
        TraceError("Tfrm_CalcItem_AccumulateLWBC.DoLoadData 执行SQL【" + query->GetSQL() + "】异常，原因：" +
                   query->GetLastErrorText() + "。");
        return false;
    }
    if (query->GetRecordCount() != 1) {
        query->Close();
        return true;
    }
    Ref<IDBFields> f = query->GetFields();
    auto at = [&](int i) { return f->GetField(i)->AsCurrency(); };
    auto text = [](Amount a) { return QString::fromStdString(a.Format(2)); };
    gridRows_["VSTMSSR"] = {{{"bqsre", text(at(0))},
                             {"bqmssr", text(at(1))},
                             {"bqfy", text(at(2))},
                             {"wyljsre", text(row_->GetSRE() - at(0))},
                             {"wyljfy", text(row_->GetFY() - at(2))},
                             {"wyljmssr", text(row_->GetMSSR() - at(1))}}};
    gridRows_["VSTQTKC"] = {{{"nj", text(at(3))},
                             {"syjkbx", text(at(4))},
                             {"syylbx", text(at(5))},
                             {"zycb", text(at(6))},
                             {"yxkcdsf", text(at(7))},
                             {"qt", text(at(8))}}};
    gridRows_["VSTOther"] = {{{"xm", QStringLiteral("本期")},
                              {"jcfy", text(std::min(row_->GetJCFY(), at(10)))},
                              {"qtkc", text(at(9))},
                              {"zykcdjze", text(at(11))},
                              {"jmse", text(at(12))}},
                             {{"xm", QStringLiteral("累计")},
                              {"jcfy", text(row_->GetJCFY())},
                              {"qtkc", text(row_->GetQTKC())},
                              {"zykcdjze", text(row_->GetZYKCDJZE())},
                              {"jmse", text(row_->GetJMSE())}}};
    query->Close();
    return true;
}

void Tfrm_CalcItemMX::FillGrids() {
    QString caption;
    if (Ref<IKWO_YKYJ_CategoryManager> category = Category())
        if (Ref<IKWO_YKYJ_TaxItemManager> wages = category->GetTaxItemManagerGZXJ())
            caption = QString::fromStdString(wages->GetCaption());
    for (const DetailSection& section : kind_.sections)
        for (const DetailGrid& g : section.grids) {
            QTableWidget* table = grids_[QString::fromUtf8(g.name)];
            const auto& rows = gridRows_[g.name];
            table->setRowCount(static_cast<int>(rows.size()));
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                int c = 0;
                if (g.itemColumn)
                    table->setItem(r, c++, new QTableWidgetItem(caption));
                for (const auto& [header, member] : g.columns) {
                    auto it = rows[static_cast<size_t>(r)].find(member);
                    auto* cell = new QTableWidgetItem(it == rows[static_cast<size_t>(r)].end() ? QString()
                                                                                               : it->second);
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    table->setItem(r, c++, cell);
                }
            }
            table->setFixedHeight(table->horizontalHeader()->height() + 30 * std::max(1, table->rowCount()) +
                                  4);
        }
}

void Tfrm_CalcItemMX::InitUIData() {
    try {
        Ref<INsrItem> payee = row_ ? row_->GetNsrItem() : nullptr;
        const bool cumulativeLabour = std::string(kind_.routine) == "ShowYKYJCalcItemMX_LWBCAccumulate";
        if (!payee && row_ && !cumulativeLabour)
            if (ITaxNsrManager* payees = ui::GetTaxNsrManager())
                payee = payees->FindNsrItemByNSRID(row_->GetNSRID());
        if (payee) {
            fields_[QStringLiteral("姓名")]->setText(QString::fromStdString(payee->GetXM()));
            fields_[QStringLiteral("证照类型")]->setText(
                QString::fromStdString(GetZZLXCodeDict()->GetNameByCode(payee->GetZZLX())));
            fields_[QStringLiteral("证照号码")]->setText(QString::fromStdString(payee->GetZZHM()));
        }
        for (const DetailSection& section : kind_.sections)
            for (const DetailField& f : section.fields) {
                QString key = QString::fromUtf8(f.label);
                key.remove(QStringLiteral("："));
                fields_[key]->setText(Value(f));
            }
        const QString prefix = kind_.cumulative ? QStringLiteral("累计") : QString();
        const std::pair<QString, const char*> tax[] = {
            {prefix + QString::fromUtf8(kTaxableIncomeFigure), "YNSSDE"},
            {QString::fromUtf8(kQuickDeductionCaption), "SSKCS"},
            {prefix + QStringLiteral("应纳税额"), "YNSE"},
            {prefix + QStringLiteral("减免税额"), "JMSE"},
            {prefix + QString::fromUtf8(kTaxToWithholdFigure), "YINGKJSE"},
            {QString::fromUtf8(kTaxWithheldFigure), "YKJSE"},
            {QString::fromUtf8(kTaxStillDueFigure), "YBTSE"}};
        for (const auto& [label, prop] : tax)
            fields_[label]->setText(RowText(prop));
        fields_[QString::fromUtf8(kRateCaption)]->setText(
            QString::fromStdString((row_ ? row_->GetSL() : Amount()).Format(0)) + QStringLiteral("%"));
        FillGrids();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_CalcItemMX.InitUIData]") + e.what());
    }
}

QString Tfrm_CalcItemMX::FieldText(const QString& label) const {
    auto it = fields_.find(label);
    return it == fields_.end() ? QString() : it->second->text();
}

QTableWidget* Tfrm_CalcItemMX::Grid(const QString& name) const {
    auto it = grids_.find(name);
    return it == grids_.end() ? nullptr : it->second;
}

int ShowYKYJCalcItemMX(const DetailKind& kind, IYKYJCalcItem* row) {
    try {
        Tfrm_CalcItemMX dialog(kind, row);
        if (std::string(kind.routine) != "ShowYKYJCalcItemMX_GQJL")
            dialog.DoLoadData();
        dialog.InitUIData();
        dialog.exec();
        return 0;
    } catch (const std::exception& e) {
        TraceError("[" + std::string(kind.routine) + "]" + e.what());
        return -1;
    }
}

}  // namespace kwo::ykyjscreens
