// Declaring 12,000 children's-education heads and downloading 1,000 pending persons against the local
// bureau peer over HTTPS, stage by stage; beside the building stages, the same messages built in the same
// run with nlohmann-json, libzip and OpenSSL's Base64 alone from the same rows read through the same
// database layer. Run by hand: deductdeclare_bench (not a CTest test).

#include <openssl/evp.h>

#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/ZXFJKCDeclareMgrBase.h"
#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "deductions/exchange/ZXFJKCNsrMDManager.h"
#include "deductions/exchange/bench/RawZip.h"
#include "deductions/exchange/testing/ExchangeFixture.h"
#include "testing/BenchSupport.h"

namespace exchange_test {

namespace {

using kwo_bench::Clock;
using kwo_bench::Seconds;
using ordered_json = nlohmann::ordered_json;

// Everything after this is derived from these two counts. 12,000 heads at 50 a message make 240
// messages, and 1,000 persons at 50 a request make 20 requests.
const int kHeads = kwo_bench::Scaled(12000, 100);
const int kPersons = kwo_bench::Scaled(1000, 50);

// Base64 turns each started group of three bytes into four characters, and EVP_EncodeBlock adds a
// terminating NUL, hence the extra byte. Four input bytes give 4 * ((4 + 2) / 3) + 1 = 9 bytes of
// room, of which 8 are text.
std::string RawBase64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The returned length leaves out the NUL, so this cut keeps it from ending up inside the JSON
    // string.
    out.resize(static_cast<size_t>(n));
    return out;
}

// ordered_json keeps the fields in the order they are assigned; plain json would sort them by
// name. The message becomes the single entry of a zip whose entry name carries the same number as
// the envelope's xh.
std::string RawEnvelope(const std::string& message, int xh) {
    ordered_json record;
    record["kjywrlbDm"] = "1";
    record["kjywrdah"] = "DJ007";
    record["jylsh"] = "W";
    record["slswjgDm"] = "";
    record["zgswjgDm"] = "";
    record["jysj"] = "2019-03-01 00:00:00";
    record["data"] = RawBase64(kwo_bench::RawZip("A007_ZXKCYWBW_" + std::to_string(xh) + ".json", message));
    ordered_json envelope;
    envelope["xh"] = std::to_string(xh);
    envelope["mxlb"] = ordered_json::array({record});
    return envelope.dump();
}

}  // namespace

class DeclareBench : public ExchangeTest {};

// The stages build on each other: the stored heads are built twice for the comparison, then
// declared, then given their feedback, and only then are the download's payees added. An ASSERT
// ends the whole test, so a later stage never runs on the leftovers of a failed one.
TEST_F(DeclareBench, DeclarationAndPersonDownload) {
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = StoredChildren(kHeads);
    kwo::IKWO_ZXFJKC_ZNJYManager* children = kwo::GetKWO_ZXFJKC_ZNJYManager();

    // Building the business messages and envelopes of every head, 50 a message.
    std::unique_ptr<kwo::ZXFJKCExchange> exchange = kwo::MakeZXFJKCExchange("0201", children);
    // The cast is unchecked, so the exchange made for 0201 has to derive from this base. The
    // pointer borrows from the unique_ptr and is valid only as long as that lives.
    auto* declare = static_cast<kwo::TKWO_ZXFJKC_DeclareMgrBase*>(exchange.get());
    size_t ourBytes = 0;
    kwo_bench::PeakSince peak;
    auto start = Clock::now();
    {
        kwo::ZXFJKCBatch statements;
        Ref<kwo::IKWO_ZXFJKC_SBZBItems> chunk = children->NewSBZBItems();
        // The step is the constant, while the inner bound and the envelope number use a literal
        // 50. The two must stay equal: a larger step would leave heads out, a smaller one would
        // build some twice.
        for (int i = 0; i < heads->GetCount(); i += kwo::TKWO_ZXFJKC_DeclareMgrBase::kHeadsPerEnvelope) {
            chunk->Clear();
            for (int j = i; j < std::min(heads->GetCount(), i + 50); ++j)
                chunk->AddSBZB(heads->GetSBZB(j).get());
            std::vector<Ref<kwo::IKWO_ZXFJKC_SBZB>> carried;
            // The number counts envelopes from 1: i = 0 gives 1, i = 50 gives 2, i = 11,950 gives
            // 240. The sizes are summed so the output can be compared with the direct build.
            ourBytes +=
                declare->DoAfterGetYWBW(declare->GetYWBWJson(chunk.get(), carried), i / 50 + 1, "W").size();
        }
    }
    // Read after the block has closed, so the time includes the destruction of the batch and the
    // chunk.
    const double ourBuild = Seconds(start);
    const long ourBuildKiB = peak.KiB();

    // The same: each head's rows read through one prepared query, the person objects built, zipped and
    // wrapped directly.
    size_t rawBytes = 0;
    // The peak and the clock start again for each stage, which keeps one stage's figures out of
    // the next.
    peak.Restart();
    start = Clock::now();
    {
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        q->SetSQL(
            "SELECT WYID, CJXH, CZZT, SBBZ, BSND, KCYXQQ, KCYXQZ, ZNXM, ZNZZLX, ZNZZHM, ZNGJDQ, ZNCSNY, "
            "SJYJD, "
            "SJYRQQ, SJYRQZ, JYZZRQ, JDGJDQ, JDXX, FPBL FROM KWO_ZXFJKC_ZNJYMXB WHERE KJYWRID = :A AND BSND "
            "= :B "
            "AND NSRID = :N");
        json persons = json::array();
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<kwo::IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            Ref<kwo::INsrItem> payee = head->GetNsr();
            // The SQL text is set once before the loop; each head only closes the last result,
            // binds its three values and opens again.
            q->Close();
            q->GetParams()->ParamByName("A")->SetAsInteger(kAgent);
            q->GetParams()->ParamByName("B")->SetAsString("2019");
            q->GetParams()->ParamByName("N")->SetAsString(head->GetNSRID());
            ASSERT_TRUE(q->Open());
            json person = {{"zrrdah", payee->GetZRRDAH()},
                           {"nsrsjhm", payee->GetSJHM()},
                           {"nsrdzyx", payee->GetDZYX()},
                           {"nsrtxdz", payee->GetTXDZ()},
                           {"nsrxm", payee->GetXM()},
                           {"sfypo", "N"},
                           {"nsrpoxm", ""},
                           {"nsrposfzjlxDm", ""},
                           {"nsrposfzjhm", ""}};
            json records = json::array();
            for (; !q->IsEof(); q->Next()) {
                Ref<kwo::IDBFields> f = q->GetFields();
                auto t = [&](const char* name) { return f->FieldByName(name)->AsString(); };
                records.push_back({{"cjxh", t("CJXH")},
                                   {"zxfjkclxDm", "0201"},
                                   {"sbkcnd", "2019"},
                                   {"kcyxqq", t("KCYXQQ")},
                                   {"kcyxqz", t("KCYXQZ")},
                                   {"mxbglxDm", "0"},
                                   {"sjyrdah", ""},
                                   {"xm", t("ZNXM")},
                                   {"sfzjlxDm", t("ZNZZLX")},
                                   {"sfzjhm", t("ZNZZHM")},
                                   {"gjhdqszDm", t("ZNGJDQ")},
                                   {"csrq", t("ZNCSNY")},
                                   {"sjyjdDm", t("SJYJD")},
                                   {"sjyrqq", t("SJYRQQ")},
                                   {"yjbysj", t("SJYRQZ")},
                                   {"zjsjysj", t("JYZZRQ")},
                                   {"jdgjhdqszDm", t("JDGJDQ")},
                                   {"jdxx", t("JDXX")},
                                   {"fpbl", t("FPBL")}});
            }
            person["sbZxfjkcZnjyfyDTOS"] = std::move(records);
            persons.push_back(std::move(person));
            // A message closes at 50 persons or at the last head. With 120 heads that happens at i
            // = 49, 99 and 119, and i / 50 + 1 gives 1, 2 and 3, the same numbers as the build
            // above.
            if (persons.size() == 50 || i + 1 == heads->GetCount()) {
                rawBytes += RawEnvelope(persons.dump(), i / 50 + 1).size();
                persons = json::array();
            }
        }
    }
    const double rawBuild = Seconds(start);
    const long rawBuildKiB = peak.KiB();
    // A guard on the comparison: if our build came out at half the direct size or less, the two
    // times would not describe the same work.
    ASSERT_GT(ourBytes, rawBytes / 2);
    const std::string headsText = std::to_string(kHeads) + " heads";
    kwo_bench::Report("declaration build of deductions (" + headsText + ": messages, zips, envelopes)",
                      ourBuild, rawBuild, ourBuildKiB, rawBuildKiB);

    // The whole declaration: three requests over HTTPS, the heads flagged.
    peak.Restart();
    start = Clock::now();
    ASSERT_TRUE(children->Declare(heads.get(), nullptr)) << children->GetErrorInfo()->GetErrorMsg();
    // The -1 fills the place of the comparison time, since nothing is run directly beside this
    // stage.
    kwo_bench::Report("declaration of deductions sent (" + headsText + ")", Seconds(start), -1, peak.KiB());
    peak.Restart();
    start = Clock::now();
    // The heads are loaded anew here instead of reusing the list that was declared. The loaded
    // list is a temporary that lives until the call returns.
    ASSERT_TRUE(children->FeedBack(Load(children).get(), nullptr)) << children->GetErrorInfo()->GetErrorMsg();
    kwo_bench::Report("declaration feedback of deductions applied (" + headsText + ")", Seconds(start), -1,
                      peak.KiB());

    // The person download: the J127 requests of 1,000 persons, then the whole incremental download.
    // Payees of their own, never declared from here, so the bureau's list makes them wait.
    std::vector<std::pair<std::string, std::string>> changed;
    // The file number, such as DAP0001, has to read the same in the changed list, as the key of
    // the person answer and inside that answer, or the download would not bring the pieces
    // together.
    for (int i = 1; i <= kPersons; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "P%04d", i);
        AddPayee(id);
        changed.emplace_back(std::string("DA") + id, "2019-02-01 10:00:00");
        peer_->Deductions().SetPersonAnswer(
            std::string("DA") + id,
            json({{"zrrdah", std::string("DA") + id},
                  {"sbZxfjkcZnjyfyDTOS", json::array({PersonRecord(ChildBody("小" + std::string(id), "1"),
                                                                   std::string("C") + id)})}})
                .dump());
    }
    // Has to come before the person manager asks for the list below, because this is what makes
    // the new payees count as changed.
    peer_->Deductions().SetChangedPersons(kDjxh, "2019", changed, {});
    // Adding 49 rounds up: 1,000 persons need 20 lists, 51 would need 2. Each element starts as a
    // null json, which turns into an array at its first push_back.
    std::vector<json> lists(static_cast<size_t>((kPersons + 49) / 50));
    for (int i = 0; i < kPersons; ++i)
        lists[static_cast<size_t>(i / 50)].push_back({{"zrrdah", changed[static_cast<size_t>(i)].first},
                                                      {"zxfjkclxDms", "0201,0202,0204,0205,0206"},
                                                      {"skssqq", "2019-01-01"},
                                                      {"skssqz", "2019-12-31"}});
    peak.Restart();
    start = Clock::now();
    // The lists are ready before the clock starts, so both sides time the same work: dumping,
    // zipping, Base64 and the envelope.
    for (const json& list : lists)
        ASSERT_FALSE(kwo::ZxfjkcPersonEnvelope(list.dump(), "S", "2019-03-01 10:00:00").empty());
    const double ourRequests = Seconds(start);
    const long ourRequestsKiB = peak.KiB();
    peak.Restart();
    start = Clock::now();
    for (const json& list : lists) {
        const std::string envelope =
            json({{"kjywrlbDm", "1"},
                  {"kjywrdah", "DJ007"},
                  {"jylsh", "S"},
                  {"slswjgDm", ""},
                  {"zgswjgDm", ""},
                  {"jysj", "2019-03-01 10:00:00"},
                  {"data", RawBase64(kwo_bench::RawZip("ZdZrrList.json", list.dump()))}})
                .dump();
        ASSERT_FALSE(envelope.empty());
    }
    const std::string personsText = std::to_string(kPersons) + " persons";
    const double rawRequests = Seconds(start);
    kwo_bench::Report("deductions person-download requests built (" + personsText + ")", ourRequests,
                      rawRequests, ourRequestsKiB, peak.KiB());

    kwo::TKWO_ZXFJKC_NsrMDManager persons;
    peak.Restart();
    start = Clock::now();
    // The first initialisation must come before the incremental download, which fetches only
    // persons left in state 0.
    ASSERT_EQ(persons.InitZxfjkcNsrZT("", nullptr), 0) << persons.GetLastError()->GetErrorMsg();
    kwo_bench::Report(
        "deductions person lists synchronised (J126, " + std::to_string(kHeads + kPersons) + " payees)",
        Seconds(start), -1, peak.KiB());
    Ref<kwo::INsrItems> downloaded;
    peak.Restart();
    start = Clock::now();
    ASSERT_EQ(persons.ZengLXiaZ("", downloaded, nullptr), 0) << persons.GetLastError()->GetErrorMsg();
    kwo_bench::Report("deductions persons downloaded (" + personsText + " pending, J127)", Seconds(start), -1,
                      peak.KiB());
    // Exactly the changed persons may arrive. A higher count would mean declared payees were
    // fetched as well, a lower one that some persons were missed.
    EXPECT_EQ(downloaded->GetCount(), kPersons);
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(kwo_bench::PeakKiB()) / 1024);
}

}  // namespace exchange_test
