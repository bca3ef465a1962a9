#include "nonresident/managers/FJMKindTables.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "nonresident/items/TaxItemZHSD.h"

namespace kwo {

namespace {

ColumnFormat FormatOf(const std::string& name) {
    for (const char* n : {"KJYWRID", "SJLY", "JZLX", "GDYFS", "SFTGCCYZPZ"})
        if (name == n)
            return ColumnFormat::Integer;
    for (const char* n : {"WYID", "NSRID", "SDYF", "SDXM", "KJYF", "BZ"})
        if (name == n)
            return ColumnFormat::Text;
    if (name == "QSRQ" || name == "ZZRQ")
        return ColumnFormat::Date;
    return ColumnFormat::Amount;
}

std::vector<std::string> Names(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; in >> name;)
        names.push_back(name);
    return names;
}

constexpr const char* kComprehensiveHead =
    "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD JCFY QT SSKCS";
constexpr const char* kClassifiedHead = "WYID KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD JCFY";
constexpr const char* kCore =
    "SQKCXMHJ SREHS SJJZE JZLX ZYKCDJZE MSXMHJ KCJJCXMHJ YNSSDE SL YNSE JMSE YINGKJSE YKJSE "
    "YBTSE BZ";
constexpr const char* kPeriodKey = "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM";
constexpr const char* kRowIdKey = "KJYWRID NSRID SDYF SDXM WYID";
// A row's payee, month and income item find the one row of a classified kind; a WYID alone would
// reach another agent's row were ids ever shared.
constexpr const char* kClassifiedUpdateKey = "NSRID SDYF SDXM KJYWRID";
constexpr const char* kClassifiedDeleteKey = "WYID KJYWRID";

KindTable Make(TFJMKind kind, const char* first, const char* last, const char* updateKey,
               const char* deleteKey) {
    const bool ldsd = FJMKindOf(kind).ldsd;
    KindTable t;
    t.table = ldsd ? kFJM_LDSDB : kFJM_FLDSDB;
    const std::string all = std::string(ldsd ? kComprehensiveHead : kClassifiedHead) + " " + first + " " +
                            kCore + " " + last + (ldsd ? " WYID" : "");
    const std::vector<std::string> keyless = Names(ldsd ? "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM WYID" : "WYID");
    for (const std::string& name : Names(all)) {
        t.columns.push_back({name, FormatOf(name), name == "GZNX" ? "SJGZNXS" : ""});
        if (std::find(keyless.begin(), keyless.end(), name) == keyless.end())
            t.updateColumns.push_back(name);
    }
    t.updateKey = Names(updateKey);
    t.deleteKey = Names(deleteKey);
    // Several rows of one payee and month are told apart by their id when a save matches stored rows;
    // a classified kind keeps one row a payee, month and income item.
    if (std::find(t.deleteKey.begin(), t.deleteKey.end(), "WYID") != t.deleteKey.end() && ldsd)
        t.filterKey = {"WYID"};
    return t;
}

KindTable Classified(TFJMKind kind, const char* first, const char* last) {
    return Make(kind, first, last, kClassifiedUpdateKey, kClassifiedDeleteKey);
}

}  // namespace

const KindTable& FJMKindTable(TFJMKind kind, const std::string& sdxm) {
    using K = TFJMKind;
    // In the order of TFJMKind.
    static const std::array<KindTable, 14> tables = {
        Make(K::WJRZCGZXJ, "", "", kPeriodKey, kPeriodKey),
        Make(K::WJRYSYJJ, "", "", kPeriodKey, kPeriodKey),
        Make(K::JCLDHTYCXBC, "GZNX", "", kPeriodKey, kPeriodKey),
        Make(K::GPQQXQSR, "LJXQSR GDYFS BCYNSSDE", "", kPeriodKey, kPeriodKey),
        // The commissions; the rows of ordinary and other labour remuneration follow below.
        Make(K::LWBC, "", "FY YXKCSF ZYCB", kPeriodKey, kPeriodKey),
        Make(K::GCSD, "", "FY", kRowIdKey, kRowIdKey),
        Make(K::TXQSYFSD, "XDSL", "FY", kRowIdKey, kRowIdKey),
        Classified(K::LGH, "XDSL", "JJBL"),
        Classified(K::CCZL, "", ""),
        Classified(K::PMSD, "YXKCSF CCYZ SFTGCCYZPZ", "QT"),
        Classified(K::GQZR, "YXKCSF CCYZ TZDK", "QT QTHJ"),
        Classified(K::CCZR, "YXKCSF CCYZ", "QT"),
        Classified(K::ORSD, "", ""),
        Make(K::QNJ, "", "DYGZ DYGZJCFY YGZXJSDYJCFYECE YXKCSF", kPeriodKey, kPeriodKey),
    };
    static const KindTable labourByRowId =
        Make(K::LWBC, "", "FY YXKCSF ZYCB", (std::string(kPeriodKey) + " WYID").c_str(), kRowIdKey);
    if (kind == K::LWBC && sdxm != "0402" && sdxm != "0403")
        return labourByRowId;
    return tables[static_cast<size_t>(kind)];
}

}  // namespace kwo
