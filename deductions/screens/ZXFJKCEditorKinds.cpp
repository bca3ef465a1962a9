// The kinds the record editor edits in grids: their columns, head blocks and the rules that follow a
// committed cell.

#include <algorithm>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/screens/ZXFJKCRecordEditor.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "payees/manager/IdCardNumber.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::ui {

namespace {

using S = ZXFJKCShow;
constexpr const char* kPrompt = "－请选择－";

template <class D, Ref<D> (*Get)()>
Ref<IBaseCodeDict> Dict() {
    return Ref<IBaseCodeDict>(Get().get());
}

// The prompt (the empty code) and a dictionary's entries.
ZXFJKCChoices WithPrompt(IBaseCodeDict& dict, std::initializer_list<const char*> skip = {}) {
    ZXFJKCChoices choices{{kPrompt, ""}};
    for (int i = 0; i < dict.GetCount(); ++i) {
        const std::string code = dict.GetCodeAt(i);
        if (std::find_if(skip.begin(), skip.end(), [&](const char* s) { return code == s; }) == skip.end())
            choices.push_back({dict.GetNameAt(i), code});
    }
    return choices;
}

ZXFJKCChoices ByCodes(IBaseCodeDict& dict, std::initializer_list<const char*> codes) {
    ZXFJKCChoices choices{{kPrompt, ""}};
    for (const char* code : codes)
        choices.push_back({dict.GetNameByCode(code), code});
    return choices;
}

ZXFJKCChoices DocumentKinds(IKWO_ZXFJKC_SBMXB&) {
    return WithPrompt(*GetZZLXCodeDict());
}

// A child's document kinds: no foreign work permits.
ZXFJKCChoices ChildDocumentKinds(IKWO_ZXFJKC_SBMXB&) {
    Ref<IZZLXCodeDict> dict = GetZZLXCodeDict();
    const std::string a = dict->GetWorkPermitACode(), b = dict->GetWorkPermitBCode(),
                      c = dict->GetWorkPermitCCode();
    return WithPrompt(*dict, {a.c_str(), b.c_str(), c.c_str()});
}

DateTime Date(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

DateTime DateOf(IBusinessObject& row, const char* prop) {
    return DateTime::Parse(row.GetPropTextByName(prop)).value_or(DateTime::NoDate());
}

void SetDate(IBusinessObject& row, const char* prop, DateTime d) {
    row.SetPropTextByName(prop, d.DateText());
}

// The birth date of a resident identity card number into `prop`; false for another document.
bool BirthFromIdCard(IBusinessObject& row, const char* zzlx, const char* zzhm, const char* prop) {
    if (row.GetPropTextByName(zzlx) != "201")
        return false;
    std::optional<IdCardInfo> card = ReadIdCardNumber(row.GetPropTextByName(zzhm));
    if (!card)
        return false;
    if (prop)
        SetDate(row, prop, card->birthDate);
    return true;
}

int YearOf(const std::string& year) {
    return std::atoi(year.c_str());
}

// Serious illness: the payee himself fills the patient's data.
ZXFJKCChoices IllnessRelations(IKWO_ZXFJKC_SBMXB&) {
    return ByCodes(*GetRelationShipCodeDict(), {"0", "1", "2", "3"});
}

void IllnessAfterCheck(const ZXFJKCCellChange& c) {
    if (c.prop != "GX" || c.row.GetPropTextByName("GX") != "0")
        return;
    Ref<INsrItem> payee = c.head.GetNsr();
    if (!payee)
        return;
    c.row.SetPropTextByName("XM", payee->GetXM());
    c.row.SetPropTextByName("ZZLX", payee->GetZZLX());
    c.row.SetPropTextByName("ZZHM", payee->GetZZHM());
    c.row.SetPropTextByName("GJDQ", payee->GetGJ());
}

// Children's education.
ZXFJKCChoices ChildRelations(IKWO_ZXFJKC_SBMXB&) {
    return ByCodes(*GetRelationShipCodeDict(), {"2", "3"});
}

ZXFJKCChoices EduPhases(IKWO_ZXFJKC_SBMXB&) {
    return WithPrompt(*GetEduPhaseCodeDict());
}

ZXFJKCChoices Shares(IKWO_ZXFJKC_SBMXB&) {
    return {{"50", "50"}, {"100", "100"}};
}

void ChildBeforeCheck(const ZXFJKCCellChange& c) {
    if (c.prop == "ZNZZLX" || c.prop == "ZNZZHM")
        if (auto row = Query<IKWO_ZXFJKC_ZNJYMXB>(&c.row))
            row->RefreshCSNY();
}

void ChildAfterCheck(const ZXFJKCCellChange& c) {
    auto row = Query<IKWO_ZXFJKC_ZNJYMXB>(&c.row);
    if (!row)
        return;
    if ((c.prop == "ZNCSNY" || c.prop == "SJYJD") && c.before.GetPropTextByName("SJYJD") == "10" &&
        row->GetSJYJD() != "10")
        row->SetSJYRQQ(DateTime::NoDate());
    if (c.prop == "SJYRQQ") {
        const DateTime start = std::max(Date(2019, 1, 1), row->GetSJYRQQ());
        row->SetKCYXQQ(Date(start.Year(), start.Month(), 1));
    }
    if (IKWO_ZXFJKC_ZNJYManager* manager = GetKWO_ZXFJKC_ZNJYManager())
        manager->CalcMXItemKCYXQQZ(c.year, row.get());
}

void ChildDefaults(IKWO_ZXFJKC_SBMXB& r, const std::string&) {
    for (const char* prop : {"SJYRQQ", "SJYRQZ", "JYZZRQ"})
        SetDate(r, prop, DateTime::NoDate());
}

// Elderly support: the validity starts on the 60th birthday within the income year.
void SetKCYXQByCSNY(IBusinessObject& row, const std::string& year) {
    const int y = YearOf(year);
    if (y <= 0)
        return;
    DateTime start = std::max(Date(y, 1, 1), Date(2019, 1, 1));
    const DateTime born = DateOf(row, "CSRQ");
    if (!born.IsEmptyDate()) {
        const DateTime sixty = born.AddMonths(60 * 12);
        start = std::max(start, sixty);
    }
    SetDate(row, "KCYXQQ", start);
    SetDate(row, "KCYXQZ", std::min(Date(y, 12, 31), Date(9999, 1, 1)));
}

ZXFJKCChoices SupportedRelations(IKWO_ZXFJKC_SBMXB&) {
    return ByCodes(*GetRelationShipCodeDict(), {"5", "8"});
}

void SupportedBeforeCheck(const ZXFJKCCellChange& c) {
    if ((c.prop == "ZZLX" || c.prop == "ZZHM") && BirthFromIdCard(c.row, "ZZLX", "ZZHM", "CSRQ")) {
        c.row.SetPropTextByName("YNSRGX", "5");
        SetKCYXQByCSNY(c.row, c.year);
    }
}

void SupportedAfterCheck(const ZXFJKCCellChange& c) {
    if (c.prop == "CSRQ")
        SetKCYXQByCSNY(c.row, c.year);
}

void SupportedDefaults(IKWO_ZXFJKC_SBMXB& r, const std::string& year) {
    if (YearOf(year) > 0)
        SetDate(r, "KCYXQZ", Date(YearOf(year), 12, 31));
}

void CoSupporterBeforeCheck(const ZXFJKCCellChange& c) {
    if ((c.prop == "ZZLX" || c.prop == "ZZHM") && BirthFromIdCard(c.row, "ZZLX", "ZZHM", nullptr))
        c.row.SetPropTextByName("YNSRGX", "7");
}

// Continuing education.
ZXFJKCChoices DegreeStages(IKWO_ZXFJKC_SBMXB&) {
    Ref<IEduPhaseCodeDict> dict = GetEduPhaseCodeDict();
    ZXFJKCChoices choices{{kPrompt, ""}};
    const QStringList codes = QString::fromStdString(dict->GetJXJYCodeList()).split(QLatin1Char('\n'));
    const QStringList names = QString::fromStdString(dict->GetJXJYNameList()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(codes.size(), names.size()); ++i)
        if (!codes[i].trimmed().isEmpty())
            choices.push_back({names[i].trimmed().toStdString(), codes[i].trimmed().toStdString()});
    return choices;
}

ZXFJKCChoices QualificationKinds(IKWO_ZXFJKC_SBMXB&) {
    return WithPrompt(*GetJXJYLXCodeDict(), {"10"});
}

ZXFJKCChoices Certificates(IKWO_ZXFJKC_SBMXB& row) {
    const std::string kind = row.GetPropTextByName("JXJYLX");
    ZXFJKCChoices choices;
    Ref<IBaseCodeDict> dict;
    if (kind == "21")
        dict = Ref<IBaseCodeDict>(GetJNRYZYZGCodeDict().get());
    else if (kind == "22")
        dict = Ref<IBaseCodeDict>(GetZYJSRYZYZGCodeDict().get());
    for (int i = 0; dict && i < dict->GetCount(); ++i)
        choices.push_back({dict->GetNameAt(i), dict->GetCodeAt(i)});
    return choices;
}

void QualificationBeforeCheck(const ZXFJKCCellChange& c) {
    if (c.prop == "JXJYLX")
        c.row.SetPropTextByName("ZSMC", "");
}

Ref<IBaseCodeDict> CertificateNames() {
    return Ref<IBaseCodeDict>(GetZYJSRYZYZGCodeDict().get());
}

// Housing rent.
ZXFJKCChoices Cities(IKWO_ZXFJKC_SBMXB&) {
    Ref<IZFZJDKJECodeDict> dict = GetZFZJDKJECodeDict();
    ZXFJKCChoices choices;
    for (int i = 0; i < dict->GetCount(); ++i)
        choices.push_back({dict->GetNameAt(i), dict->GetCodeAt(i)});
    return choices;
}

ZXFJKCChoices Lessors(IKWO_ZXFJKC_SBMXB&) {
    return WithPrompt(*GetCZFLXCodeDict());
}

ZXFJKCChoices HouseCertificates(IKWO_ZXFJKC_SBMXB&) {
    ZXFJKCChoices choices = WithPrompt(*GetFWZSLXCodeDict());
    choices.erase(choices.begin());
    return choices;
}

// An organisation lessor has a credit code, no personal document.
bool IsOrganisation(IKWO_ZXFJKC_SBMXB& row) {
    return row.GetPropTextByName("CZFLX") == GetCZFLXCodeDict()->GetOrganisationCode();
}

void RentBeforeCheck(const ZXFJKCCellChange& c) {
    if (c.prop == "CZFLX" && IsOrganisation(c.row))
        c.row.SetPropTextByName("CZFZZLX", "");
}

template <class M, M* (*Get)()>
IKWO_ZXFJKC_Manager* Manager() {
    return Get();
}

Ref<IKWO_ZXFJKC_SBMXBItems> Children(IKWO_ZXFJKC_SBZB& head) {
    return head.GetChildrenItems();
}

Ref<IKWO_ZXFJKC_SBMXB> NewRow(IKWO_ZXFJKC_Manager& m) {
    return m.NewSBMXB();
}

const ZXFJKCEditColumn kIndex{"序号", 40, "", S::Index};
const ZXFJKCEditColumn kFrom{"扣除有效期起", 110, "KCYXQQ", S::Month};
const ZXFJKCEditColumn kTo{"扣除有效期止", 110, "KCYXQZ", S::Month};
const ZXFJKCEditColumn kUpdated{"更新时间", 100, "CJSJ", S::Date};

// The kind's own columns, then what every row shows after them: its validity (unless the kind edits it
// among its own), its update time, its source and its state.
std::vector<ZXFJKCEditColumn> Row(std::initializer_list<ZXFJKCEditColumn> own, bool validity = true,
                                  const ZXFJKCEditColumn& updated = kUpdated) {
    std::vector<ZXFJKCEditColumn> columns(own);
    if (validity)
        columns.insert(columns.end(), {kFrom, kTo});
    columns.insert(columns.end(),
                   {updated, {"采集来源", 110, "CJLY", S::Source}, {"状态", 100, "", S::State}});
    return columns;
}

const auto kZZLX = Dict<IZZLXCodeDict, GetZZLXCodeDict>;
const auto kRelations = Dict<IRelationShipCodeDict, GetRelationShipCodeDict>;

const ZXFJKCEditorKind& Illness() {
    static const ZXFJKCEditorKind kind{
        "Tfrm_ZXFJKCDBYLEdit",
        " 大病医疗支出信息",
        "大病医疗支出信息保存失败",
        {"1：纳税人自行采集的大病医疗信息，扣缴义务人不可修改。",
         "2：相同医疗机构名称和医疗凭证号的记录不可重复。"},
        ZXFJKCHead::Spouse,
        {{"大病医疗支出信息",
          Row({
              kIndex,
              {"关系", 100, "GX", S::Code, 3, kRelations, IllnessRelations},
              {"患者姓名", 120, "XM", S::Text, 0},
              {"证照类型", 120, "ZZLX", S::Code, 3, kZZLX, DocumentKinds},
              {"证照号码", 160, "ZZHM", S::Text, 0},
              {"国籍(地区)", 120, "GJDQ", S::Country, 6},
              {"个人负担金额", 110, "GRFDJE", S::Amount, 1},
              {"医疗支出总金额", 110, "YLZCZJE", S::Amount, 1},
          }),
          Children, NewRow, "ZZLX", "GJDQ", nullptr, nullptr, IllnessAfterCheck}},
        Manager<IKWO_ZXFJKC_DBYLManager, GetKWO_ZXFJKC_DBYLManager>};
    return kind;
}

const ZXFJKCEditorKind& ChildrenEducation() {
    static const ZXFJKCEditorKind kind{
        "Tfrm_ZXFJKCZNJYEdit",
        " 子女教育支出信息",
        "子女支出信息保存失败",
        {"1.子女教育包括年满3周岁至小学入学前的学前教育和全日制学历教育；",
         "2.就读学校按规定组织实施的寒暑假、升学假期等可连续计算扣除；",
         "3.“教育终止时间”一经填写，从终止时间的次月起将不再享受子女教育专项附加扣除。"},
        ZXFJKCHead::SpouseChoice,
        {{"子女教育支出信息",
          Row({
              kIndex,
              {"子女姓名", 100, "ZNXM", S::Text, 0, nullptr, nullptr, nullptr, true},
              {"关系", 60, "GX", S::Code, 3, kRelations, ChildRelations},
              {"证照类型", 100, "ZNZZLX", S::Code, 3, kZZLX, ChildDocumentKinds},
              {"证照号码", 150, "ZNZZHM", S::Text, 0, nullptr, nullptr, nullptr, true},
              {"出生日期", 110, "ZNCSNY", S::Date, 7},
              {"国籍(地区)", 100, "ZNGJDQ", S::Country, 6},
              {"当前受教育阶段", 120, "SJYJD", S::Code, 3, Dict<IEduPhaseCodeDict, GetEduPhaseCodeDict>,
               EduPhases},
              {"受教育日期起", 110, "SJYRQQ", S::Month, 8},
              {"受教育日期止", 120, "SJYRQZ", S::Month, 9},
              {"教育终止日期", 120, "JYZZRQ", S::Month, 9},
              {"就读国家(地区)", 100, "JDGJDQ", S::Country, 6, nullptr, nullptr,
               "中国,中国澳门,中国香港,中国台湾"},
              {"就读学校名称", 150, "JDXX", S::Text, 0, nullptr, nullptr, nullptr, true},
              {"本人扣除比例(%)", 120, "FPBL", S::Percent, 3, nullptr, Shares},
          }),
          Children, NewRow, "ZNZZLX", "ZNGJDQ", ChildDefaults, ChildBeforeCheck, ChildAfterCheck}},
        Manager<IKWO_ZXFJKC_ZNJYManager, GetKWO_ZXFJKC_ZNJYManager>,
        true};
    return kind;
}

Ref<IKWO_ZXFJKC_SBMXBItems> CoSupporters(IKWO_ZXFJKC_SBZB& head) {
    auto elderly = Query<IKWO_ZXFJKC_SYLRZB>(&head);
    return elderly ? elderly->GetGTSYRItems() : Ref<IKWO_ZXFJKC_SBMXBItems>();
}

Ref<IKWO_ZXFJKC_SBMXB> NewCoSupporter(IKWO_ZXFJKC_Manager& m) {
    auto elderly = Query<IKWO_ZXFJKC_SYLRManager>(&m);
    return elderly ? Ref<IKWO_ZXFJKC_SBMXB>(elderly->NewGTSYR().get()) : Ref<IKWO_ZXFJKC_SBMXB>();
}

// The monthly limit of a shared support changes with the year's standards.
std::string SharedSupportHint(const std::string& year) {
    const Amount cap = ZXFJKCStandard(SYLRKind().code + ".FT", year + "01");
    return "2.非独生子女的，本年度月扣除金额不得超过" + cap.Format(0) + "元。";
}

const ZXFJKCEditorKind& ElderlySupport() {
    static const ZXFJKCEditorKind kind{
        "Tfrm_ZXFJKCSYLREdit",
        " 赡养老人支出信息",
        "赡养老人支出信息保存失败",
        {"1.被赡养人年满60周岁的当月起可享受该项扣除；", SharedSupportHint},
        ZXFJKCHead::Elderly,
        {{"被赡养人信息",
          Row({{"序号", 60, "", S::Index},
               {"姓名", 120, "XM", S::Text, 0},
               {ui::kIdTypeColumn, 100, "ZZLX", S::Code, 3, kZZLX, DocumentKinds},
               {ui::kIdNumberColumn, 160, "ZZHM", S::Text, 0},
               {"国籍(地区)", 120, "GJDQ", S::Country, 6},
               {"关系", 100, "YNSRGX", S::Code, 3, kRelations, SupportedRelations},
               {"出生日期", 100, "CSRQ", S::Date, 7},
               {"扣除有效期起", 110, "KCYXQQ", S::Month, 8},
               kTo},
              false),
          Children, NewRow, "ZZLX", "GJDQ", SupportedDefaults, SupportedBeforeCheck, SupportedAfterCheck},
         {"共同赡养人信息",
          Row(
              {
                  {"姓名", 120, "XM", S::Text, 0},
                  {ui::kIdTypeColumn, 100, "ZZLX", S::Code, 3, kZZLX, DocumentKinds},
                  {ui::kIdNumberColumn, 160, "ZZHM", S::Text, 0},
                  {"国籍(地区)", 120, "GJDQ", S::Country, 6},
              },
              false),
          CoSupporters, NewCoSupporter, "ZZLX", "GJDQ", nullptr, CoSupporterBeforeCheck, nullptr}},
        Manager<IKWO_ZXFJKC_SYLRManager, GetKWO_ZXFJKC_SYLRManager>};
    return kind;
}

Ref<IKWO_ZXFJKC_SBMXBItems> CertificateRows(IKWO_ZXFJKC_SBZB& head) {
    auto education = Query<IKWO_ZXFJKC_JXJYZB>(&head);
    return education ? education->GetFXLJYChildren() : Ref<IKWO_ZXFJKC_SBMXBItems>();
}

template <int Kind>
Ref<IKWO_ZXFJKC_SBMXB> NewEducationRow(IKWO_ZXFJKC_Manager& m) {
    auto education = Query<IKWO_ZXFJKC_JXJYManager>(&m);
    return education ? education->NewMXB(Kind) : Ref<IKWO_ZXFJKC_SBMXB>();
}

const ZXFJKCEditorKind& ContinuingEducation() {
    static const ZXFJKCEditorKind kind{
        "Tfrm_ZXFJKCJXJYEdit",
        " 继续教育支出信息",
        "继续教育支出信息保存失败",
        {"1. 一个纳税年度内，学历（学位）继续教育支出和职业资格继续教育支出可同时享受扣除；",
         "2. 一个纳税年度内，参加多项学历教育的不得叠加享受，取得多本职业资格继续教育证书的不得叠加享受。"},
        ZXFJKCHead::None,
        {{"学历(学位)继续教育情况",
          Row({
              kIndex,
              {"入学时间起", 120, "RXSJ", S::Month, 8},
              {"(预计)毕业时间", 120, "BYSJ", S::Month, 9},
              {"教育阶段", 150, "JYJD", S::Code, 3, nullptr, DegreeStages},
          }),
          Children, NewEducationRow<0>},
         {"职业资格继续教育情况",
          Row({
              kIndex,
              {kEducationKindCaption, 150, "JXJYLX", S::Code, 3, Dict<IJXJYLXCodeDict, GetJXJYLXCodeDict>,
               QualificationKinds},
              {"发证(批准)日期", 120, "ZSQDSJ", S::Date, 7},
              {"证书名称", 160, "ZSMC", S::Code, 6, CertificateNames, Certificates},
              {"证书编号", 120, "ZSBH", S::Text, 0},
              {"发证机关", 110, "FZJG", S::Text, 0},
          }),
          CertificateRows, NewEducationRow<1>, nullptr, nullptr, nullptr, QualificationBeforeCheck}},
        Manager<IKWO_ZXFJKC_JXJYManager, GetKWO_ZXFJKC_JXJYManager>};
    return kind;
}

const ZXFJKCEditorKind& HousingRent() {
    static const ZXFJKCEditorKind kind = [] {
        ZXFJKCEditorKind k{"Tfrm_ZXFJKCZFZJEdit",
                           " 住房租金支出信息",
                           "住房租金支出信息保存失败",
                           {"住房租金支出专项附加扣除和房贷利息支出专项附加扣除不得同时享受。"},
                           ZXFJKCHead::SpouseChoice,
                           {{"住房租金支出信息",
                             Row(
                                 {
                                     {"工作城市", 120, "GZCS", S::Code, 6,
                                      Dict<IZFZJDKJECodeDict, GetZFZJDKJECodeDict>, Cities},
                                     {"出租方类型", 100, "CZFLX", S::Code, 3,
                                      Dict<ICZFLXCodeDict, GetCZFLXCodeDict>, Lessors},
                                     {"出租方姓名（单位名称）", 170, "CZFMC", S::Text, 0},
                                     {"证照类型", 100, "CZFZZLX", S::Code, 3, kZZLX, DocumentKinds, nullptr,
                                      false, IsOrganisation},
                                     {"证照号码（统一社会信用代码）", 200, "CZFTYSHXYDM", S::Text, 0},
                                     {"房屋坐落地址", 180, "FWZLDZ_SHENG", S::Address, 10},
                                     {"房屋坐落楼牌号", 140, "FWXXDZ", S::Text, 0},
                                     {kHouseCertificateKindCaption, 100, "FWZSLX", S::Code, 3,
                                      Dict<IFWZSLXCodeDict, GetFWZSLXCodeDict>, HouseCertificates},
                                     {"证书号码", 120, "ZSHM", S::Text, 0},
                                     {"住房租赁合同编号", 120, "ZFZLHTBH", S::Text, 0},
                                     {"租赁日期起", 110, "ZLRQQ", S::Month, 8},
                                     {"租赁日期止", 110, "ZLRQZ", S::Month, 9},
                                     {"租金费用", 100, "ZJJE", S::Amount, 1},
                                 },
                                 true, {"采集时间", 120, "CJSJ", S::Date}),
                             Children, NewRow, nullptr, nullptr, nullptr, RentBeforeCheck}},
                           Manager<IKWO_ZXFJKC_ZFZJZCManager, GetKWO_ZXFJKC_ZFZJZCManager>};
        k.familyLink = true;
        return k;
    }();
    return kind;
}

const ZXFJKCEditorKind& HousingLoan() {
    static const ZXFJKCEditorKind kind{"Tfrm_ZXFJKCZFDKEdit",
                                       " 住房贷款支出信息",
                                       "住房贷款专项附加扣除保存失败",
                                       {"住房租金支出专项附加扣除和房贷利息支出专项附加扣除不得同时享受。"},
                                       ZXFJKCHead::Loan,
                                       {},
                                       Manager<IKWO_ZXFJKC_ZFDKZCManager, GetKWO_ZXFJKC_ZFDKZCManager>,
                                       true,
                                       "数据已发生修改，是否保存？"};
    return kind;
}

}  // namespace

const ZXFJKCEditorKind* ZXFJKCEditorKindOf(const std::string& code) {
    if (code == "08-01-00-00")
        return &ContinuingEducation();
    if (code == "08-02-00-00")
        return &HousingRent();
    if (code == "08-03-00-00")
        return &ChildrenEducation();
    if (code == "08-04-00-00")
        return &Illness();
    if (code == "08-05-00-00")
        return &HousingLoan();
    if (code == "08-06-00-00")
        return &ElderlySupport();
    return nullptr;
}

}  // namespace kwo::ui
