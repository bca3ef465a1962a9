#include "withholding/managers/KindTables.h"

#include <sstream>

namespace kwo {

namespace {

// Every column of the kinds' tables has one format wherever it occurs.
ColumnFormat FormatOf(const std::string& name) {
    static const char* const integers[] = {"KJYWRID", "SJLY", "GXBZ", "FTYFS", "SFYCXLQ", "YearNum"};
    static const char* const texts[] = {"NSRID", "WYID", "SDYF", "SDXM", "KJYF", "BZ"};
    for (const char* n : integers)
        if (name == n)
            return ColumnFormat::Integer;
    for (const char* n : texts)
        if (name == n)
            return ColumnFormat::Text;
    if (name == "QSRQ" || name == "ZZRQ")
        return ColumnFormat::Date;
    return ColumnFormat::Amount;
}

std::vector<std::string> Names(const char* list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; in >> name;)
        names.push_back(name);
    return names;
}

KindTable Make(const char* table, const char* columns, const char* updateColumns, const char* updateKey,
               const char* deleteKey) {
    KindTable t;
    t.table = table;
    for (const std::string& name : Names(columns))
        t.columns.push_back({name, FormatOf(name), {}});
    t.updateColumns = Names(updateColumns);
    t.updateKey = Names(updateKey);
    t.deleteKey = Names(deleteKey);
    return t;
}

constexpr const char* kKey6 = "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM";
constexpr const char* kKey4 = "KJYWRID NSRID SDYF SDXM";

}  // namespace

const KindTable& WageTable() {
    static const KindTable t = [] {
        KindTable k =
            Make("KWO_YKYJ_GZXJB",
                 "KJYWRID NSRID WYID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD JBYLAOBXF JBYLBXF SYBXF "
                 "ZFGJJ BQZXKCHJ ZNJYZC DBYLZC JXJYZC SYLRZC ZFDKLXZC ZFZJZC BQZXFJKCHJ NJ SYJKBX SYYLBX "
                 "JCFY QT QTJE BQQTKCHJ KCJJCHJ JMSE YKJSE GXBZ BZ ZNJYZCLJ DBYLZCLJ JXJYZCLJ SYLRZCLJ "
                 "ZFDKLXZCLJ ZFZJZCLJ ZXFJKCHJLJ ZYKCDJZE",
                 "KJYF SJLY SRE MSSD JBYLAOBXF JBYLBXF SYBXF ZFGJJ BQZXKCHJ ZNJYZC DBYLZC JXJYZC SYLRZC "
                 "ZFDKLXZC ZFZJZC BQZXFJKCHJ NJ SYJKBX SYYLBX JCFY QT QTJE BQQTKCHJ KCJJCHJ JMSE YKJSE GXBZ "
                 "BZ ZYKCDJZE ZNJYZCLJ DBYLZCLJ JXJYZCLJ SYLRZCLJ ZFDKLXZCLJ ZFZJZCLJ ZXFJKCHJLJ",
                 kKey6, kKey6);
        k.newRowIdOnInsert = true;
        k.periodInKey = true;
        return k;
    }();
    return t;
}

const KindTable& LabourTable(bool accumulated) {
    static const char* const columns =
        "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX JCFY QT QTJE BQQTKCHJ KCJJCHJ "
        "JMSE YKJSE GXBZ BZ ZYKCDJZE FY YXKCDSF ZYCB WYID";
    static const char* const sets =
        "KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX JCFY QT QTJE BQQTKCHJ KCJJCHJ JMSE YKJSE GXBZ BZ ZYKCDJZE FY "
        "YXKCDSF ZYCB";
    static const char* const key = "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM WYID";
    // A row id alone would reach another agent's or month's row were ids ever shared.
    static const KindTable general = [] {
        KindTable k = Make("KWO_YKYJ_FGZXJB", columns, sets, key, "WYID KJYWRID SDYF");
        k.filterKey = {"WYID"};
        return k;
    }();
    static const KindTable cumulative = Make("KWO_YKYJ_FGZXJB", columns, sets, key, key);
    return accumulated ? cumulative : general;
}

namespace {

KindTable ShortFee(const char* table) {
    KindTable k = Make(
        table,
        "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX JCFY QT QTJE BQQTKCHJ "
        "KCJJCHJ JMSE YKJSE GXBZ BZ ZYKCDJZE FY WYID",
        "KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX JCFY QT QTJE BQQTKCHJ KCJJCHJ JMSE YKJSE GXBZ BZ ZYKCDJZE FY",
        "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM WYID", "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM WYID");
    k.filterKey = {"WYID"};
    return k;
}

}  // namespace

const KindTable& AuthorTable() {
    static const KindTable t = ShortFee("KWO_YKYJ_FGZXJB");
    return t;
}

const KindTable& RoyaltyTable() {
    static const KindTable t = ShortFee("KWO_YKYJ_FGZXJB");
    return t;
}

const KindTable& BonusTable() {
    static const KindTable t = Make(
        "KWO_YKYJ_QNJMXB",
        "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX DYGZ DYGZJCFY YGZXJSDYJCFYECE "
        "QT QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE JMSE YKJSE GXBZ BZ JCFY",
        "KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX DYGZ DYGZJCFY YGZXJSDYJCFYECE QT QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE "
        "JMSE YKJSE GXBZ BZ JCFY",
        kKey6, kKey6);
    return t;
}

const KindTable& AnnuityTable() {
    static const KindTable t = Make(
        "KWO_YKYJ_NJLQMXB",
        "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE YWSJFE QBJFE FTYFS SFYCXLQ MSSD NJ SYJKBX SYYLBX QT "
        "QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE JMSE YKJSE GXBZ BZ JCFY",
        "KJYF SJLY SRE YWSJFE QBJFE FTYFS SFYCXLQ MSSD NJ SYJKBX SYYLBX QT QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE "
        "JMSE "
        "YKJSE GXBZ BZ JCFY",
        kKey4, kKey4);
    return t;
}

const KindTable& EquityTable() {
    static const KindTable t =
        Make("KWO_YKYJ_GRGQJLSRMXB",
             "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE LJSRE MSSD QT ZYKCDJZE JMSE YKJSE "
             "GXBZ BZ",
             "KJYF SJLY SRE LJSRE MSSD QT ZYKCDJZE JMSE YKJSE GXBZ BZ", kKey6, kKey6);
    return t;
}

const KindTable& SeveranceTable() {
    static const KindTable t =
        Make("KWO_YKYJ_JCLDHTYCXBCB",
             "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX QT QTJE BQQTKCHJ KCJJCHJ "
             "ZYKCDJZE JMSE YKJSE GXBZ BZ JCFY",
             "KJYF SJLY SRE MSSD NJ SYJKBX SYYLBX QT QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE JMSE YKJSE GXBZ BZ JCFY",
             kKey4, kKey6);
    return t;
}

const KindTable& EarlyRetirementTable() {
    static const KindTable t = Make(
        "KWO_YKYJ_TQTXMXB",
        "KJYWRID NSRID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD YearNum QT QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE JMSE "
        "YKJSE GXBZ BZ JCFY",
        "KJYF SJLY SRE MSSD YearNum QT QTJE BQQTKCHJ KCJJCHJ ZYKCDJZE JMSE YKJSE GXBZ BZ JCFY", kKey4, kKey6);
    return t;
}

const KindTable& SummaryTable() {
    static const KindTable t = [] {
        KindTable k = Make(
            "KWO_YKYJ_HZSJMXB",
            "KJYWRID WYID QSRQ ZZRQ SDYF SDXM KJYF SJLY SRE MSSD JBYLAOBXF JBYLBXF SYBXF ZFGJJ BQZXKCHJ NJ "
            "SYJKBX SYYLBX JCFY QT QTJE BQQTKCHJ KCJJCHJ JMSE YKJSE GXBZ BZ ZNJYZCLJ DBYLZCLJ JXJYZCLJ "
            "SYLRZCLJ "
            "ZFDKLXZCLJ ZFZJZCLJ ZXFJKCHJLJ ZYKCDJZE FY LJSRE LJFY LJJCFY LJZXKC LJQTKC LJZYKCDJZE YNSSDE SL "
            "SSKCS YNSE YBTSE YJCFY YXKCDSF",
            "KJYF SJLY SRE MSSD JBYLAOBXF JBYLBXF SYBXF ZFGJJ BQZXKCHJ NJ SYJKBX SYYLBX JCFY QT QTJE "
            "BQQTKCHJ "
            "KCJJCHJ JMSE YKJSE GXBZ BZ ZYKCDJZE ZNJYZCLJ DBYLZCLJ JXJYZCLJ SYLRZCLJ ZFDKLXZCLJ ZFZJZCLJ "
            "ZXFJKCHJLJ FY LJSRE LJFY LJJCFY LJZXKC LJQTKC LJZYKCDJZE YNSSDE SSKCS YNSE YBTSE YJCFY YXKCDSF",
            "KJYWRID SL SDYF SDXM QSRQ ZZRQ", "KJYWRID SL SDYF SDXM");
        k.newRowIdOnInsert = true;
        k.filterKey = {"KJYWRID", "SL", "SDYF", "SDXM"};
        return k;
    }();
    return t;
}

}  // namespace kwo
