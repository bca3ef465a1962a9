#include "nonresident/managers/FJMKindTables.h"

#include <algorithm>
#include <map>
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

// A kind's stored form in the table of them.
using StoredForm = std::pair<const TFJMKind, KindTable>;

StoredForm Stored(TFJMKind kind, const char* first, const char* last, const char* updateKey,
                  const char* deleteKey) {
    return {kind, Make(kind, first, last, updateKey, deleteKey)};
}

StoredForm Classified(TFJMKind kind, const char* first, const char* last) {
    return Stored(kind, first, last, kClassifiedUpdateKey, kClassifiedDeleteKey);
}

}  // namespace

const KindTable& FJMKindTable(TFJMKind kind, const std::string& sdxm) {
    using K = TFJMKind;
    static const std::map<TFJMKind, KindTable> tables = {
        Stored(K::WJRZCGZXJ, "", "", kPeriodKey, kPeriodKey),
        Stored(K::WJRYSYJJ, "", "", kPeriodKey, kPeriodKey),
        Stored(K::JCLDHTYCXBC, "GZNX", "", kPeriodKey, kPeriodKey),
        Stored(K::GPQQXQSR, "LJXQSR GDYFS BCYNSSDE", "", kPeriodKey, kPeriodKey),
        // The commissions; the rows of ordinary and other labour remuneration follow below.
        Stored(K::LWBC, "", "FY YXKCSF ZYCB", kPeriodKey, kPeriodKey),
        Stored(K::GCSD, "", "FY", kRowIdKey, kRowIdKey),
        Stored(K::TXQSYFSD, "XDSL", "FY", kRowIdKey, kRowIdKey),
        Classified(K::LGH, "XDSL", "JJBL"),
        Classified(K::CCZL, "", ""),
        Classified(K::PMSD, "YXKCSF CCYZ SFTGCCYZPZ", "QT"),
        Classified(K::GQZR, "YXKCSF CCYZ TZDK", "QT QTHJ"),
        Classified(K::CCZR, "YXKCSF CCYZ", "QT"),
        Classified(K::ORSD, "", ""),
        Stored(K::QNJ, "", "DYGZ DYGZJCFY YGZXJSDYJCFYECE YXKCSF", kPeriodKey, kPeriodKey),
    };
    static const KindTable labourByRowId =
        Make(K::LWBC, "", "FY YXKCSF ZYCB", (std::string(kPeriodKey) + " WYID").c_str(), kRowIdKey);
    if (kind == K::LWBC && sdxm != "0402" && sdxm != "0403")
        return labourByRowId;
    return tables.at(kind);
}

}  // namespace kwo
