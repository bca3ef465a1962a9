// The template's rules: the home sheet names the payee and the spouse, each kind sheet fills that
// payee's head of the kind with its rows.

#include <algorithm>
#include <functional>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/screens/ZXFJKCImport.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "payees/manager/IdCardNumber.h"
#include "ui/views/TaxNsrManagerAccess.h"

namespace kwo::ui {

namespace {

// A failed rule: its message ends the sheet.
struct Refused {
    std::string message;
};

// A row of a list on a kind sheet as its messages name it: "【list】【明细行n】的【column】…" (no list
// name on a sheet of one list).
struct Line {
    explicit Line(int n, std::string name = {}) : number(n), list(std::move(name)) {}
    int number;
    std::string list;

    Refused Refuse(const std::string& what) const {
        return Refused{"\r\n" + list + "【明细行" + std::to_string(number) + "】的" + what + "\r\n"};
    }
    // An empty cell is refused as not filled in.
    void Need(const std::string& cell, const char* column) const {
        if (cell.empty())
            throw Refuse(std::string(column) + "未填写，请检查");
    }
    // The same, and a filled cell whose code is empty is refused with `invalid`.
    void NeedCode(const std::string& cell, const std::string& code, const char* column,
                  const char* invalid) const {
        Need(cell, column);
        if (code.empty())
            throw Refuse(std::string(column) + invalid);
    }
    DateTime DateOf(const std::string& cell, const char* column) const;
};

DateTime Date(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

DateTime StartOfMonth(DateTime d) {
    return Date(d.Year(), d.Month(), 1);
}

DateTime EndOfMonth(DateTime d) {
    return *DateTime::FromParts(d.Year(), d.Month(), d.DaysInMonth(), 23, 59, 59);
}

// A cell's date; "yyyy-mm" is the month's first day.
std::optional<DateTime> CellDate(std::string text) {
    if (text.size() == 7)
        text += "-01";
    return DateTime::Parse(text);
}

DateTime Line::DateOf(const std::string& cell, const char* column) const {
    std::optional<DateTime> d = CellDate(cell);
    if (!d)
        throw Refuse(std::string(column) + "不正确，请检查");
    return *d;
}

Amount Number(const std::string& text) {
    std::string plain = text;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    return Amount::Parse(plain).value_or(Amount()).Round(4);
}

std::string Code(IBaseCodeDict& dict, const std::string& name) {
    return name.empty() ? std::string() : dict.GetCodeByName(name);
}

std::string Nation(const std::string& name) {
    return name.empty() ? std::string() : GetGJDQCodeDict()->GetCodeByNameEx(name);
}

std::optional<DateTime> BirthOf(const std::string& zzlx, const std::string& zzhm) {
    if (zzlx != GetZZLXCodeDict()->GetSFZCode())
        return std::nullopt;
    std::optional<IdCardInfo> card = ReadIdCardNumber(zzhm);
    return card ? std::optional<DateTime>(card->birthDate) : std::nullopt;
}

// A row of from..to whose cell of `col` holds something.
bool AnyIn(const ZXFJKCSheet& s, int col, int from, int to) {
    for (int r = from; r <= to; ++r)
        if (!s.Cell(col, r).empty())
            return true;
    return false;
}

// A kind sheet of two lists: the first from row `first`, the second two rows under its label row (the
// first of rows first..20 whose first cell holds `label`); without a label the first runs to the end.
struct TwoLists {
    int last;      // the sheet's last row
    int label;     // -1 without one
    int firstEnd;  // the first list's last row
    bool used;     // a row of either list holds something in its fourth cell
};

TwoLists ListsOf(const ZXFJKCSheet& s, int first, const char* label) {
    TwoLists t{s.RowCount(), -1, 0, false};
    for (int r = first; r <= 20 && t.label < 0; ++r)
        if (s.Cell(0, r).find(label) != std::string::npos)
            t.label = r;
    t.firstEnd = t.label < 0 ? t.last : t.label - 1;
    t.used = AnyIn(s, 3, first, t.firstEnd) || (t.label >= 0 && AnyIn(s, 3, t.label + 2, t.last));
    return t;
}

struct Spouse {
    std::string zzlx, zzhm, xm;
};

// What the kind sheets of one workbook share.
struct Book {
    std::string year;
    Ref<INsrItem> payee;
    std::optional<Spouse> spouse;
    bool sheetOk = true;
    ZXFJKCBookResult* result = nullptr;
};

DateTime YearStart(const Book& b) {
    return Date(std::atoi(b.year.c_str()), 1, 1);
}

// Finds the stored row of the same key, marking a declared one changed, or adds a new one.
Ref<IKWO_ZXFJKC_SBMXB> FindOrAdd(IKWO_ZXFJKC_SBMXBItems& rows, const std::string& key,
                                 const std::function<std::string(IKWO_ZXFJKC_SBMXB&)>& keyOf,
                                 const std::function<Ref<IKWO_ZXFJKC_SBMXB>()>& make) {
    for (int i = 0; i < rows.GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = rows.GetSBMXB(i);
        if (keyOf(*row) == key) {
            if (row->GetSBBZ() == 2)
                row->SetCZZT(1);
            return row;
        }
    }
    Ref<IKWO_ZXFJKC_SBMXB> row = make();
    row->SetSJLY(2);
    rows.AddSBMXB(row.get());
    return row;
}

std::string Text(IBusinessObject& o, std::initializer_list<const char*> props) {
    std::string key;
    for (const char* p : props)
        key += o.GetPropTextByName(p);
    return key;
}

// A person of a list (patient, supported parent, co-supporter), found by name, document and nation
// among `rows`, or added.
Ref<IKWO_ZXFJKC_SBMXB> FindPerson(IKWO_ZXFJKC_SBMXBItems& rows, const std::string& name,
                                  const std::string& kind, const std::string& number,
                                  const std::string& nation,
                                  const std::function<Ref<IKWO_ZXFJKC_SBMXB>()>& make) {
    return FindOrAdd(
        rows, name + kind + number + nation,
        [](IKWO_ZXFJKC_SBMXB& row) {
            return Text(row, {"XM", "ZZLX", "ZZHM", "GJDQ"});
        },
        make);
}

// A row of the sheet as the agent collects it for the payee.
void OwnRow(const Book& b, IKWO_ZXFJKC_SBMXB& row) {
    row.SetNSRID(b.payee->GetNSRID());
    row.SetCJLY("1");
}

// The head of the kind for the payee: stored (when `stored`) or new, its rows loaded, the spouse set.
Ref<IKWO_ZXFJKC_SBZB> Head(Book& b, IKWO_ZXFJKC_Manager& manager, bool stored, bool spouseFlag) {
    Ref<IKWO_ZXFJKC_SBZB> head;
    if (stored && manager.LoadDataByNsr(b.year, b.payee.get(), head, nullptr) != 0)
        throw Refused{"\r\n" + manager.GetErrorInfo()->GetErrorMsg()};
    if (!head)
        head = manager.NewSBZB();
    head->SetNsr(b.payee.get());
    head->SetBSND(b.year);
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        head->SetKJYWRID(agent->GetKJYWRID());
    if (!head->LoadChildItems())
        throw Refused{"\r\n" + head->GetErrorInfo()->GetErrorMsg()};
    bool agentRows = true;
    Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        agentRows = agentRows && rows->GetSBMXB(i)->GetCJLY() == "1";
    if (b.spouse && agentRows && spouseFlag) {
        head->SetPOXM(b.spouse->xm);
        head->SetPOZZLX(b.spouse->zzlx);
        head->SetPOZZHM(b.spouse->zzhm);
        head->SetHASPO(true);
        if (manager.VerifyZZHM(b.spouse->zzlx, b.spouse->zzhm) == -1) {
            b.sheetOk = false;
            throw Refused{"\r\n[配偶信息]" + manager.GetErrorInfo()->GetErrorMsg() + "\r\n"};
        }
    }
    return head;
}

bool Complete(Book& b, IKWO_ZXFJKC_Manager& manager, IKWO_ZXFJKC_SBZB& head) {
    if (head.Verify("") != 0)
        throw Refused{"\r\n" + head.GetErrorInfo()->GetErrorMsg() + "\r\n"};
    head.SetSBBZ(0);
    b.result->heads.emplace_back(&manager, Ref<IKWO_ZXFJKC_SBZB>(&head));
    return true;
}

// The payee and the spouse of the home sheet; an empty text when they pass.
std::string HomeSheet(const ZXFJKCSheet& s, Book& b) {
    if (!std::equal(s.Cell(3, 0).begin(), s.Cell(3, 0).end(), b.year.begin(), b.year.end()))
        return "扣除年度与系统当前选择的扣除年度不同。\r\n";
    const std::string kind = s.Cell(3, 1), number = s.Cell(9, 1);
    if (kind.empty() && number.empty())
        return "无纳税人数据。\r\n";
    if (kind.empty())
        return "纳税人证件类型未填写。\r\n";
    const std::string zzlx = Code(*GetZZLXCodeDict(), kind);
    if (zzlx.empty())
        return "纳税人证件类型【" + kind + "】不是有效的证件类型。\r\n";
    if (number.empty())
        return "纳税人证件号码未填写。\r\n";
    ITaxNsrManager* payees = GetTaxNsrManager();
    Ref<INsrItems> all = payees ? payees->GetNsrItemsForScreens() : Ref<INsrItems>();
    const int at = all ? all->IndexOfZZHM(zzlx, number) : -1;
    if (at < 0)
        return "【" + kind + "：" + number + "】纳税人信息在系统中不存在，无法导入\r\n";
    b.payee = all->GetNsrItem(at);
    if (b.payee->IsAbnormal())
        return "【" + b.payee->GetXM() + "：" + b.payee->GetZZHM() + "】人员状态为非正常，无法导入\r\n";
    b.spouse.reset();
    if (s.Cell(3, 5).find("有") != std::string::npos) {
        const std::string poKind = Code(*GetZZLXCodeDict(), s.Cell(3, 6));
        if (poKind.empty())
            return "\r\n纳税人配偶证件类型【" + s.Cell(3, 6) + "】不是有效的证件类型。\r\n";
        if (s.Cell(9, 6).empty())
            return "\r\n纳税人配偶证件号码【" + s.Cell(9, 6) + "】不正确。\r\n";
        if (s.Cell(9, 5).empty())
            return "\r\n纳税人配偶姓名不能为空。\r\n";
        b.spouse = Spouse{poKind, s.Cell(9, 6), s.Cell(9, 5)};
    }
    return {};
}

bool Children(const ZXFJKCSheet& s, Book& b) {
    const int n = s.RowCount();
    if (!AnyIn(s, 4, 2, n))
        return false;
    IKWO_ZXFJKC_ZNJYManager* manager = GetKWO_ZXFJKC_ZNJYManager();
    Ref<IKWO_ZXFJKC_SBZB> head = Head(b, *manager, true, true);
    Ref<IEduPhaseCodeDict> phases = GetEduPhaseCodeDict();
    for (int r = 2; r <= n; ++r) {
        if (s.Cell(4, r).empty())
            continue;
        const Line line{r - 1};
        const std::string name = s.Cell(2, r), kind = Code(*GetZZLXCodeDict(), s.Cell(3, r)),
                          number = s.Cell(4, r);
        std::string nationName = s.Cell(6, r);
        std::string nation = Nation(nationName);
        if (kind == GetZZLXCodeDict()->GetSFZCode()) {
            nationName = GetGJDQCodeDict()->GetChinaName();
            nation = GetGJDQCodeDict()->GetChinaCode();
        }
        std::string birth = s.Cell(5, r);
        if (birth.empty())
            if (std::optional<DateTime> d = BirthOf(kind, number))
                birth = d->DateText();
        const std::string phaseName = s.Cell(7, r);
        const std::string phase = phases->GetZNJYCodeByName(phaseName);
        std::string from = s.Cell(8, r);
        line.Need(name, "【子女姓名】");
        line.Need(kind, "【身份证件类型】");
        line.Need(birth, "【出生日期】");
        line.Need(nationName, "【国籍(地区)】");
        line.Need(phaseName, "【当前受教育阶段】");
        if (phases->IndexOfZNJYCode(phase) < 0)
            throw line.Refuse("【当前受教育阶段】填写不正确，请检查");
        if (phase != phases->GetPreschoolCode()) {
            line.Need(from, "【受教育时间起】");
            line.Need(s.Cell(11, r), "【就读国家(地区)】");
            line.Need(s.Cell(12, r), "【就读学校名称】");
        } else if (from.empty()) {
            from = DateTime::NoDate().DateText();
        }
        line.Need(s.Cell(13, r), "【分配比例】");
        Ref<IKWO_ZXFJKC_SBMXB> found = FindOrAdd(
            *head->GetChildrenItems(), name + kind + number + nation + phase,
            [](IKWO_ZXFJKC_SBMXB& row) {
                return Text(row, {"ZNXM", "ZNZZLX", "ZNZZHM", "ZNGJDQ", "SJYJD"});
            },
            [manager] { return manager->NewSBMXB(); });
        auto row = Query<IKWO_ZXFJKC_ZNJYMXB>(found.get());
        OwnRow(b, *row);
        row->SetBSND(b.year);
        row->SetSJYJD(phase);
        row->SetSJYRQZ(DateTime::NoDate());
        row->SetJYZZRQ(DateTime::NoDate());
        row->SetZNXM(name);
        row->SetZNZZLX(kind);
        row->SetZNZZHM(number);
        row->SetZNGJDQ(nation);
        row->SetZNCSNY(line.DateOf(birth, "【出生日期】"));
        row->SetSJYRQQ(line.DateOf(from, "【受教育时间起】"));
        if (!s.Cell(9, r).empty())
            row->SetSJYRQZ(EndOfMonth(line.DateOf(s.Cell(9, r), "【受教育时间止】")));
        if (!s.Cell(10, r).empty())
            row->SetJYZZRQ(EndOfMonth(line.DateOf(s.Cell(10, r), "【教育终止时间】")));
        row->SetJDGJDQ(Nation(s.Cell(11, r)));
        row->SetJDXX(s.Cell(12, r));
        std::string ratio = s.Cell(13, r);
        Amount share;
        if (const size_t percent = ratio.find('%'); percent != std::string::npos) {
            share = Number(ratio.erase(percent, 1));
        } else {
            share = Number(ratio);
            if (share <= Amount::FromYuan(1))
                share = Amount::FromDouble(share.ToDouble() * 100).Round(4);
        }
        row->SetFPBL(share);
        manager->CalcMXItemKCYXQQZ(b.year, row.get());
    }
    return Complete(b, *manager, *head);
}

bool Illness(const ZXFJKCSheet& s, Book& b) {
    const int n = s.RowCount();
    if (!AnyIn(s, 4, 2, n))
        return false;
    IKWO_ZXFJKC_DBYLManager* manager = GetKWO_ZXFJKC_DBYLManager();
    Ref<IKWO_ZXFJKC_SBZB> head = Head(b, *manager, false, true);
    for (int r = 2; r <= n; ++r) {
        if (s.Cell(4, r).empty())
            continue;
        const Line line{r - 1};
        const std::string kind = Code(*GetZZLXCodeDict(), s.Cell(3, r)), nation = Nation(s.Cell(5, r));
        line.Need(s.Cell(2, r), "【关系】");
        line.Need(s.Cell(1, r), "【患者姓名】");
        line.NeedCode(s.Cell(3, r), kind, "【身份证件类型】", "不是有效的证件类型，请检查");
        line.NeedCode(s.Cell(5, r), nation, "【国籍(地区)】", "不是有效的国籍(地区)，请检查");
        line.Need(s.Cell(6, r), "【个人负担方式】");
        line.Need(s.Cell(7, r), "【医疗支出总金额】");
        Ref<IKWO_ZXFJKC_SBMXB> found = FindPerson(*head->GetChildrenItems(), s.Cell(1, r), kind, s.Cell(4, r),
                                                  nation, [manager] { return manager->NewSBMXB(); });
        auto row = Query<IKWO_ZXFJKC_DBYLMXB>(found.get());
        OwnRow(b, *row);
        row->SetGX(Code(*GetRelationShipCodeDict(), s.Cell(2, r)));
        row->SetXM(s.Cell(1, r));
        row->SetZZLX(kind);
        row->SetZZHM(s.Cell(4, r));
        row->SetGJDQ(nation);
        row->SetGRFDJE(Number(s.Cell(6, r)));
        row->SetYLZCZJE(Number(s.Cell(7, r)));
    }
    return Complete(b, *manager, *head);
}

bool Elderly(const ZXFJKCSheet& s, Book& b) {
    const auto [n, label, lastSupported, filled] = ListsOf(s, 4, "共同赡养人");
    if (!filled)
        return false;
    IKWO_ZXFJKC_SYLRManager* manager = GetKWO_ZXFJKC_SYLRManager();
    Ref<IKWO_ZXFJKC_SBZB> head = Head(b, *manager, true, true);
    auto elderly = Query<IKWO_ZXFJKC_SYLRZB>(head.get());
    bool agentRows = true;
    for (int i = 0; i < head->GetChildrenItems()->GetCount(); ++i)
        agentRows = agentRows && head->GetChildrenItems()->GetSBMXB(i)->GetCJLY() == "1";
    if (agentRows) {
        if (s.Cell(2, 1).empty())
            throw Refused{"\r\n【是否独生子女】未填写，请检查\r\n"};
        const bool only = s.Cell(2, 1) == "是";
        elderly->SetSFDSZN(only ? GetNSRSFCodeDict()->GetDSZNCode() : "20");
        if (s.Cell(4, 1).empty()) {
            if (!only)
                throw Refused{"\r\n【分摊方式】未填写，请检查\r\n"};
            // An only child's whole standard of the record's year.
            elderly->SetBNDYKCJE(GetZHCSCodeDict()->GetZXFJKCBZ("0206", head->GetBSND() + "01"));
        } else if (!only) {
            const std::string way = Code(*GetSYLRFTFSCodeDict(), s.Cell(4, 1));
            if (way.empty())
                throw Refused{"\r\n【分摊方式】不是有效的分摊方式，请检查\r\n"};
            elderly->SetFTFS(way);
        }
        if (only)
            elderly->SetFTFS("-1");
        if (s.Cell(6, 1).empty() && !only)
            throw Refused{"\r\n【本年度月扣除金额】未填写，请检查\r\n"};
        if (!s.Cell(6, 1).empty())
            elderly->SetBNDYKCJE(Number(s.Cell(6, 1)));
    }
    for (int r = 4; r <= lastSupported; ++r) {
        if (s.Cell(3, r).empty())
            continue;
        const Line line{r - 3, kSupportedElderlyHeading};
        const std::string kind = Code(*GetZZLXCodeDict(), s.Cell(2, r));
        std::string nationName = s.Cell(4, r);
        line.Need(s.Cell(1, r), "【姓名】");
        line.NeedCode(s.Cell(2, r), kind, "【身份证件类型】", "不是有效的证件类型，请检查");
        if (kind == GetZZLXCodeDict()->GetSFZCode())
            nationName = GetGJDQCodeDict()->GetChinaName();
        const std::string nation = Nation(nationName);
        line.NeedCode(nationName, nation, "【国籍(地区)】", "不是有效的国籍地区，请检查");
        std::string birth = s.Cell(6, r);
        if (birth.empty())
            if (std::optional<DateTime> d = BirthOf(kind, s.Cell(3, r)))
                birth = d->DateText();
        line.Need(birth, "【出生日期】");
        const std::string relation = Code(*GetRelationShipCodeDict(), s.Cell(5, r));
        if (relation.empty())
            throw line.Refuse("【" + s.Cell(5, r) + "】不是有效的与纳税人关系，请检查");
        Ref<IKWO_ZXFJKC_SBMXB> found = FindPerson(*head->GetChildrenItems(), s.Cell(1, r), kind, s.Cell(3, r),
                                                  nation, [manager] { return manager->NewSBMXB(); });
        auto row = Query<IKWO_ZXFJKC_SYLRMXB>(found.get());
        OwnRow(b, *row);
        row->SetXM(s.Cell(1, r));
        row->SetZZLX(kind);
        row->SetZZHM(s.Cell(3, r));
        row->SetGJDQ(nation);
        row->SetYNSRGX(relation);
        const DateTime born = line.DateOf(birth, "【出生日期】");
        row->SetCSRQ(born);
        row->SetKCYXQQ(ZXFJKCSupportStart(born, b.year));
        row->SetKCYXQZ(Date(std::atoi(head->GetBSND().c_str()), 12, 31));
    }
    for (int r = label + 2; label >= 0 && r <= n; ++r) {
        if (s.Cell(3, r).empty())
            continue;
        const Line line{r - label - 1, kCoSupportersHeading};
        const std::string kind = Code(*GetZZLXCodeDict(), s.Cell(2, r)), nation = Nation(s.Cell(4, r));
        line.Need(s.Cell(1, r), "【姓名】");
        line.NeedCode(s.Cell(2, r), kind, "【身份证件类型】", "不是有效的证件类型，请检查");
        line.NeedCode(s.Cell(4, r), nation, "【国籍(地区)】", "不是有效的国籍地区，请检查");
        Ref<IKWO_ZXFJKC_SBMXB> row =
            FindPerson(*elderly->GetGTSYRItems(), s.Cell(1, r), kind, s.Cell(3, r), nation,
                       [manager] { return Ref<IKWO_ZXFJKC_SBMXB>(manager->NewGTSYR().get()); });
        OwnRow(b, *row);
        for (const auto& [prop, text] : {std::pair<const char*, std::string>{"XM", s.Cell(1, r)},
                                         {"ZZLX", kind},
                                         {"ZZHM", s.Cell(3, r)},
                                         {"GJDQ", nation}})
            row->SetPropTextByName(prop, text);
    }
    return Complete(b, *manager, *head);
}

bool Rent(const ZXFJKCSheet& s, Book& b) {
    const int n = s.RowCount();
    if (!AnyIn(s, 2, 3, n))
        return false;
    IKWO_ZXFJKC_ZFZJZCManager* manager = GetKWO_ZXFJKC_ZFZJZCManager();
    Ref<IKWO_ZXFJKC_SBZB> head = Head(b, *manager, true, true);
    const int year = std::atoi(b.year.c_str());
    for (int r = 3; r <= n; ++r) {
        if (s.Cell(2, r).empty())
            continue;
        const Line line{r - 2};
        const std::string city = Code(*GetZFZJDKJECodeDict(), s.Cell(2, r));
        if (city.empty())
            throw line.Refuse("【主要工作城市】不是有效的工作城市，请检查");
        const std::string lessor = Code(*GetCZFLXCodeDict(), s.Cell(3, r));
        line.NeedCode(s.Cell(3, r), lessor, "【出租方信息】-【类型】", "不是有效的类型，请检查");
        const std::string lessorKind = Code(*GetZZLXCodeDict(), s.Cell(5, r));
        if (!s.Cell(5, r).empty() && lessorKind.empty())
            throw line.Refuse("【出租方信息】-【身份证件类型】不是有效的证件类型，请检查");
        line.Need(s.Cell(9, r), "【租赁信息】-【租赁期起】");
        line.Need(s.Cell(10, r), "【租赁信息】-【租赁期止】");
        const DateTime from = line.DateOf(s.Cell(9, r), "【租赁信息】-【租赁期起】");
        const DateTime to = EndOfMonth(line.DateOf(s.Cell(10, r), "【租赁信息】-【租赁期止】"));
        Ref<IKWO_ZXFJKC_SBMXB> found = FindOrAdd(
            *head->GetChildrenItems(), from.DateText() + to.DateText(),
            [](IKWO_ZXFJKC_SBMXB& row) {
                auto rent = Query<IKWO_ZXFJKC_ZFZJZCMXB>(&row);
                return rent->GetZLRQQ().DateText() + rent->GetZLRQZ().DateText();
            },
            [manager] { return manager->NewSBMXB(); });
        found->SetNSRID(b.payee->GetNSRID());
        found->SetKJYWRID(head->GetKJYWRID());
        for (const auto& [prop, text] : {std::pair<const char*, std::string>{"CZFLX", lessor},
                                         {"CZFMC", s.Cell(4, r)},
                                         {"CZFZZLX", lessorKind},
                                         {"CZFTYSHXYDM", s.Cell(6, r)},
                                         {"GZCS", city},
                                         {"FWZLDZ_SHENG", ""},
                                         {"FWZLDZ_SHI", ""},
                                         {"FWZLDZ_QX", ""},
                                         {"FWXXDZ", s.Cell(7, r)},
                                         {"ZFZLHTBH", s.Cell(8, r)},
                                         {"ZJJE", "0"}})
            found->SetPropTextByName(prop, text);
        auto rent = Query<IKWO_ZXFJKC_ZFZJZCMXB>(found.get());
        rent->SetZLRQQ(from);
        rent->SetZLRQZ(to);
        found->SetKCYXQQ(std::max({Date(2019, 1, 1), StartOfMonth(from), YearStart(b)}));
        found->SetKCYXQZ(std::min({EndOfMonth(Date(year, 12, 1)), EndOfMonth(Date(9999, 1, 1)), to}));
    }
    return Complete(b, *manager, *head);
}

bool Loan(const ZXFJKCSheet& s, Book& b, bool rentImported) {
    if (s.Cell(3, 2).empty() && s.Cell(5, 2).empty())
        return false;
    if (rentImported)
        throw Refused{"\r\n纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。\r\n"};
    IKWO_ZXFJKC_ZFDKZCManager* manager = GetKWO_ZXFJKC_ZFDKZCManager();
    Ref<IKWO_ZXFJKC_SBZB> head = Head(b, *manager, false, true);
    Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
    for (int i = 0; i < rows->GetCount(); ++i)
        if (rows->GetSBMXB(i)->GetCJLY() == "0")
            throw Refused{"该支出信息由纳税人自行采集，只能由其本人修改。"};
    Ref<IKWO_ZXFJKC_SBMXB> entry;
    if (rows->GetCount() > 0) {
        entry = rows->GetSBMXB(0);
        if (entry->GetSBBZ() == 2)
            entry->SetCZZT(1);
    } else {
        entry = manager->NewSBMXB();
        entry->SetSJLY(2);
        rows->AddSBMXB(entry.get());
    }
    if (s.Cell(1, 2).empty())
        throw Refused{"\r\n【贷款人是否本人】未填写，请检查\r\n"};
    if (s.Cell(3, 2).empty())
        throw Refused{"\r\n【房屋证书类型】未填写，请检查\r\n"};
    if (s.Cell(5, 2).empty())
        throw Refused{"\r\n【房屋证书号码】未填写，请检查\r\n"};
    const bool halves = s.Cell(7, 2) == "是";
    for (const auto& [prop, text] : {std::pair<const char*, std::string>{"FWZLDZ_SHENG", ""},
                                     {"FWZLDZ_SHI", ""},
                                     {"FWZLDZ_QX", ""},
                                     {"FWZLDZ_XXDZ", s.Cell(2, 1)},
                                     {"FWZSLX", Code(*GetFWZSLXCodeDict(), s.Cell(3, 2))},
                                     {"FWZSBH", s.Cell(5, 2)},
                                     {"SFJKR", s.Cell(1, 2) == "是" ? "1" : "0"},
                                     {"SFHQST", halves ? "1" : "0"},
                                     {"FPBL", halves ? "50" : "100"}})
        entry->SetPropTextByName(prop, text);
    auto loan = Query<IKWO_ZXFJKC_ZFDKZCMXB>(entry.get());
    for (int r = 4; r <= s.RowCount(); ++r) {
        if (s.Cell(1, r).empty())
            continue;
        const Line line{r - 3};
        const std::string kind = Code(*GetDKFSCodeDict(), s.Cell(1, r));
        const bool fund = kind == GetDKFSCodeDict()->GetGJJDKCode();
        Ref<IKWO_ZXFJKC_DKFSItem> item = fund ? loan->GetGJJDKItem() : loan->GetSYDKItem();
        item->SetDKFS(kind);
        if (!fund) {
            line.Need(s.Cell(3, r), "【贷款银行】");
            item->SetJRJGMC(s.Cell(3, r));
        }
        item->SetDKHTBH(s.Cell(4, r));
        line.Need(s.Cell(5, r), "【首次还款日期】");
        const DateTime first = line.DateOf(s.Cell(5, r), "【首次还款日期】");
        item->SetSCHKRQ(first);
        const int months = std::atoi(s.Cell(7, r).c_str());
        if (months <= 0)
            throw line.Refuse("【贷款期限(月数)】未填写，请检查");
        item->SetDKQX(months);
        const DateTime end = first.AddMonths(months - 1);
        item->SetDKJSRQ(end);
        item->SetKCYXQQ(std::max({StartOfMonth(first), Date(2019, 1, 1), YearStart(b)}));
        item->SetKCYXQZ(std::min(EndOfMonth(end), EndOfMonth(Date(9999, 1, 1))));
    }
    return Complete(b, *manager, *head);
}

bool Education(const ZXFJKCSheet& s, Book& b) {
    const auto [n, label, lastDegree, filled] = ListsOf(s, 3, "职业资格");
    if (!filled)
        return false;
    IKWO_ZXFJKC_JXJYManager* manager = GetKWO_ZXFJKC_JXJYManager();
    Ref<IKWO_ZXFJKC_SBZB> head = Head(b, *manager, false, false);
    auto education = Query<IKWO_ZXFJKC_JXJYZB>(head.get());
    Ref<IEduPhaseCodeDict> phases = GetEduPhaseCodeDict();
    const int year = std::atoi(b.year.c_str());
    for (int r = 3; r <= lastDegree; ++r) {
        if (s.Cell(1, r).empty() && s.Cell(2, r).empty() && s.Cell(3, r).empty())
            continue;
        const Line line{r - 2, "【学历(学位)继续教育情况】"};
        line.Need(s.Cell(1, r), "【入学时间起】");
        line.Need(s.Cell(2, r), "【(预计)毕业时间】");
        line.Need(s.Cell(3, r), "【教育阶段】");
        const std::string phase = phases->GetJXJYCodeByName(s.Cell(3, r));
        if (phases->IndexOfJXJYCode(phase) < 0)
            throw line.Refuse("【教育阶段】不是有效的教育阶段，请检查");
        const DateTime from = line.DateOf(s.Cell(1, r), "【入学时间起】");
        const DateTime to = EndOfMonth(line.DateOf(s.Cell(2, r), "【(预计)毕业时间】"));
        Ref<IKWO_ZXFJKC_SBMXB> found = FindOrAdd(
            *education->GetXLJYChildren(), phase,
            [](IKWO_ZXFJKC_SBMXB& row) { return row.GetPropTextByName("JYJD"); },
            [manager] { return manager->NewMXB(0); });
        auto row = Query<IKWO_ZXFJKC_XLJYMXB>(found.get());
        OwnRow(b, *row);
        row->SetRXSJ(from);
        row->SetBYSJ(to);
        row->SetJYJD(phase);
        row->SetKCYXQQ(std::max({StartOfMonth(from), Date(2019, 1, 1), YearStart(b)}));
        row->SetKCYXQZ(std::min(to, EndOfMonth(Date(year, 12, 1))));
    }
    Ref<IJXJYLXCodeDict> kinds = GetJXJYLXCodeDict();
    for (int r = label + 2; label >= 0 && r <= n; ++r) {
        bool used = false;
        for (int c = 1; c <= 5; ++c)
            used = used || !s.Cell(c, r).empty();
        if (!used)
            continue;
        const Line line{r - label - 1, "【职业资格继续教育情况】"};
        line.Need(s.Cell(1, r), "【继续教育类型】");
        const std::string kind = Code(*kinds, s.Cell(1, r));
        if (kind != kinds->GetJNRYCode() && kind != kinds->GetZYJSRYCode())
            throw line.Refuse("【继续教育类型】不是有效的继续教育类型，请检查");
        line.Need(s.Cell(2, r), "【发证(批准)日期】");
        const std::string certificate = kind == kinds->GetJNRYCode()
                                            ? Code(*GetJNRYZYZGCodeDict(), s.Cell(3, r))
                                            : Code(*GetZYJSRYZYZGCodeDict(), s.Cell(3, r));
        line.Need(certificate, "【证书名称】");
        line.Need(s.Cell(4, r), "【证书编号】");
        line.Need(s.Cell(5, r), "【发证机关】");
        const DateTime issued = line.DateOf(s.Cell(2, r), "【发证(批准)日期】");
        Ref<IKWO_ZXFJKC_SBMXB> found = FindOrAdd(
            *education->GetFXLJYChildren(), s.Cell(4, r) + "_" + s.Cell(5, r),
            [](IKWO_ZXFJKC_SBMXB& row) {
                return row.GetPropTextByName("ZSBH") + "_" + row.GetPropTextByName("FZJG");
            },
            [manager] { return manager->NewMXB(1); });
        auto row = Query<IKWO_ZXFJKC_FXLJYMXB>(found.get());
        OwnRow(b, *row);
        row->SetJXJYLX(kind);
        row->SetZSQDSJ(issued);
        row->SetZSMC(certificate);
        row->SetZSBH(s.Cell(4, r));
        row->SetFZJG(s.Cell(5, r));
        row->SetKCYXQQ(Date(issued.Year(), 1, 1));
        row->SetKCYXQZ(*DateTime::FromParts(issued.Year(), 12, 31, 23, 59, 59));
    }
    return Complete(b, *manager, *head);
}

}  // namespace

DateTime ZXFJKCSupportStart(DateTime born, const std::string& year) {
    return std::max({born.AddMonths(720), Date(2019, 1, 1), Date(std::atoi(year.c_str()), 1, 1)});
}

ZXFJKCBookResult ImportZXFJKCBook(const ZXFJKCBook& wb, const std::string& year) {
    ZXFJKCBookResult result;
    if (!wb.read || wb.sheets.empty()) {
        result.message = "文件读取失败。\r\n";
        return result;
    }
    if (wb.sheets.size() < 7 || wb.sheets[1].name != "首页") {
        result.message = "Excel文件不是标准模板文件，导入失败。\r\n";
        return result;
    }
    Book b;
    b.year = year;
    b.result = &result;
    if (std::string refused = HomeSheet(wb.sheets[1], b); !refused.empty()) {
        result.message = refused;
        return result;
    }
    bool recognised = false, imported = false, rentImported = false;
    std::string message;
    for (const ZXFJKCSheet& sheet : wb.sheets) {
        const std::string& name = sheet.name;
        std::function<bool()> run;
        if (name == kChildEducationDeductionName)
            run = [&] { return Children(sheet, b); };
        else if (name == kRentDeductionName)
            run = [&] { return rentImported = Rent(sheet, b); };
        else if (name == kHousingLoanDeductionName)
            run = [&] { return Loan(sheet, b, rentImported); };
        else if (name == kElderlySupportName)
            run = [&] { return Elderly(sheet, b); };
        else if (name == "大病医疗")
            run = [&] { return Illness(sheet, b); };
        else if (name == kContinuingEducationDeductionName)
            run = [&] { return Education(sheet, b); };
        if (!run)
            continue;
        recognised = true;
        if (!b.sheetOk && name != kContinuingEducationDeductionName)
            continue;
        const bool okBefore = b.sheetOk;
        std::string said;
        try {
            imported = run() || imported;
        } catch (const Refused& r) {
            said = r.message;
        } catch (const std::exception& e) {
            TraceError(std::string("[doSave]") + e.what());
        }
        if (QString::fromStdString(said).trimmed().isEmpty())
            continue;
        const std::string prefix = okBefore && b.sheetOk ? "【" + name + "】页签:" : "【首页】页签:";
        message += (message.empty() ? "\r\n" : "") + prefix + said + "\r\n";
    }
    result.message = message;
    if (!recognised) {
        result.message = "\r\nExcel文件不符合导入规则，无法导入。\r\n";
        result.outcome = ZXFJKCBookResult::Failed;
    } else if (imported) {
        result.outcome = message.empty() ? ZXFJKCBookResult::Imported : ZXFJKCBookResult::Partly;
    } else if (message.empty()) {
        result.message = "\r\nExcel文件中无可导数据。\r\n";
        result.outcome = ZXFJKCBookResult::NoData;
    } else {
        result.outcome = ZXFJKCBookResult::Failed;
    }
    return result;
}

}  // namespace kwo::ui
