// The unit download over the local bureau peer: the request and its wait, packages, the record store and
// the monthly amounts in one transaction, answers still being prepared, void serials, short and broken
// lists, and the package a payroll program hands in.

#include <tuple>

#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/testing/ExchangeFixture.h"
#include "framework/core/TextCodec.h"
#include "framework/records/DefaultProgressView.h"
#include "hub/netmanagers/AnswerJson.h"
#include "transport/NetUtils.h"

namespace exchange_test {

namespace {

// A view that keeps the texts it was started with, and whether it was open when it was finished.
class RecordingView : public kwo::TDefaultProgressView {
  public:
    void Start(const std::string& text, int, const std::string&) override {
        texts.push_back(text);
        open = true;
    }
    void Finish() override { open = false; }
    std::vector<std::string> texts;
    bool open = false;
};

BureauRecord Child(const std::string& nsrid, const std::string& cjxh,
                   const std::string& zxgxsj = "2019-02-01 10:00:00") {
    BureauRecord r;
    r.zrrdah = "DA" + nsrid;
    r.kclxdm = "0201";
    r.cjxh = cjxh;
    r.zxgxsj = zxgxsj;
    r.body = ChildBody("小" + cjxh, "1101052012050100" + cjxh.substr(cjxh.size() - 2));
    return r;
}

BureauRecord Loan2(const std::string& nsrid, const std::string& cjxh) {
    BureauRecord r;
    r.zrrdah = "DA" + nsrid;
    r.kclxdm = "0204";
    r.cjxh = cjxh;
    r.zxgxsj = "2019-02-03 09:00:00";
    r.body = LoanBody({Loan("1")});
    return r;
}

BureauRecord Rent(const std::string& nsrid, const std::string& cjxh) {
    BureauRecord r;
    r.zrrdah = "DA" + nsrid;
    r.kclxdm = "0205";
    r.cjxh = cjxh;
    r.zxgxsj = "2019-02-02 08:00:00";
    r.body = RentBody("租房" + cjxh, Ms(2019, 1, 1), Ms(2019, 12, 31));
    return r;
}

// The package a payroll program hands in: the records in lists of `perList`.
// Every stored amount as one text.
const char* const amounts =
    "SELECT count(*) || ':' || group_concat(A, ';') FROM (SELECT NSRID || '|' || KCLX || '|' || KCYXQQ || "
    "'|' "
    "|| KCYXQZ || '|' || KCJE || '|' || YDBZ AS A FROM KWO_ZXFJKC_KCJEB ORDER BY A)";

json Package(const std::vector<json>& records, size_t perList) {
    json lists = json::array();
    for (size_t from = 0; from < records.size(); from += perList) {
        const json part(std::vector<json>(
            records.begin() + static_cast<std::ptrdiff_t>(from),
            records.begin() + static_cast<std::ptrdiff_t>(std::min(from + perList, records.size()))));
        lists.push_back({{"xh", lists.size() + 1},
                         {"fkmx",
                          {{"bcjls", part.size()},
                           {"zjls", records.size()},
                           {"compressZxfjkcMxListBase64", kwo::EncodeBase64(kwo::localbureau::ZipEntries(
                                                              {{"list.json", part.dump()}}))}}}});
    }
    return lists;
}

// Each kind's heads with their rows as one batch reads them all (the rows of many heads in one statement
// per table), beside those a payee's own reading finds: the same values, the same rows in the same order.
// `coSupporters`: how many co-supporters of the elderly were read.
void ExpectBulkReadingAsEachPayeesOwn(int payees, int& coSupporters) {
    coSupporters = 0;
    const std::vector<kwo::IKWO_ZXFJKC_Manager*> managers = {
        kwo::GetKWO_ZXFJKC_ZNJYManager(), kwo::GetKWO_ZXFJKC_ZFZJZCManager(),
        kwo::GetKWO_ZXFJKC_SYLRManager(), kwo::GetKWO_ZXFJKC_JXJYManager()};
    std::vector<Ref<kwo::IKWO_ZXFJKC_SBZBItems>> bulk;
    {
        kwo::ZXFJKCBatch batch;
        for (kwo::IKWO_ZXFJKC_Manager* manager : managers) {
            Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads, abnormal;
            ASSERT_TRUE(manager->LoadData("2019", heads, abnormal, nullptr));
            ASSERT_EQ(heads->GetCount(), payees);
            kwo::ZXFJKCReadOnlySpan reading;
            for (int h = 0; h < heads->GetCount(); ++h)
                ASSERT_TRUE(heads->GetSBZB(h)->LoadChildItems());
            bulk.push_back(heads);
        }
    }
    for (size_t k = 0; k < managers.size(); ++k)
        for (int h = 0; h < bulk[k]->GetCount(); ++h) {
            Ref<kwo::IKWO_ZXFJKC_SBZB> read = bulk[k]->GetSBZB(h), own;
            ASSERT_EQ(managers[k]->LoadDataByNsr("2019", read->GetNsr().get(), own, nullptr), 0);
            ASSERT_TRUE(own && own->LoadChildItems());
            EXPECT_TRUE(read->IsSame(own.get())) << read->GetNSRID();
            Ref<kwo::IKWO_ZXFJKC_SBMXBItems> rows = read->GetChildrenItems(),
                                             ownRows = own->GetChildrenItems();
            ASSERT_EQ(rows->GetCount(), ownRows->GetCount()) << read->GetNSRID();
            ASSERT_GT(rows->GetCount(), 0);
            for (int r = 0; r < rows->GetCount(); ++r)
                EXPECT_TRUE(rows->GetSBMXB(r)->IsSame(ownRows->GetSBMXB(r).get())) << read->GetNSRID();
            Ref<kwo::IKWO_ZXFJKC_SYLRZB> elderly = kwo::Query<kwo::IKWO_ZXFJKC_SYLRZB>(read),
                                         ownElderly = kwo::Query<kwo::IKWO_ZXFJKC_SYLRZB>(own);
            if (!elderly)
                continue;
            ASSERT_TRUE(ownElderly);
            Ref<kwo::IKWO_ZXFJKC_SBMXBItems> others = elderly->GetGTSYRItems(),
                                             ownOthers = ownElderly->GetGTSYRItems();
            ASSERT_EQ(others->GetCount(), ownOthers->GetCount()) << read->GetNSRID();
            coSupporters += others->GetCount();
            // Their stored values (the rest are a new record's, of the moment it is made).
            auto stored = [](kwo::IKWO_ZXFJKC_SBMXBItems* list) {
                std::string text;
                for (int r = 0; r < list->GetCount(); ++r) {
                    Ref<kwo::IKWO_ZXFJKC_SBMXB> other = list->GetSBMXB(r);
                    for (const char* name : {"KJYWRID", "NSRID", "BSND", "WYID", "TMZY", "ZZLX", "ZZHM", "XM",
                                             "GJDQ", "YNSRGX", "CZZT", "SBBZ"})
                        text += other->GetPropTextByName(name) + "|";
                    text += "\n";
                }
                return text;
            };
            EXPECT_EQ(stored(others.get()), stored(ownOthers.get())) << read->GetNSRID();
        }
}

}  // namespace

TEST_F(ExchangeTest, FirstIncrementalDownloadWaitsAndFetchesEveryPackage) {
    AddPayee("01");
    AddPayee("02");
    AddPayee("03");
    Bureau({Child("01", "C01"), Loan2("02", "L02"), Rent("03", "R03")});
    peer_->Deductions().SetScript({.recordsPerList = 1, .listsPerPackage = 1});

    Ref<RecordingView> view(new RecordingView);
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("", view.get()), 0) << Message();
    EXPECT_EQ(Message(), "下载成功，共下载3位人员的采集信息。\r\n");
    EXPECT_EQ(view->texts, (std::vector<std::string>{
                               "正在发送请求...", "下载请求已发送，请稍候，软件会自动下载专项附加扣除信息",
                               "正在下载专项附加扣除，", "正在下载专项附加扣除[2/共3个包]，",
                               "正在下载专项附加扣除[3/共3个包]，", "正在保存专项附加扣除信息"}));
    EXPECT_FALSE(view->open);

    const auto requests = peer_->Deductions().Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].service, "J108");
    EXPECT_EQ(requests[0].gxsj, "2018-01-01 00:00:00");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(requests[static_cast<size_t>(i)].service, "J109");
        EXPECT_EQ(requests[static_cast<size_t>(i)].dbxh, i);
        EXPECT_EQ(requests[static_cast<size_t>(i)].yblsh, requests[0].yblsh);
    }
    // The record: fetched, and the next incremental download asks from the latest change on.
    EXPECT_EQ(Download("0"), requests[0].yblsh + "|2|2019-02-03 09:00:00");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB", "NSRID = '01' AND SBBZ = 2"), 1);
    EXPECT_EQ(Scalar("SELECT ZNXM || '/' || CJLY || '/' || CJXH || '/' || KCYXQQ FROM KWO_ZXFJKC_ZNJYMXB"),
              "小C01/0/C01/2019-01-01");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZFDKLXB", "NSRID = '02'"), 2);
    EXPECT_EQ(
        Scalar(
            "SELECT FWZLDZ_SHENG || FWZLDZ_SHI || FWZLDZ_QX || '/' || FWZLDZ_JD FROM KWO_ZXFJKC_ZFZJZCMXB"),
        "110000110100110105/110105001");
    // The monthly amounts were recomputed with the records.
    EXPECT_GT(Count("KWO_ZXFJKC_KCJEB", "NSRID = '01' AND KCLX = '0201'"), 0);
    EXPECT_GT(Count("KWO_ZXFJKC_KCJEB", "NSRID = '02' AND KCLX = '0204'"), 0);
    EXPECT_GT(Count("KWO_ZXFJKC_KCJEB", "NSRID = '03' AND KCLX = '0205'"), 0);
    EXPECT_EQ(Service()->HasZxfjkcInfo(), 5);
    EXPECT_TRUE(Service()->IsExistZXFJKCInfos("2019"));
    EXPECT_FALSE(Service()->IsExistZXFJKCInfos("2018"));
    EXPECT_EQ(Service()->GetFKZT(), 2);

    // The next download asks for what changed after the latest record, and nothing did.
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), 0) << Message();
    EXPECT_EQ(peer_->Deductions().Requests()[4].gxsj, "2019-02-03 09:00:00");
    EXPECT_EQ(Message(), "下载成功，没有新的采集信息。\r\n");
}

TEST_F(ExchangeTest, AnAnswerStillBeingPreparedIsFetchedLaterUnderTheSameSerial) {
    AddPayee("01");
    Bureau({Child("01", "C01")});
    peer_->Deductions().SetScript({.waits = 1});

    EXPECT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), -1);
    EXPECT_EQ(Message(), "反馈请求错误：反馈信息正在生成中，请稍后再试");
    const std::string serial = peer_->Deductions().Requests()[0].yblsh;
    EXPECT_EQ(Download("0"), serial + "|1|2018-01-01 00:00:00");
    EXPECT_EQ(Service()->GetFKZT(), 1);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 0);

    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), 0) << Message();
    const auto requests = peer_->Deductions().Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].service, "J109");
    EXPECT_EQ(requests[2].yblsh, serial);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 1);
}

TEST_F(ExchangeTest, AVoidSerialEndsTheRequestAndTheNextDownloadAsksAgain) {
    AddPayee("01");
    Exec(
        "INSERT INTO KWO_ZXFJKC_XZB (KJYWRID, SFQL, KCND, YBLSH, FKBZ, SCFWDSJ) VALUES (7, '0', '2019', "
        "'UNKNOWN', 1, '2019-01-05 00:00:00')");
    EXPECT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), -1);
    EXPECT_EQ(Message(), "反馈请求错误：请求流水号无效或已过期");
    EXPECT_EQ(Download("0"), "UNKNOWN|2|2019-01-05 00:00:00");

    Bureau({Child("01", "C01")});
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), 0) << Message();
    const auto requests = peer_->Deductions().Requests();
    EXPECT_EQ(requests[1].service, "J108");
    EXPECT_EQ(requests[1].gxsj, "2019-01-05 00:00:00");
}

TEST_F(ExchangeTest, AnIncompleteOrBrokenAnswerStoresNothing) {
    AddPayee("01");
    AddPayee("02");
    struct Broken {
        const char* name;
        kwo::localbureau::DeductionScript script;
        const char* message;
    };
    for (const Broken& b : std::vector<Broken>{
             {"bcjls short of zjls", {.recordsPerList = 1, .shortBy = 1}, "下载数据缺失，请重新下载。"},
             {"a list that is no zip", {.recordsPerList = 1, .brokenList = 1}, "解压报文失败。"},
         }) {
        SCOPED_TRACE(b.name);
        Exec("DELETE FROM KWO_ZXFJKC_XZB");
        Bureau({Child("01", "C01"), Child("02", "C02")});
        peer_->Deductions().SetScript(b.script);
        EXPECT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), -1);
        EXPECT_EQ(Message(), b.message);
        EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB"), 0);
        EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 0);
        EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB"), 0);
        EXPECT_EQ(Service()->GetFKZT(), 1);  // fetched again next time
    }
}

TEST_F(ExchangeTest, AFailingEntryLeavesNoneOfTheDownload) {
    std::vector<BureauRecord> records;
    for (int i = 1; i <= 10; ++i) {
        const std::string id = i < 10 ? "0" + std::to_string(i) : std::to_string(i);
        AddPayee(id);
        records.push_back(Child(id, "C" + id));
    }
    Bureau(records);
    Exec(
        "CREATE TRIGGER refuse_third BEFORE INSERT ON KWO_ZXFJKC_ZNJYMXB WHEN NEW.CJXH = 'C03' BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), -1);
    EXPECT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 1000002);
    EXPECT_EQ(Message(), "执行数据库操作失败，请联系服务商。");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB"), 0);
    EXPECT_EQ(Service()->GetFKZT(), 1);
}

TEST_F(ExchangeTest, AFullDownloadReplacesWhatPayeesCollectedAndKeepsTheAgentsOwn) {
    AddPayee("01");
    // Stored before: a row the payee collected (downloaded earlier) and one the agent entered.
    Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '01', '2019', 2)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, WYID, CJLY, CJXH, TMZY, ZNXM, KCYXQQ, KCYXQZ, "
        "FPBL, "
        "SBBZ) VALUES (7, '01', '2019', 'OLD', '0', 'C00', 'old', '旧', '2019-01-01', '2019-12-31', 100, 2)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, WYID, CJLY, CJXH, TMZY, ZNXM, KCYXQQ, KCYXQZ, "
        "FPBL, "
        "SBBZ) VALUES (7, '01', '2019', 'OWN', '1', '', 'own', '自录', '2019-01-01', '2019-12-31', 50, 0)");
    // A loan entry with a row the agent collected stays (its payee-collected rows go); one with payee rows
    // only goes.
    AddPayee("02");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, WYID, CJLY) VALUES (7, '02', '2019', 'LA', "
        "'1'), "
        "(7, '02', '2019', 'LP', '0')");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZFDKLXB (KJYWRID, NSRID, BSND, WYID, DKFS, CJLY) VALUES (7, '02', '2019', "
        "'LA', '1', "
        "'1'), (7, '02', '2019', 'LA', '2', '0'), (7, '02', '2019', 'LP', '1', '0')");
    Bureau({Child("01", "C01")});

    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("QL=1", nullptr), 0) << Message();
    EXPECT_EQ(Scalar("SELECT group_concat(WYID) FROM KWO_ZXFJKC_ZFDKZCMXB"), "LA");
    EXPECT_EQ(Scalar("SELECT group_concat(WYID || DKFS || CJLY) FROM KWO_ZXFJKC_ZFDKLXB"), "LA11");
    EXPECT_EQ(peer_->Deductions().Requests()[0].gxsj, "");
    EXPECT_EQ(
        Scalar(
            "SELECT group_concat(WYID || ':' || CJLY, ',') FROM (SELECT WYID, CJLY FROM KWO_ZXFJKC_ZNJYMXB "
            "ORDER BY CJLY, CJXH)"),
        Scalar("SELECT WYID FROM KWO_ZXFJKC_ZNJYMXB WHERE CJXH = 'C01'") + ":0,OWN:1");
    // Its own download record; the stored head was updated, not replaced.
    EXPECT_EQ(Download("1").substr(Download("1").find('|')), "|2|2019-02-01 10:00:00");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYZB", "SFGX = 1"), 1);
    EXPECT_GT(Count("KWO_ZXFJKC_KCJEB", "NSRID = '01'"), 0);
}

TEST_F(ExchangeTest, ResultTextsOfTheAutomaticDownload) {
    AddPayee("01");
    // Nothing at the bureau.
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("ZD=1", nullptr), 0) << Message();
    EXPECT_EQ(Message(), "下载成功，没有新的采集信息。");
    Bureau({Child("01", "C01", "2019-03-01 00:00:00")});
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("ZD=1", nullptr), 0) << Message();
    EXPECT_EQ(Message(),
              "下载成功，共下载【1】位人员的采集信息，可从【专项附加扣除信息采集】菜单进行查看和维护。在收入"
              "信息填写完成"
              "后，可通过预填功能享受专项附加扣除。\r\n");
    // A failure of the automatic download clears the download records, so the next one asks anew.
    Bureau({Child("01", "C02", "2019-04-01 00:00:00")});
    peer_->Deductions().SetScript({.shortBy = 1});
    EXPECT_EQ(Service()->DownLoadZXFJKXInfo("ZD=1", nullptr), -1);
    EXPECT_EQ(Message(), "下载失败，【下载数据缺失，请重新下载。】。");
    EXPECT_EQ(Count("KWO_ZXFJKC_XZB"), 0);
}

TEST_F(ExchangeTest, RejectedRecordsAreCountedAndTheRestStored) {
    AddPayee("01");
    BureauRecord unknown = Child("99", "C99");
    BureauRecord illness = Child("01", "D01");
    illness.kclxdm = "0203";
    BureauRecord wrongKind = Child("01", "X01");
    wrongKind.kclxdm = "0299";
    Bureau({Child("01", "C01"), unknown, illness, wrongKind});
    ASSERT_EQ(Service()->DownLoadZXFJKXInfo("", nullptr), 0) << Message();
    EXPECT_EQ(Impl()->DownloadedRecords(), 4);
    EXPECT_EQ(Impl()->StoredRecords(), 1);
    EXPECT_EQ(Impl()->FailedRecords(), 3);
    EXPECT_EQ(Impl()->SkippedRecords(), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 1);
}

TEST_F(ExchangeTest, APackageHandedInIsStoredAsAWholeYear) {
    AddPayee("01");
    const std::string list = json::array({json::parse(Child("01", "C01").Text())}).dump();
    const std::string zip = kwo::localbureau::ZipEntries({{"list.json", list}});
    json lists = json::array(
        {{{"xh", 1},
          {"fkmx", {{"bcjls", 1}, {"zjls", 1}, {"compressZxfjkcMxListBase64", kwo::EncodeBase64(zip)}}}}});
    const std::string gbk = *kwo::Utf8ToGbk(lists.dump());
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(gbk, nullptr), 0) << Message();
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "CJXH = 'C01'"), 1);
    EXPECT_GT(Count("KWO_ZXFJKC_KCJEB"), 0);

    // An announced record that the lists do not hold stores nothing.
    lists[0]["fkmx"]["zjls"] = 2;
    Exec("DELETE FROM KWO_ZXFJKC_ZNJYMXB");
    EXPECT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), -1);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 0);
    EXPECT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR("not json", nullptr), -1);
    EXPECT_EQ(Message(), "处理第1个(共1个)包出错：下载报文中没有数据。");
}

TEST_F(ExchangeTest, ListsOfAPackageAreJudgedInTheirOrder) {
    for (const char* id : {"01", "02", "03"})
        AddPayee(id);
    auto list = [](const std::vector<json>& records) {
        return kwo::EncodeBase64(kwo::localbureau::ZipEntries({{"list.json", json(records).dump()}}));
    };
    json unreadable = json::parse(Child("02", "C02").Text());
    unreadable["bmxxxx"] = "{not json";
    json given = json::parse(Child("03", "C03").Text());
    given["bmxxxx"] = json::parse(given["bmxxxx"].get<std::string>());  // the body as an object
    const std::string cache = Scalar("PRAGMA cache_size");
    const std::string first = list({json::parse(Child("01", "C01").Text()), unreadable});
    json lists = json::array(
        {{{"xh", 1}, {"fkmx", {{"bcjls", 2}, {"zjls", 3}, {"compressZxfjkcMxListBase64", first}}}},
         {{"xh", 2}, {"fkmx", {{"bcjls", 0}, {"zjls", 3}}}},
         {{"xh", 3}, {"fkmx", {{"bcjls", 1}, {"zjls", 3}, {"compressZxfjkcMxListBase64", list({given})}}}}});
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), 0) << Message();
    EXPECT_EQ(Impl()->DownloadedRecords(), 3);
    EXPECT_EQ(Impl()->StoredRecords(), 2);
    EXPECT_EQ(Impl()->FailedRecords(), 1);  // the body that is no JSON
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "CJXH IN ('C01', 'C03')"), 2);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "CJXH = 'C02'"), 0);

    // A later list that holds no records fails the package after the earlier ones were judged.
    lists[2]["fkmx"]["compressZxfjkcMxListBase64"] =
        kwo::EncodeBase64(kwo::localbureau::ZipEntries({{"list.json", "no list"}}));
    Exec("DELETE FROM KWO_ZXFJKC_ZNJYMXB");
    Exec("DELETE FROM KWO_ZXFJKC_KCJEB");
    EXPECT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), -1);
    EXPECT_EQ(Message(), "处理第1个(共1个)包出错：下载报文中没有数据。");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB"), 0);
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB"), 0);
    EXPECT_EQ(Scalar("PRAGMA cache_size"), cache);  // the save's larger page cache is given back
}

TEST_F(ExchangeTest, ALargePackageIsReadAheadInOrderAndStoresTheAmountsARecalculationWrites) {
    // More payees than a download's recalculation takes one by one, in more lists than are read ahead.
    const int payees = 240;
    const size_t perList = 16;
    std::vector<json> records;
    auto record = [](const std::string& id, const char* kind, const std::string& cjxh, json body) {
        BureauRecord r;
        r.zrrdah = "DA" + id;
        r.kclxdm = kind;
        r.cjxh = cjxh;
        r.body = std::move(body);
        return json::parse(r.Text());
    };
    for (int i = 0; i < payees; ++i) {
        const std::string id = std::to_string(100 + i);
        AddPayee(id);
        records.push_back(json::parse(Child(id, "C" + id).Text()));
        records.push_back(json::parse(Rent(id, "R" + id).Text()));
        // Some elderly share the support with others, a few with two.
        std::vector<json> others;
        for (int c = 0; c < i % 3; ++c)
            others.push_back({{"ywzy", "G" + std::to_string(c) + id},
                              {"sfzjlxDm", "201"},
                              {"sfzjhm", "1101051970010100" + std::to_string(10 + c)},
                              {"xm", "共同" + std::to_string(c) + id},
                              {"gjhdqszDm", "156"},
                              {"ynsrgxDm", "1"}});
        records.push_back(
            record(id, "0206", "E" + id, ElderlyBody("老人" + id, i % 2 ? "10" : "20", "1000", others)));
        records.push_back(record(id, "0202", "X" + id, DegreeBody("学历" + id)));
    }
    // Lists are judged side by side: a record of no payee in a late list still counts once.
    records.insert(records.end() - 5, json::parse(Child("999", "C999").Text()));
    json lists = Package(records, perList);
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), 0) << Message();
    EXPECT_EQ(Impl()->DownloadedRecords(), static_cast<int>(records.size()));
    EXPECT_EQ(Impl()->StoredRecords(), static_cast<int>(records.size()) - 1);
    EXPECT_EQ(Impl()->FailedRecords(), 1);
    EXPECT_EQ(Impl()->PersonCount(), payees);
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB") + Count("KWO_ZXFJKC_ZFZJZCMXB") + Count("KWO_ZXFJKC_SYLRMXB") +
                  Count("KWO_ZXFJKC_XLJYMXB"),
              static_cast<int>(records.size()) - 1);
    const std::string stored = Scalar(amounts);
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB", "KCLX = '0206'"), payees);

    int coSupporters = 0;
    ExpectBulkReadingAsEachPayeesOwn(payees, coSupporters);
    EXPECT_EQ(coSupporters, Count("KWO_ZXFJKC_SYLRFB"));
    EXPECT_EQ(Count("KWO_ZXFJKC_SYLRFB"), payees);  // 0, 1 and 2 by turns

    // Recomputed payee by payee from what is stored, the amounts are the same.
    ASSERT_EQ(Service()->ReCalcZxfjkcJE(0, nullptr), 0) << Message();
    EXPECT_EQ(Scalar(amounts), stored);

    // Downloaded again, the payees' amounts replace what they held, an amount of no record among it.
    Exec(
        "INSERT INTO KWO_ZXFJKC_KCJEB (KJYWRID, BSND, NSRID, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) VALUES (7, "
        "'2019', '100', '0201', '2019-01-01', '2019-01-31', 1, 1)");
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), 0) << Message();
    EXPECT_EQ(Scalar(amounts), stored);

    // A statement of a later list that fails undoes what the lists before stored; nothing changes.
    const int rows = Count("KWO_ZXFJKC_ZNJYMXB");
    Exec("UPDATE KWO_ZXFJKC_ZNJYMXB SET TMZY = 'old'");
    Exec(
        "CREATE TRIGGER refuse_late BEFORE INSERT ON KWO_ZXFJKC_ZNJYMXB WHEN NEW.CJXH = 'C150' BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), -1);
    EXPECT_EQ(Service()->GetErrorInfo()->GetErrorCode(), 1000002);
    EXPECT_EQ(Message(), "执行数据库操作失败，请联系服务商。");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "TMZY = 'old'"), rows);
    EXPECT_EQ(Scalar(amounts), stored);

    // A list past the first ones read ahead that holds no records fails the package, also when a
    // statement of an earlier list failed; nothing changes.
    lists[40]["fkmx"]["compressZxfjkcMxListBase64"] =
        kwo::EncodeBase64(kwo::localbureau::ZipEntries({{"list.json", "no list"}}));
    EXPECT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), -1);
    EXPECT_EQ(Message(), "处理第1个(共1个)包出错：下载报文中没有数据。");
    EXPECT_EQ(Count("KWO_ZXFJKC_ZNJYMXB", "TMZY = 'old'"), rows);
    EXPECT_EQ(Scalar(amounts), stored);
}

TEST_F(ExchangeTest, ALargeDownloadCountsTheAgentsOwnRowsBesideTheBureausAsTheRecalculationDoes) {
    // More payees than a download's recalculation takes one by one: two children, a lease, a parent and a
    // degree course each.
    const int payees = 210;
    std::vector<json> records;
    for (int i = 0; i < payees; ++i) {
        const std::string id = std::to_string(100 + i);
        AddPayee(id);
        BureauRecord first = Child(id, "C1" + id);
        if (i % 5 == 0)
            first.kcyxqz = "2019-08-31";
        records.push_back(json::parse(first.Text()));
        BureauRecord second = Child(id, "C2" + id);
        second.body = ChildBody("小二" + id, "1101052014060100" + id.substr(1), i % 2 ? "50" : "100");
        records.push_back(json::parse(second.Text()));
        BureauRecord rent = Rent(id, "R" + id);
        if (i % 3 == 0)
            rent.kcyxqz = "2019-06-30";
        records.push_back(json::parse(rent.Text()));
        BureauRecord elderly;
        elderly.zrrdah = "DA" + id;
        elderly.kclxdm = "0206";
        elderly.cjxh = "E" + id;
        elderly.body = ElderlyBody("老人" + id, i % 2 ? "10" : "20", i % 3 ? "1000" : "1500");
        records.push_back(json::parse(elderly.Text()));
        BureauRecord degree;
        degree.zrrdah = "DA" + id;
        degree.kclxdm = "0202";
        degree.cjxh = "X" + id;
        degree.kcyxqq = i % 4 ? "2019-01-01" : "2019-05-01";
        degree.body = DegreeBody("学历" + id);
        records.push_back(json::parse(degree.Text()));
    }
    const json lists = Package(records, 50);
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), 0) << Message();
    const std::string bureauOnly = Scalar(amounts);

    // Rows the agent collected himself stay beside the bureau's through a whole-year download and count
    // where no row of the bureau does: a child the bureau also has (under another name) past the bureau's
    // months, another child, a row marked deleted, a lease in another city for the months after the
    // bureau's, another parent, another degree stage, certificates kept and deleted.
    auto copyRows = [&](const char* table, const std::string& where, const std::string& set) {
        Exec("DROP TABLE IF EXISTS temp.own");
        Exec(std::string("CREATE TEMP TABLE own AS SELECT * FROM ") + table + " WHERE " + where);
        Exec("UPDATE temp.own SET WYID = WYID || 'A', CJXH = CJXH || 'A', CJLY = '1', " + set);
        Exec(std::string("INSERT INTO ") + table + " SELECT * FROM temp.own");
    };
    copyRows("KWO_ZXFJKC_ZNJYMXB", "CJXH LIKE 'C1%' AND CAST(NSRID AS INTEGER) % 5 = 0",
             "ZNXM = ZNXM || '乙', CJSJ = '2019-03-01 10:00:00', KCYXQQ = '2019-06-01', KCYXQZ = "
             "'2019-12-31', FPBL = 50");
    copyRows("KWO_ZXFJKC_ZNJYMXB", "CJXH LIKE 'C1%' AND CAST(NSRID AS INTEGER) % 5 = 1",
             "ZNZZHM = '110105201601010011', KCYXQQ = '2019-04-01', FPBL = 100");
    copyRows("KWO_ZXFJKC_ZNJYMXB", "CJXH LIKE 'C2%' AND CAST(NSRID AS INTEGER) % 5 = 2",
             "ZNZZHM = '110105201601010022', CZZT = 2");
    copyRows("KWO_ZXFJKC_ZFZJZCMXB", "CAST(NSRID AS INTEGER) % 3 = 0",
             "GZCS = '320500', KCYXQQ = '2019-07-01', KCYXQZ = '2019-12-31'");
    copyRows("KWO_ZXFJKC_SYLRMXB", "CAST(NSRID AS INTEGER) % 4 = 0",
             "ZZHM = '110105195101010022', CJSJ = '2019-04-01 10:00:00'");
    copyRows("KWO_ZXFJKC_XLJYMXB", "CAST(NSRID AS INTEGER) % 6 = 0", "JYJD = '30', KCYXQQ = '2019-01-01'");
    for (const char* state : {"0", "2"})
        Exec(std::string("INSERT INTO KWO_ZXFJKC_FXLJYMXB (KJYWRID, NSRID, WYID, BSND, KCYXQQ, KCYXQZ, CJSJ, "
                         "CJLY, CZZT, SBBZ, CJXH, TMZY) SELECT KJYWRID, NSRID, WYID || 'Z', BSND, KCYXQQ, "
                         "KCYXQZ, CJSJ, '1', ") +
             state + ", SBBZ, CJXH || 'Z' || " + state +
             ", TMZY FROM KWO_ZXFJKC_XLJYMXB WHERE CJLY = '0' AND CAST(NSRID AS INTEGER) % 7 = " + state);
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), 0) << Message();
    const std::string withOwn = Scalar(amounts);
    EXPECT_NE(withOwn, bureauOnly);

    // Recomputed payee by payee from what is stored, the amounts are the same.
    ASSERT_EQ(Service()->ReCalcZxfjkcJE(0, nullptr), 0) << Message();
    EXPECT_EQ(Scalar(amounts), withOwn);
}

TEST_F(ExchangeTest, ALargeDownloadFiguresAPayeesAmountsFromTheBureausRecordsAndHisOwnTogether) {
    // More payees than a download's recalculation takes one by one, a child shared half and half and a
    // lease each; the first also has a child the agent entered himself before the download, wholly his,
    // from April.
    const int payees = 205;
    std::vector<json> records;
    for (int i = 0; i < payees; ++i) {
        const std::string id = std::to_string(100 + i);
        AddPayee(id);
        BureauRecord child = Child(id, "C" + id);
        child.body = ChildBody("小" + id, "1101052012050100" + id.substr(1), "50");
        records.push_back(json::parse(child.Text()));
        records.push_back(json::parse(Rent(id, "R" + id).Text()));
    }
    Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '100', '2019', 0)");
    Exec(
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, CJSJ, ZNXM, ZNZZLX, "
        "ZNZZHM, ZNCSNY, ZNGJDQ, SJYJD, SJYRQQ, JDGJDQ, JDXX, FPBL, KCYXQQ, KCYXQZ) VALUES (7, '100', "
        "'2019', "
        "'OWN1', 0, 0, '1', '2019-03-01 10:00:00', '小乙', '201', '110105201601010011', '2016-01-01', '156', "
        "'20', '2019-04-01', '156', '实验小学', 100, '2019-04-01', '2019-12-31')");
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(Package(records, 50).dump()), nullptr), 0)
        << Message();
    // A child's education is 1,000 yuan a month in 2019, each child on his own: half of it for the
    // bureau's child, all of it for the agent's own from April.
    auto children = [&](const std::string& nsrid) {
        return Scalar(
            "SELECT group_concat(A, ';') FROM (SELECT KCYXQQ || '|' || KCYXQZ || '|' || printf('%.2f', KCJE) "
            "AS "
            "A FROM KWO_ZXFJKC_KCJEB WHERE NSRID = '" +
            nsrid + "' AND KCLX = '0201' ORDER BY A)");
    };
    EXPECT_EQ(children("100"), "2019-01-01|2019-12-31|500.00;2019-04-01|2019-12-31|1000.00");
    EXPECT_EQ(children("101"), "2019-01-01|2019-12-31|500.00");
    EXPECT_EQ(Count("KWO_ZXFJKC_KCJEB", "KCLX = '0205'"), payees);

    // Recomputed payee by payee from what is stored, the amounts are the same.
    const std::string stored = Scalar(amounts);
    ASSERT_EQ(Service()->ReCalcZxfjkcJE(0, nullptr), 0) << Message();
    EXPECT_EQ(Scalar(amounts), stored);
}

TEST_F(ExchangeTest, APackageOfEveryKindStoresEachRecordOnceAndOneNestedTooDeepIsRefusedWhole) {
    AddPayee("01");
    AddPayee("02");
    auto record = [](const std::string& id, const char* kind, const std::string& cjxh, json body,
                     const std::string& zxgxsj = "2019-02-01 10:00:00") {
        BureauRecord r;
        r.zrrdah = "DA" + id;
        r.kclxdm = kind;
        r.cjxh = cjxh;
        r.zxgxsj = zxgxsj;
        r.body = std::move(body);
        return json::parse(r.Text());
    };
    // Payee 01: two children (the second collected later and shared half), a rent in a municipality,
    // an only child's parent, a degree course and a serious illness; payee 02: a first-home loan.
    const std::vector<json> records = {
        record("01", "0201", "C1", ChildBody("小一", "110105201205010011")),
        record("01", "0201", "C2", ChildBody("小二", "110105201205010022", "50"), "2019-02-05 09:30:00"),
        record("01", "0205", "R1", RentBody("租房", Ms(2019, 1, 1), Ms(2019, 12, 31))),
        record("01", "0206", "E1", ElderlyBody("老人", "10", "2000")),
        record("01", "0202", "X1", DegreeBody("学历")),
        record("01", "0203", "D1", json::object({{"ywzy", "大病"}})),
        record("02", "0204", "L1", LoanBody({Loan("2")})),
    };
    const json lists = Package(records, 4);
    ASSERT_EQ(Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(lists.dump()), nullptr), 0) << Message();
    EXPECT_EQ(Impl()->DownloadedRecords(), 7);
    EXPECT_EQ(Impl()->StoredRecords(), 6);
    EXPECT_EQ(Impl()->FailedRecords(), 1);  // serious illness is not taken from a download

    // The children's head is written once, by the later record.
    int childHeads = 0;
    for (const kwo::ZXFJKCEntry& entry : Impl()->StatementBatch())
        for (const kwo::ZXFJKCStatement& s : entry)
            childHeads += s.sql.str().rfind("REPLACE INTO KWO_ZXFJKC_ZNJYZB ", 0) == 0;
    EXPECT_EQ(childHeads, 1);
    EXPECT_EQ(Scalar("SELECT group_concat(NSRID || '|' || GXSJ, ';') FROM KWO_ZXFJKC_ZNJYZB"),
              "01|2019-02-05 09:30:00");
    EXPECT_EQ(Scalar("SELECT group_concat(CJXH || '|' || ZNXM || '|' || FPBL, ';') FROM (SELECT * FROM "
                     "KWO_ZXFJKC_ZNJYMXB ORDER BY CJXH)"),
              "C1|小一|100;C2|小二|50");
    for (const auto& [table, cjxh] :
         std::vector<std::pair<const char*, const char*>>{{"KWO_ZXFJKC_ZFZJZCMXB", "R1"},
                                                          {"KWO_ZXFJKC_SYLRMXB", "E1"},
                                                          {"KWO_ZXFJKC_XLJYMXB", "X1"},
                                                          {"KWO_ZXFJKC_ZFDKZCMXB", "L1"}})
        EXPECT_EQ(Scalar(std::string("SELECT group_concat(CJXH) FROM ") + table), cjxh) << table;
    EXPECT_EQ(Count("KWO_ZXFJKC_DBYLMXB"), 0);

    // The monthly amounts of 2019 by the law of that year, each through the whole year: children's
    // education 1000 a child at its share (a period each), rent 1500 in a municipality, an only child's
    // parent 2000, a degree course 400, a first-home loan 1000.
    std::vector<std::string> expected;
    for (const auto& [payee, kind, monthly] :
         std::vector<std::tuple<const char*, const char*, int>>{{"01", "0201", 1000 * 100 / 100},
                                                                {"01", "0201", 1000 * 50 / 100},
                                                                {"01", "0202", 400},
                                                                {"01", "0205", 1500},
                                                                {"01", "0206", 2000},
                                                                {"02", "0204", 1000}})
        expected.push_back(std::string(payee) + "|" + kind + "|2019-01-01|2019-12-31|" +
                           std::to_string(monthly));
    const std::string stored = Scalar(
        "SELECT group_concat(A, ';') FROM (SELECT NSRID || '|' || KCLX || '|' || KCYXQQ || '|' || KCYXQZ || "
        "'|' || CAST(round(KCJE) AS INTEGER) AS A FROM KWO_ZXFJKC_KCJEB ORDER BY A)");
    std::string joined;
    for (const std::string& e : expected)
        joined += (joined.empty() ? "" : ";") + e;
    EXPECT_EQ(stored, joined);

    // A body nested one level deeper than an answer may be refuses its package, whether it is JSON or
    // not; one at the limit is a record like any other. Nothing of a refused package is stored.
    const std::string tables =
        "SELECT (SELECT count(*) FROM KWO_ZXFJKC_ZNJYMXB) || (SELECT count(*) FROM KWO_ZXFJKC_KCJEB)";
    const std::string before = Scalar(tables);
    const std::string refusal = "处理第1个(共1个)包出错：专项附加扣除信息中有记录的内容嵌套超过了" +
                                std::to_string(kwo::kAnswerJsonDepth) + "层，已拒绝接收。";
    auto nested = [](int levels, const std::string& inside) {
        return std::string(static_cast<size_t>(levels - 1), '[') + inside +
               std::string(static_cast<size_t>(levels - 1), ']');
    };
    struct Body {
        const char* name;
        std::string text;
        bool refused;
    };
    for (const Body& b : std::vector<Body>{
             {"JSON one level too deep", "{\"a\":" + nested(kwo::kAnswerJsonDepth, "[]") + "}", true},
             {"no JSON, deep after its fault", "{\"a\":x" + nested(kwo::kAnswerJsonDepth + 1, "") + "}",
              true},
             {"JSON at the limit", "{\"a\":" + nested(kwo::kAnswerJsonDepth - 1, "[]") + "}", false},
         }) {
        SCOPED_TRACE(b.name);
        std::vector<json> changed = records;
        changed[4]["bmxxxx"] = b.text;
        const int result =
            Service()->AnalyticZXFJKXInfoFromFKNR(*kwo::Utf8ToGbk(Package(changed, 4).dump()), nullptr);
        if (b.refused) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Message(), refusal);
            EXPECT_EQ(Scalar(tables), before);
        } else {
            EXPECT_EQ(result, 0) << Message();
            EXPECT_EQ(Impl()->FailedRecords(), 2);  // the degree course without its values
        }
    }
}

}  // namespace exchange_test
