#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "framework/core/TextCodec.h"

#include "schema/SchemaDialect.h"
#include "schema/UpgradeInfo.h"
#include "schema/tests/SchemaFixture.h"

namespace schema_test {
namespace {

const std::string kShipped = std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml";

TEST_F(SchemaTest, ShippedFileAppliesCleanlyToAnEmptyDatabase) {
    ASSERT_EQ(Run(kShipped), 0) << lift_->GetErrorMsg();

    auto info = kwo::LoadUpgradeInfo(kShipped);
    ASSERT_GT(info->GetCount(), 0);
    EXPECT_EQ(Version(), info->GetItem(info->GetCount() - 1)->GetVersion() + "\n");

    // Every table and column of the file is there.
    for (int s = 0; s < info->GetCount(); ++s) {
        auto tables = info->GetItem(s)->GetTableUpgrade();
        for (int t = 0; t < tables->GetCount(); ++t) {
            auto table = tables->GetItem(t);
            if (!kwo::EqualsNoCase(table->GetType(), "ADD"))
                continue;
            EXPECT_TRUE(db_->TableExists(table->GetName())) << table->GetName();
            auto defs = table->GetFielddefs();
            for (int f = 0; f < defs->GetCount(); ++f)
                EXPECT_TRUE(db_->FieldExists(table->GetName(), defs->GetItem(f)->GetName()))
                    << table->GetName() << "." << defs->GetItem(f)->GetName();
        }
    }

    // A second run finds the database current and changes nothing.
    const std::string before = Snapshot();
    EXPECT_EQ(Run(kShipped), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Snapshot(), before);
}

// Every column has a type of the groups, a name, and a table that names it once.
TEST(ShippedUpgrade, EveryColumnIsTyped) {
    auto info = kwo::LoadUpgradeInfo(kShipped);
    for (int s = 0; s < info->GetCount(); ++s) {
        auto step = info->GetItem(s);
        EXPECT_FALSE(step->GetVersion().empty());
        auto tables = step->GetTableUpgrade();
        for (int t = 0; t < tables->GetCount(); ++t) {
            auto table = tables->GetItem(t);
            auto defs = table->GetFielddefs();
            std::set<std::string> names;
            for (int f = 0; f < defs->GetCount(); ++f) {
                auto def = defs->GetItem(f);
                const std::string where = table->GetName() + "." + def->GetName();
                EXPECT_NE(kwo::GroupOf(def->GetDatatype()), kwo::DataTypeGroup::None) << where;
                EXPECT_NE(kwo::GroupOf(def->GetDatatype()), kwo::DataTypeGroup::AutoInc) << where;
                EXPECT_NO_THROW(def->GetLength()) << where;
                EXPECT_TRUE(names.insert(kwo::AsciiUpper(def->GetName())).second) << "twice: " << where;
            }
        }
        auto added = step->GetFieldADD();
        for (int f = 0; f < added->GetCount(); ++f)
            EXPECT_NE(kwo::GroupOf(added->GetItem(f)->GetDatatype()), kwo::DataTypeGroup::None);
    }
}

// The column lists that the services write and read, as their statements name them.
TEST_F(SchemaTest, ShippedSchemaTakesTheServicesColumnLists) {
    ASSERT_EQ(Run(kShipped), 0) << lift_->GetErrorMsg();
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"CSB", "CSLX, CSM, CSZ"},
        {"RZB", "KJYWRID, YHM, CZSJ, CZNR"},
        {"USERPZB", "KJYWRID, PZMC, PZMS, PZLX, PZVALUE"},
        {"KJYWRXXB", "KJYWRID, KJYWRBM, KJYWRMC, DJXH, NSRSBH, ZGSWJG, ZGSWSKFJ_DM, YXBZ"},
        {"KJYWRXXBMFB", "KJYWRID, KJYWRBM, FBMSBSFQY, BMBH, YXBZ"},
        {"NSRJCXXZB",
         "KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, GJ, SFCJ, SFGL, SFLS, NSRSBH, ZZRDJXH, ZZRDZDAH, "
         "ZZRDAH, RZZT, SBZT, SFJWRY, SFBMD, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ_JD, LXDZ, "
         "HJSZD_SHENG, HJSZD_SHI, HJSZD_QX, HJSZD_JD, HJSZD_XXDZ"},
        {"NSRJCXXBDB", "KJYWRID, NSRID, SDYF, BDYF, SFCJLSGL, SFGD, SFGY, NSRZT, GXSJ"},
        {"NSRJCXXFB", "KJYWRID, NSRID, WJRLXDZ_SHENG, WJRLXDZ_SHI, WJRLXDZ_QX, WJRLXDZ_JD, WJRLXDZ_XXDZ"},
        {"KWO_YKYJ_GZXJB",
         "KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, MSSD, JBYLAOBXF, JBYLBXF, SYBXF, "
         "ZFGJJ, "
         "BQZXKCHJ, ZNJYZC, DBYLZC, JXJYZC, SYLRZC, ZFDKLXZC, ZFZJZC, BQZXFJKCHJ, NJ, SYJKBX, SYYLBX, JCFY, "
         "QT, "
         "QTJE, BQQTKCHJ, KCJJCHJ, JMSE, YKJSE, GXBZ, BZ, ZNJYZCLJ, DBYLZCLJ, JXJYZCLJ, SYLRZCLJ, "
         "ZFDKLXZCLJ, "
         "ZFZJZCLJ, ZXFJKCHJLJ, ZYKCDJZE"},
        {"KWO_YKYJ_FGZXJB",
         "KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, MSSD, NJ, SYJKBX, SYYLBX, JCFY, QT, QTJE, "
         "BQQTKCHJ, KCJJCHJ, JMSE, YKJSE, GXBZ, BZ, ZYKCDJZE, FY, YXKCDSF, ZYCB, WYID"},
        {"KWO_YKYJ_QNJMXB",
         "KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, MSSD, NJ, SYJKBX, SYYLBX, DYGZ, DYGZJCFY, "
         "YGZXJSDYJCFYECE, QT, QTJE, BQQTKCHJ, KCJJCHJ, ZYKCDJZE, JMSE, YKJSE, GXBZ, BZ, JCFY"},
        {"KWO_YKYJ_NJLQMXB",
         "KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, YWSJFE, QBJFE, FTYFS, SFYCXLQ, MSSD, NJ, "
         "SYJKBX, SYYLBX, QT, QTJE, BQQTKCHJ, KCJJCHJ, ZYKCDJZE, JMSE, YKJSE, GXBZ, BZ, JCFY"},
        {"KWO_YKYJ_GRGQJLSRMXB",
         "KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, LJSRE, MSSD, QT, ZYKCDJZE, JMSE, YKJSE, "
         "GXBZ, "
         "BZ"},
        {"KWO_YKYJ_JCLDHTYCXBCB",
         "KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, MSSD, NJ, SYJKBX, SYYLBX, QT, QTJE, "
         "BQQTKCHJ, "
         "KCJJCHJ, ZYKCDJZE, JMSE, YKJSE, GXBZ, BZ, JCFY, WYID"},
        {"KWO_YKYJ_TQTXMXB",
         "KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SJLY, SRE, MSSD, YearNum, QT, QTJE, BQQTKCHJ, "
         "KCJJCHJ, "
         "ZYKCDJZE, JMSE, YKJSE, GXBZ, BZ, JCFY, WYID"},
        {"KWO_YKYJ_HZSJMXB",
         "KJYWRID,WYID,QSRQ,ZZRQ,SDYF,SDXM,KJYF,SJLY,SRE,MSSD,JBYLAOBXF,JBYLBXF,SYBXF,ZFGJJ,BQZXKCHJ,NJ,"
         "SYJKBX,"
         "SYYLBX,JCFY,QT,QTJE,BQQTKCHJ,KCJJCHJ,JMSE,YKJSE,GXBZ,BZ,ZNJYZCLJ,DBYLZCLJ,JXJYZCLJ,SYLRZCLJ,"
         "ZFDKLXZCLJ,"
         "ZFZJZCLJ,ZXFJKCHJLJ,ZYKCDJZE,FY,LJSRE,LJFY,LJJCFY,LJZXKC,LJQTKC,LJZYKCDJZE,YNSSDE,SL,SSKCS,YNSE,"
         "YBTSE,"
         "YJCFY,YXKCDSF"},
        {"KWO_ZXFJKC_KCJEB", "KJYWRID, BSND, NSRID, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ"},
        {"KWO_YKYJ_GZXJJSB",
         "KJYWRID, SDYF, NSRID, SRE,MSSR, ZXKC, QTKC, ZXFJKC, KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, "
         "YINGKJSE, YKJSE, YBTSE, ZYKCDJZE"},
        {"KWO_YKYJ_GZXJFCB",
         "KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, "
         "YINGKJSE, YKJSE, YBTSE, SBSJBZ, ZYKCDJZE"},
        {"KWO_YKYJ_QNJMXJSB",
         "KJYWRID, SDYF, NSRID, SDXM,KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YBTSE, ZYKCDJZE, DYGZ, "
         "DYGZJCFY, YGZXJSDYJCFYECE"},
        {"KWO_YKYJ_GRGQJLSRJSB", "KJYWRID, SDYF, NSRID, SDXM, YNSSDE, SL, SSKCS, YNSE, YBTSE, YINGKJSE"},
        {"KWO_YKYJ_FGZXJJSB",
         "KJYWRID, SDYF, NSRID, SDXM,KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YBTSE, ZYKCDJZE, WYID"},
        {"KWO_YKYJ_FGZXJLJJSB",
         "KJYWRID, SDYF, SDXM, NSRID, SRE,MSSR, QTKC, KCXMHJ, JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, "
         "YKJSE, YBTSE, ZYKCDJZE, FY"},
        {"KWO_YKYJ_WYLJB",
         "KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, YKJSE, GXBZ, ZNJYZC, SYLRZC, "
         "ZFDKLXZC,ZFZJZC,JXJYZC,ZYKCDJZE, FY"},
        {"KWO_YKYJ_JMMXB", "KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY"},
        {"KWO_YKYJ_SYJKBXMXB",
         "KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ,BZ, NDBF, YDBF, BQKCJE, BDSXRQ, SJLY, LSID"},
        {"KWO_YKYJ_SYYLBXMXB",
         "KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, NDBF, YDBF, BQKCJE, SJLY, LSID"},
        {"KWO_YKYJ_SBCB", "KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE, KCJJCHJ, MSSD, YBTSE,GXBZ"},
        {"KWO_YKYJ_SBZB",
         "KJYWRID, SDYF, KJYF, WYSBH, SBRS, SBRC, SBCS, SRE, YNSE, YINGKJSE, YKJSE, YBTSE, SBLX, SBBZ, SBSJ, "
         "SBFKBZ, FKSJ, SBFKXX, ZFBZ, ZFPCH, KKFKBZ, KKFKXX, YZPZXH, YHDZSPHM, MD5BM, SCSJ, ZFSJ, MARK"},
    };
    for (const auto& [table, columns] : lists) {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT " + columns + " FROM " + table + " WHERE 1=0"))
            << table << ": " << q->GetLastErrorText();
    }
}

// An amendment copies a month by the main table's column list into its backup table.
TEST_F(SchemaTest, BackupTablesHaveTheirMainTablesColumns) {
    ASSERT_EQ(Run(kShipped), 0) << lift_->GetErrorMsg();
    auto columns = [&](const std::string& table) {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT * FROM " + table + " WHERE 1=0")) << table;
        std::string names;
        auto record = q->GetRecord();
        for (int i = 0; i < record->GetCount(); ++i)
            names += record->GetField(i)->GetFieldName() + ",";
        return names;
    };
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"KWO_YKYJ_GZXJB", "KWO_YKYJ_GZXJBBG"},
        {"KWO_YKYJ_FGZXJB", "KWO_YKYJ_FGZXJBBG"},
        {"KWO_YKYJ_QNJMXB", "KWO_YKYJ_QNJMXBBG"},
        {"KWO_YKYJ_NJLQMXB", "KWO_YKYJ_NJLQMXBBG"},
        {"KWO_YKYJ_GRGQJLSRMXB", "KWO_YKYJ_GRGQJLSRMXBBG"},
        {"KWO_YKYJ_JCLDHTYCXBCB", "KWO_YKYJ_JCLDHTYCXBCBBG"},
        {"KWO_YKYJ_TQTXMXB", "KWO_YKYJ_TQTXMXBBG"},
        {"KWO_YKYJ_HZSJMXB", "KWO_YKYJ_HZSJMXBBG"},
        {"KWO_YKYJ_GZXJJSB", "KWO_YKYJ_GZXJJSBGB"},
        {"KWO_YKYJ_GZXJFCB", "KWO_YKYJ_GZXJFCBGB"},
        {"KWO_YKYJ_FGZXJJSB", "KWO_YKYJ_FGZXJJSBGB"},
        {"KWO_YKYJ_SBCB", "KWO_YKYJ_SBCBBG"},
        {"KWO_YKYJ_NJLQJSB", "KWO_YKYJ_NJLQJSBBG"},
        {"KWO_YKYJ_GRGQJLSRJSB", "KWO_YKYJ_GRGQJLSRJSBBG"},
        {"KWO_YKYJ_TQTXJSB", "KWO_YKYJ_TQTXJSBBG"},
        {"KWO_YKYJ_JCLDHTYCXBCJSB", "KWO_YKYJ_JCLDHTYCXBCJSBBG"},
        {"KWO_YKYJ_FGZXJLJJSB", "KWO_YKYJ_FGZXJLJJSBBG"},
    };
    for (const auto& [main, backup] : pairs) {
        EXPECT_NE(columns(main), "") << main;
        EXPECT_EQ(columns(backup), columns(main)) << backup;
    }
}

// The shipped file as it stood before its step `version`: the file a stored database was brought to.
std::string ShippedBefore(const std::string& version) {
    std::ifstream in(kShipped, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t from = text.find("<SchemaLift Version=\"" + version + "\">");
    const size_t to = text.rfind("</UpgradeInfo>");
    EXPECT_NE(from, std::string::npos) << version;
    if (from != std::string::npos && to != std::string::npos && from < to)
        text.erase(from, to - from);
    return text;
}

// An income table keyed with the month second since a step of its own: its key's columns as they were
// and as they are (PRAGMA index_info of its key), and a row of a key its rows hold.
struct MonthKeyed {
    const char* table;
    const char* keyBefore;
    const char* keyAfter;
    const char* stored;  // the columns and values of a stored row's key
};
const MonthKeyed kMonthKeyed[] = {
    {"KWO_YKYJ_GZXJB", "0|0|KJYWRID\n1|1|NSRID\n2|3|QSRQ\n3|4|ZZRQ\n4|5|SDYF\n5|6|SDXM\n",
     "0|0|KJYWRID\n1|5|SDYF\n2|1|NSRID\n3|3|QSRQ\n4|4|ZZRQ\n5|6|SDXM\n",
     "(KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, WYID, SRE) VALUES (7, 'P1', '2025-02-01', '2025-02-01', "
     "'202502', '0101', 'P1202502', 1)"},
    {"KWO_YKYJ_FGZXJB", "0|0|KJYWRID\n1|1|NSRID\n2|3|QSRQ\n3|4|ZZRQ\n4|5|SDYF\n5|6|SDXM\n6|2|WYID\n",
     "0|0|KJYWRID\n1|5|SDYF\n2|1|NSRID\n3|3|QSRQ\n4|4|ZZRQ\n5|6|SDXM\n6|2|WYID\n",
     "(KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, WYID, SRE) VALUES (7, 'P1', '2025-02-01', '2025-02-01', "
     "'202502', '0401', 'P1202502', 1)"},
};

// A database the client made before the wage and labour rows were keyed with the month first opens
// with the same rows under the same row ids (gaps and all), the same columns and one row a key, and saves a
// month's rows into the key's month rather than among every month of each payee.
TEST_F(SchemaTest, AStoredDatabaseTakesTheIncomeKeysWithTheMonthFirst) {
    const fs::path before = dir_ / "before.xml";
    std::ofstream(before, std::ios::binary) << ShippedBefore("2.1.0");
    ASSERT_EQ(Run(before.string()), 0) << lift_->GetErrorMsg();
    ASSERT_NE(Version(), "2.1.0\n");
    // Payees over three months, two items, two payments and two periods of a month, flagged and not.
    for (const char* month : {"202501", "202502", "202503"}) {
        const std::string m = month;
        const std::string first = "'" + m.substr(0, 4) + "-" + m.substr(4) + "-01'";
        for (int payee = 1; payee <= 3; ++payee) {
            const std::string id = "'P" + std::to_string(payee) + "'";
            const std::string values = "(7, " + id + ", " + id + " || '" + m + "', " + first + ", " + first +
                                       ", '" + m + "', " + std::to_string(8000 + payee) + ".25, " +
                                       std::to_string(payee % 2) + ", '说明''" + m + "'";
            const std::string columns = " (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SRE, GXBZ, BZ, SDXM";
            Exec("INSERT INTO KWO_YKYJ_GZXJB" + columns + ", BQZXKCHJ) VALUES " + values + ", '0101', 1000)");
            Exec("INSERT INTO KWO_YKYJ_FGZXJB" + columns + ", FY) VALUES " + values + ", '0401', 800)");
            if (payee == 2) {
                Exec("INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES (7, " +
                     id + ", " + first + ", " + first + ", '" + m + "', '0104', 300)");
                Exec(
                    "INSERT INTO KWO_YKYJ_FGZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES "
                    "(7, " +
                    id + ", 'SECOND" + m + "', " + first + ", " + first + ", '" + m + "', '0401', 300)");
            }
        }
        Exec(
            "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES (8, 'P1', "
            "'2025-01-01', '2025-01-15', '" +
            m + "', '0101', 5000)");
    }
    // Row ids with gaps, as deletions leave them: a step that numbers the rows anew does not keep them.
    for (const MonthKeyed& t : kMonthKeyed)
        Exec(std::string("DELETE FROM ") + t.table +
             " WHERE SDYF = '202501' AND (NSRID = 'P3' OR KJYWRID = 8)");
    // Each column's name, type, whether it takes a null and its default, in the table's order.
    auto columns = [&](const std::string& table) {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("PRAGMA table_info(" + table + ")"));
        std::string out;
        for (q->First(); !q->IsEof(); q->Next()) {
            auto f = q->GetFields();
            for (const char* name : {"name", "type", "notnull", "dflt_value"})
                out += f->FieldByName(name)->AsString() + "|";
            out += "\n";
        }
        return out;
    };
    auto key = [&](const std::string& table) {
        return Rows("PRAGMA index_info(sqlite_autoindex_" + table + "_1)");
    };
    auto everyRow = [](const std::string& table) {
        return "SELECT rowid, * FROM " + table + " ORDER BY rowid";
    };
    auto month = [](const std::string& table) {
        return "SELECT NSRID, SDXM, WYID, SRE, GXBZ FROM " + table +
               " WHERE KJYWRID = 7 AND SDYF = '202502' ORDER BY NSRID, QSRQ, ZZRQ, SDXM, WYID";
    };
    struct Seen {
        std::string rows, monthRows, columns;
    };
    std::vector<Seen> seen;
    for (const MonthKeyed& t : kMonthKeyed) {
        SCOPED_TRACE(t.table);
        ASSERT_EQ(Count(t.table), t.table == std::string("KWO_YKYJ_GZXJB") ? 13 : 11);
        ASSERT_EQ(Count(t.table, "rowid = 4"), 0);
        ASSERT_EQ(key(t.table), t.keyBefore);
        seen.push_back({Rows(everyRow(t.table)), Rows(month(t.table)), columns(t.table)});
    }

    // Closed and opened again as the client opens a stored file, then brought to the shipped schema.
    db_ = nullptr;
    db_ = Open();
    ASSERT_TRUE(db_);
    ASSERT_EQ(Run(kShipped), 0) << lift_->GetErrorMsg();
    auto info = kwo::LoadUpgradeInfo(kShipped);
    EXPECT_EQ(Version(), info->GetItem(info->GetCount() - 1)->GetVersion() + "\n");
    for (size_t i = 0; i < std::size(kMonthKeyed); ++i) {
        const MonthKeyed& t = kMonthKeyed[i];
        SCOPED_TRACE(t.table);
        EXPECT_EQ(Rows(everyRow(t.table)), seen[i].rows);
        EXPECT_EQ(Rows(month(t.table)), seen[i].monthRows);
        EXPECT_EQ(columns(t.table), seen[i].columns);
        // The month's index of before is the key itself now.
        EXPECT_EQ(Rows(std::string("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '") +
                       t.table + "'"),
                  std::string("sqlite_autoindex_") + t.table + "_1\n");
        EXPECT_EQ(key(t.table), t.keyAfter);
        // One row a key: a second row of a key is refused, a replacing one takes the row's place.
        const int rows = Count(t.table);
        auto cmd = db_->NewCommand();
        EXPECT_FALSE(cmd->ExecSQL(std::string("INSERT INTO ") + t.table + " " + t.stored));
        Exec(std::string("INSERT OR REPLACE INTO ") + t.table + " " + t.stored);
        EXPECT_EQ(Count(t.table), rows);
        EXPECT_EQ(Count(t.table, "WYID = 'P1202502' AND SRE = 1"), 1);
    }
    // The next start finds the file current, and it reads the same once more.
    const std::string after = Snapshot();
    db_ = nullptr;
    db_ = Open();
    ASSERT_TRUE(db_);
    EXPECT_EQ(Run(kShipped), 0) << lift_->GetErrorMsg();
    EXPECT_EQ(Snapshot(), after);
}

}  // namespace
}  // namespace schema_test
