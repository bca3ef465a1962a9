#include "classified/screens/FLSDKindEditors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "classified/screens/FLSDTaxListSource.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/ViewServices.h"

namespace kwo::flsdscreens {

namespace {

// The largest amount the fields hold.
const Amount kLimit = *Amount::Parse("9999999999999.9999");

// "3.00" as the grid shows a rate, "3%".
QString RateText(const std::string& stored) {
    const std::optional<Amount> rate = Amount::Parse(stored);
    return rate ? QString::number(rate->ToDouble()) + QStringLiteral("%") : QString::fromStdString(stored);
}

QStringList Lines(const std::string& list) {
    QStringList lines;
    for (const QString& line : QString::fromStdString(list).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << line.trimmed();
    return lines;
}

Amount AmountOf(const std::string& text) {
    const std::optional<Amount> value = Amount::Parse(text);
    return value ? *value : Amount();
}

}  // namespace

const FLSDEditRules& EditRulesOf(const FLSDScreenKind& kind) {
    // The help every kind but other income and the pension shows beside its tax figures.
    auto hints = [](std::initializer_list<const char*> before, std::initializer_list<const char*> after) {
        std::vector<const char*> all(before);
        for (const char* p : {"SRE", "MSSD", "JZLX", "YNSSDE", "SL", "YNSE", "JMSE", "YINGKJSE", "ZYKCJZE"})
            all.push_back(p);
        all.insert(all.end(), after);
        return all;
    };
    static const FLSDEditRules interest{
        .items = {"0701", "0702", "0703", "0704", "0705", "0706", "0707", "0708", "0799"},
        .exemptItems = {"0704", "0705", "0706"},
        .ratioItems = {"0701", "0702"},
        .ratioChoices = true,
        .virtualPayees = true,
        .hinted = hints({"SDXM", "Xnnsr", "JJBL"}, {})};
    // Incidental income is taxed at 20 %; the awards of international organisations, for bravery and for
    // reporting crimes are exempt as a whole.
    static const FLSDEditRules incidental{.items = {"1001", "1002", "1003", "1004", "1005", "1006", "1099"},
                                          .exemptItems = {"1002", "1003", "1004"},
                                          .summaryWay = true,
                                          .freshRowPerWay = true,
                                          .hinted = hints({"SDXM"}, {})};
    static const FLSDEditRules other{.summaryWay = true};
    static const FLSDEditRules leasing{.hinted = hints({}, {"JCFY", "YXKCSF", "KCJJCXMHJ"})};
    static const FLSDEditRules auction{
        .proofSwitch = true, .hinted = hints({"SFTGCCYZPZ"}, {"CCYZ", "YXKCSF", "SQKCXMHJ", "KCJJCXMHJ"})};
    static const FLSDEditRules pension{.quarterExempt = true};
    static const FLSDEditRules equity{.otherDetail = true, .hinted = hints({"SQKCXMHJ"}, {"YXKCSF", "CCYZ"})};
    static const FLSDEditRules transfer{.hinted = hints({"SQKCXMHJ"}, {"CCYZ", "YXKCSF"})};
    static const FLSDEditRules plain{};
    const std::string name = kind.name;
    for (const auto& [kindName, rules] :
         {std::pair{"LGH", &interest}, std::pair{"ORSD", &incidental}, std::pair{"QTSD", &other},
          std::pair{"CCZL", &leasing}, std::pair{"PMSD", &auction}, std::pair{"SYYL", &pension},
          std::pair{"GQZR", &equity}, std::pair{"CCZR", &transfer}})
        if (name == kindName)
            return *rules;
    return plain;
}

TfrmFLSDEdit::TfrmFLSDEdit(ui::ITaxListSource* source, QWidget* parent, const FLSDEditRules& rules)
    : ui::TfrmTaxEditBase(source, parent), rules_(rules) {
    setObjectName(QStringLiteral("TfrmFLSDEditBase"));
    dtpEdtZZRQ->SetDateFmt(QStringLiteral("yyyy.mm.dd"));
    dtpEdtZZRQ->setPlaceholderText({});
    if (rules_.otherDetail) {
        btnQTHJ = new QPushButton(QString::fromUtf8(kEnterDetailsCaption), Body());
        btnQTHJ->setObjectName(QStringLiteral("btnQTHJ"));
        btnQTHJ->setAutoDefault(false);
        if (auto* body = qobject_cast<QVBoxLayout*>(Body()->layout()))
            body->insertWidget(body->count() - 1, btnQTHJ, 0, Qt::AlignRight);
        connect(btnQTHJ, &QPushButton::clicked, this, &TfrmFLSDEdit::btnQTHJClick);
    }
    Ref<ISysConfig> config;
    try {
        config = GetSysConfig();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFLSDEditBase.DoAfterFormInit]") + e.what());
    }
    if (rules_.virtualPayees) {
        cbbEdtXnnsr = ui::SummaryTypeBox("cbbEdtXnnsr", Body());
        pnlXnnsr = AddPayeeLine("pnlXnnsr", kDeclarationTypeCaption, "lblXnnsr", {cbbEdtXnnsr});
        pnlXnnsr->setVisible(config && config->GetShowXnNsr());
        connect(cbbEdtXnnsr, &QComboBox::activated, this, &TfrmFLSDEdit::cbbEdtXnnsrSelect);
    }
    if (rules_.summaryWay) {
        rBtnMX = new QRadioButton(QStringLiteral("明细申报"), Body());
        rBtnMX->setObjectName(QStringLiteral("rBtnMX"));
        rBtnHZSB = new QRadioButton(QStringLiteral("汇总申报"), Body());
        rBtnHZSB->setObjectName(QStringLiteral("rBtnHZSB"));
        rBtnMX->setChecked(true);
        pnlHZSB = AddPayeeLine("pnlHZSB", "申报方式：", "lblSBFS", {rBtnMX, rBtnHZSB});
        pnlHZSB->setVisible(config && config->GetHZSB());
        connect(rBtnMX, &QRadioButton::clicked, this, &TfrmFLSDEdit::rBtnMXClick);
        connect(rBtnHZSB, &QRadioButton::clicked, this, &TfrmFLSDEdit::rBtnHZSBClick);
    }
}

void TfrmFLSDEdit::PayeeSelected() {
    // A real payee picked puts the virtual ones aside.
    if (!cbbEdtXnnsr)
        return;
    cbbEdtXnnsr->setCurrentIndex(0);
    cbbEdtXnnsr->setEnabled(true);
    deductions_ = true;
    ApplyDeductions();
}

void TfrmFLSDEdit::HeaderCleared() {
    deductions_ = true;
    if (cbbEdtXnnsr) {
        cbbEdtXnnsr->setCurrentIndex(0);
        cbbEdtXnnsr->setEnabled(true);
    }
    if (rBtnMX)
        rBtnMX->setChecked(true);
    ApplyDeductions();
}

std::string TfrmFLSDEdit::IncomeSectionCaption() const {
    return kIncomeExemptSectionCaption;
}

void TfrmFLSDEdit::Prepared() {
    for (const char* prop : {"MSSD", "JMSE", "SJJZE"})
        if (QLineEdit* field = Field(prop))
            layoutReadOnly_[prop] = field->isReadOnly();
    SetHints();
    if (rules_.virtualPayees) {
        if (QLineEdit* income = Field("SRE")) {
            connect(income, &QLineEdit::textEdited, this, &TfrmFLSDEdit::IncomeTyped);
        }
        // The pension's exempt quarter is the item's: what is typed there gives way to it.
        if (QLineEdit* exempt = Field("MSSD"))
            connect(exempt, &QLineEdit::editingFinished, this, [this, exempt] {
                if (Text("SDXM") == "0708" && Working())
                    exempt->setText(QString::fromStdString(Source()->CellText(Working(), "MSSD")));
            });
        if (Mode() != kAdd) {
            const int entry = cbbEdtXnnsr->findText(QString::fromStdString(Text("XM")));
            cbbEdtXnnsr->setCurrentIndex(entry > 0 ? entry : 0);
            cbbEdtXnnsr->setEnabled(false);
            deductions_ = cbbEdtXnnsr->currentIndex() == 0;
        }
    }
    if (rules_.summaryWay && Mode() != kAdd) {
        // The incidental income's summary row is told by its payee.
        if (rules_.freshRowPerWay && Text("NSRID") == GetZZLXCodeDict()->GetSummaryNsrID())
            rBtnHZSB->setChecked(true);
        rBtnMX->setEnabled(false);
        rBtnHZSB->setEnabled(false);
    }
    ApplyDeductions();
}

bool TfrmFLSDEdit::PayeeChosen() const {
    if (ReservedPayeeShown())
        return !Text("NSRID").empty();
    return ui::TfrmTaxEditBase::PayeeChosen();
}

void TfrmFLSDEdit::SetHints() {
    Ref<IFollowHelpCodeDict> help;
    try {
        help = GetFollowHelpCodeDict();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFLSDEditBase.SetLabelHint]") + e.what());
        return;
    }
    const std::string module = Source()->SDXM() + "FL";
    for (const char* prop : rules_.hinted) {
        QLabel* label = std::string(prop) == "Xnnsr" && pnlXnnsr
                            ? pnlXnnsr->findChild<QLabel*>(QStringLiteral("lblXnnsr"))
                            : CaptionLabel(prop);
        if (!label)
            continue;
        const std::string hint = help ? help->HintByPropName(prop, module) : std::string();
        if (hint.empty())
            continue;
        label->setToolTip(QString::fromStdString(hint));
        label->setCursor(Qt::PointingHandCursor);
    }
}

void TfrmFLSDEdit::NotesBeforeSave(const std::string& errorJson) {
    // A note (an allowed donation above the limit of a limited donation) is told, and the row saved.
    try {
        for (const auto& note : nlohmann::json::parse(errorJson))
            if (const std::string text = note.value("ErrorMsg", std::string()); !text.empty())
                ui::ShowInfoMessage(text);
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFLSDEditBase.VerfiyData]") + e.what());
    }
}

void TfrmFLSDEdit::ShowCheckErrors(const std::string&) {
    // The manager's record holds the check's message.
    ui::ShowErrorRecord("报表编辑", Source()->GetErrorInfo().get(), "关闭");
}

void TfrmFLSDEdit::IncomeTyped(const QString& text) {
    // The income stays as typed; the clerk is told it cannot be declared so.
    const std::optional<Amount> value = Amount::Parse(text.trimmed().toStdString());
    if (value && *value > kLimit)
        ui::ShowInfoMessage("超过最大值:" + QString::number(kLimit.ToDouble(), 'g', 15).toStdString());
}

bool TfrmFLSDEdit::BindReservedPayee(const std::string& nsrid, bool freshRow) {
    deductions_ = false;
    BindPayeeById(nsrid, freshRow);
    // Not a payee of this agent (a listed company's group for an agent not listed): the reason stays
    // shown and the real payees are offered again.
    const bool bound = Text("NSRID") == nsrid;
    deductions_ = !bound;
    ShowReservedPayee(bound);
    ApplyDeductions();
    return bound;
}

void TfrmFLSDEdit::ApplyDeductions() {
    // A summary row keeps its exempt income; a virtual payee has none of these.
    const bool summary = rBtnHZSB && rBtnHZSB->isChecked();
    for (const auto& [prop, layoutReadOnly] : layoutReadOnly_) {
        QLineEdit* field = Field(prop);
        if (!field)
            continue;
        SetFieldReadOnly(*field, layoutReadOnly || (!deductions_ && !(summary && prop == "MSSD")));
    }
    // The allowed donation keeps the donation method's rule and the method its box.
    if (deductions_) {
        ApplyDonationRule();
    } else if (QLineEdit* allowed = Field("ZYKCJZE")) {
        SetFieldReadOnly(*allowed, true);
    }
    if (QComboBox* method = ChoiceField("JZLX"))
        method->setEnabled(deductions_ && Mode() != kBrowse && method->count() > 0);
}

void TfrmFLSDEdit::cbbEdtXnnsrSelect(int index) {
    TraceScope scope("TfrmLGHEdit.cbbEdtXnnsrSelect");
    if (Mode() != kAdd)
        return;
    const std::string nsrid = ui::SummaryTypePayeeId(index);
    if (!nsrid.empty()) {
        if (!BindReservedPayee(nsrid, true))
            cbbEdtXnnsr->setCurrentIndex(0);
        return;
    }
    deductions_ = true;
    BindPayeeById({});
    ShowReservedPayee(false);
    ApplyDeductions();
}

void TfrmFLSDEdit::rBtnHZSBClick() {
    TraceScope scope("TfrmORSDEdit.rBtnHZSBClick");
    if (Mode() != kAdd)
        return;
    if (!BindReservedPayee(GetZZLXCodeDict()->GetSummaryNsrID(), rules_.freshRowPerWay))
        rBtnMX->setChecked(true);
}

void TfrmFLSDEdit::rBtnMXClick() {
    TraceScope scope("TfrmORSDEdit.rBtnMXClick");
    if (Mode() != kAdd)
        return;
    deductions_ = true;
    // Other income keeps the row and its amounts: it needs a payee picked again before it is saved.
    if (rules_.freshRowPerWay)
        BindPayeeById({});
    ShowReservedPayee(false);
    ApplyDeductions();
}

std::string TfrmFLSDEdit::Text(const std::string& prop) const {
    return Working() ? Working()->GetPropTextByName(prop) : std::string();
}

bool TfrmFLSDEdit::AgentListed() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent && agent->GetSFSS();
}

bool TfrmFLSDEdit::Is(const std::vector<const char*>& codes, const std::string& code) const {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

bool TfrmFLSDEdit::HasChoices(const std::string& propName) const {
    if (propName == "SDXM")
        return !rules_.items.empty();
    if (propName == "JJBL" || propName == "CGYFS")
        return rules_.ratioChoices;
    if (propName == "SFTGCCYZPZ")
        return rules_.proofSwitch;
    // Every kind's rate is chosen from its rates, as the grid shows them.
    return propName == "SL";
}

int TfrmFLSDEdit::TypedLength(const std::string& propName) const {
    // The interest's income takes more, so that an income above the largest amount can be told.
    if (propName == "SRE" && rules_.virtualPayees)
        return 16;
    return propName == "SJJZE" ? 11 : 12;
}

QStringList TfrmFLSDEdit::Choices(const std::string& propName, int& defaultIndex) {
    defaultIndex = 0;
    QStringList choices;
    Ref<IKWO_FLSD_TaxItem> row = Query<IKWO_FLSD_TaxItem>(Working());
    if (!row)
        return choices;
    try {
        if (propName == "SDXM") {
            Ref<ISDXMCodeDict> names = GetSDXMCodeDict();
            for (const char* code : rules_.items)
                choices << QString::fromStdString(names->GetNameByCode(code));
        } else if (propName == "JJBL") {
            std::string list;
            if (Ref<IKWO_FLSD_TaxItemLGH> interest = Query<IKWO_FLSD_TaxItemLGH>(row);
                interest && interest->GetJJBLList(list, defaultIndex) == 0)
                for (const QString& line : Lines(list))
                    choices << RateText(line.toStdString());
        } else if (propName == "CGYFS") {
            std::string list;
            if (Ref<IKWO_FLSD_TaxItemLGH> interest = Query<IKWO_FLSD_TaxItemLGH>(row);
                interest && interest->GetCGYFSList(list, defaultIndex) == 0)
                choices = Lines(list);
        } else if (propName == "SFTGCCYZPZ") {
            choices << QStringLiteral("是") << QStringLiteral("否");
            defaultIndex = 1;
        } else if (propName == "SL") {
            std::string list;
            if (row->GetSLList(list, defaultIndex) == 0) {
                const QStringList rates = Lines(list);
                const bool proof = Text("SFTGCCYZPZ") == "1";
                // The auction: with a proof only the last rate, without it all but the last.
                for (int i = 0; i < rates.size(); ++i)
                    if (!rules_.proofSwitch || (i == rates.size() - 1) == proof)
                        choices << RateText(rates[i].toStdString());
                defaultIndex = 0;
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmFLSDEditBase.WriteDataToKWOComboBox]") + e.what());
    }
    return choices;
}

bool TfrmFLSDEdit::IsComputed(const std::string& propName) const {
    // A kind of one income item keeps it; the equity-transfer kind's other deductions come from their
    // detail.
    return (propName == "SDXM" && rules_.items.empty()) ||
           (rules_.otherDetail && (propName == "QTHJ" || propName == "TZDK" || propName == "QT"));
}

void TfrmFLSDEdit::UserChanged(const std::string& propName) {
    const std::string sdxm = Text("SDXM");
    if ((propName == "SDXM" || propName == "SRE") && Is(rules_.exemptItems, sdxm)) {
        Source()->SetCellText(Working(), "MSSD", Text("SRE"));
        exemptFilled_ = true;
    } else if (propName == "SDXM" && exemptFilled_) {
        // An item that is not exempt takes back the exemption the exempt one filled.
        if (Text("MSSD") == Text("SRE"))
            Source()->SetCellText(Working(), "MSSD", "0");
        exemptFilled_ = false;
    } else if (propName == "MSSD") {
        exemptFilled_ = false;
    }
    if (rules_.quarterExempt && propName == "SRE")
        Source()->SetCellText(
            Working(), "MSSD",
            (AmountOf(Text("SRE")) * GetZHCSCodeDict()->GetZHCSBySDYF("SYYLLQMSBL", Text("SDYF")))
                .Round(2)
                .Format(2));
    if (rules_.proofSwitch && propName == "SFTGCCYZPZ" && Text("SFTGCCYZPZ") != "1") {
        Source()->SetCellText(Working(), "CCYZ", "0");
        Source()->SetCellText(Working(), "YXKCSF", "0");
    }
}

void TfrmFLSDEdit::AfterCalc() {
    const bool browsing = Mode() == kBrowse;
    // The pension may not be declared under a virtual payee.
    if (cbbEdtXnnsr && Mode() == kAdd)
        cbbEdtXnnsr->setEnabled(Text("SDXM") != "0708");
    ApplyDeductions();
    if (rules_.ratioChoices)
        if (QComboBox* ratio = ChoiceField("JJBL"))
            ratio->setEnabled(!browsing && ratio->count() > 0 && Is(rules_.ratioItems, Text("SDXM")));
    // The months of holding count for a listed company's dividends only: for any other agent the box is
    // not offered, and shows what the row holds (none) rather than a choice the calculation drops.
    if (rules_.ratioChoices)
        if (QComboBox* months = ChoiceField("CGYFS"); months && !AgentListed()) {
            months->setEnabled(false);
            months->setCurrentIndex(months->count() > 0 ? 0 : -1);
        }
    if (Mode() != kAdd)
        if (QComboBox* item = ChoiceField("SDXM"))
            item->setEnabled(false);
    if (rules_.proofSwitch) {
        const std::string proof = Text("SFTGCCYZPZ");
        for (const char* prop : {"CCYZ", "YXKCSF", "QT"})
            if (QLineEdit* field = Field(prop))
                SetFieldReadOnly(*field, browsing || proof != "1");
        // The rates follow the switch.
        if (proof != proofShown_) {
            proofShown_ = proof;
            FillChoices();
            RefreshFields("SFTGCCYZPZ");
        }
    }
}

void TfrmFLSDEdit::btnQTHJClick() {
    if (!Working() || Text("ZZLX").empty()) {
        ui::ShowInfoMessage(kPayeeIncompleteDetailText);
        edtGH->setFocus();
        return;
    }
    if (ui::ShowQTDetail(Working(), Mode() != kBrowse, kQTDetailTexts, this)) {
        Source()->CalcTax(Working());
        RefreshFields("");
    }
}

ui::TaxEditorFactory EditorFactoryOf(const FLSDScreenKind& kind) {
    const FLSDEditRules* rules = &EditRulesOf(kind);
    return [rules](ui::ITaxListSource* source, QWidget* parent) -> std::unique_ptr<ui::TfrmTaxEditBase> {
        return std::make_unique<TfrmFLSDEdit>(source, parent, *rules);
    };
}

}  // namespace kwo::flsdscreens
