#include <gtest/gtest.h>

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

}  // namespace
}  // namespace schema_test
