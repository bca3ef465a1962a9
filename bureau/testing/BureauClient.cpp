#include "bureau/testing/BureauClient.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "bureau/Certificates.h"
#include "bureau/PackageZip.h"
#include "framework/core/Base64.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "transport/BureauScheme.h"
#include "transport/TransportSettings.h"

namespace kwo::localbureau {

namespace {

// The text of the innermost element of the name (a feedback's fkxx holds an fkxx of its own).
std::string Tag(const std::string& xml, const std::string& tag) {
    const size_t from = xml.rfind("<" + tag + ">");
    const size_t to = from == std::string::npos ? from : xml.find("</" + tag + ">", from);
    if (to == std::string::npos)
        return {};
    return xml.substr(from + tag.size() + 2, to - from - tag.size() - 2);
}

std::string LastDay(const std::string& yyyymm) {
    const int y = std::stoi(yyyymm.substr(0, 4)), m = std::stoi(yyyymm.substr(4, 2));
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return yyyymm + std::to_string(m == 2 && leap ? 29 : kDays[m - 1]);
}

Ref<IBaseFuncs> Base() {
    return GetServiceFactory()->FindNamed<IBaseFuncs>("Default");
}

}  // namespace

std::unique_ptr<httplib::SSLClient> BureauConnection(int port, const std::string& caFile) {
    const std::filesystem::path folder = std::filesystem::path(caFile).parent_path();
    const std::string cert = (folder / kClientCertName).string(), key = (folder / kClientKeyName).string();
    std::error_code ec;
    const bool present = std::filesystem::exists(cert, ec) && std::filesystem::exists(key, ec);
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port, present ? cert : std::string(),
                                                       present ? key : std::string());
    client->set_ca_cert_path(caFile.c_str());
    client->enable_server_certificate_verification(true);
    return client;
}

BureauClient::BureauClient(int port, std::string caFile) : port_(port), caFile_(std::move(caFile)) {
    const std::filesystem::path folder = std::filesystem::path(caFile_).parent_path();
    clientCert_ = (folder / kClientCertName).string();
    clientKey_ = (folder / kClientKeyName).string();
}

BureauClient::BureauClient(int port, std::string caFile, std::string clientCert, std::string clientKey)
    : port_(port),
      caFile_(std::move(caFile)),
      clientCert_(std::move(clientCert)),
      clientKey_(std::move(clientKey)) {}

BureauClient::Answer BureauClient::Form(const httplib::MultipartFormDataItems& form) {
    httplib::SSLClient client("127.0.0.1", port_, clientCert_, clientKey_);
    client.set_ca_cert_path(caFile_.c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(120, 0);
    Answer answer;
    httplib::Result result = client.Post("/sbzs/" + form.front().content, form);
    if (!result)
        return answer;
    answer.status = result->status;
    const std::string zip = DecodeBase64(Tag(result->body, "data"));
    std::string text;
    if (ReadZipEntry(zip, "SB_HEAD.xml", text)) {
        answer.result = Tag(text, "RESULT");
        answer.message = Tag(text, "MESSAGE");
    } else {
        answer.message = result->body;
    }
    // The feedback package: the zip entry after SB_HEAD.xml, whose sbfk.xml or zffk.xml has the words.
    if (zip_t* za = OpenZipBytes(zip)) {
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            const std::string name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
            std::string package, document;
            if (name == "SB_HEAD.xml" || !ReadZipEntry(zip, name, package))
                continue;
            answer.files[name] = package;
            if (ReadZipEntry(package, "sbfk.xml", document)) {
                answer.sfcg = Tag(document, "sfcg");
                answer.fkxx = Tag(document, "fkxx");
            } else if (ReadZipEntry(package, "zffk.xml", document)) {
                answer.sfcg = Tag(document, "SFCG");
                answer.fkxx = Tag(document, "FKXX");
            }
        }
        zip_close(za);
    }
    return answer;
}

std::string BureauClient::Register(const std::string& nsrsbh) {
    std::string answer, data;
    if (Json("QY01", nlohmann::json{{"nsrsbh", nsrsbh}}.dump(), answer, data) != 200)
        return {};
    const nlohmann::json d = nlohmann::json::parse(data, nullptr, false);
    if (!d.is_object() || !d.contains("qyxx") || !d["qyxx"].is_array() || d["qyxx"].empty())
        return {};
    return d["qyxx"][0].value("djxh", "");
}

std::string BureauClient::DeclarationNumber(const std::string& nsrsbh, int serial) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return "SB0701_" + nsrsbh + "_" + stamp + std::to_string(100 + serial) + "_0_01";
}

httplib::MultipartFormDataItems BureauClient::DeclarationForm(const std::string& djxh,
                                                              const std::string& wysbh,
                                                              const std::string& month,
                                                              const std::string& sblx, const std::string& tax,
                                                              std::string forms) {
    if (forms.empty()) {
        const std::string form =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><zhsdykyjbgbLjHzMx>"
            "<sfzjlxdm>201</sfzjlxdm><sfzjhm>110101199003071234</sfzjhm><sdxmdm>0100</sdxmdm>"
            "<ljsre>10000.00</ljsre><ljyiyujse>0.00</ljyiyujse><ybtse>" +
            tax + "</ybtse></zhsdykyjbgbLjHzMx><hjBqsre>10000.00</hjBqsre><hjYbtse>" + tax +
            "</hjYbtse></taxML>";
        forms = ZipEntries({{"TaxMLBd_A061005019.xml", form}});
    }
    const std::string sssqq = month.substr(0, 4) + "-" + month.substr(4, 2) + "-01";
    const std::string business =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><jywysbh>" + wysbh +
        "</jywysbh><yzpzzlDm>BDA0611062</yzpzzlDm><ywlxDm>A061005019</ywlxDm><sssqq>" + sssqq +
        "</sssqq><ywbw>" + EncodeBase64Line(forms) + "</ywbw></taxML>";
    const std::string technic = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><service><head/><body><![CDATA[" +
                                business + "]]></body></service>";
    return {
        {"ACTION_CODE", "6012", "", ""},
        {"DJXH", djxh, "", ""},
        {"WYSBH", wysbh, "", ""},
        {"ZIPFILENAME", wysbh + ".zip", "", ""},
        {"TAG", "QSRQ=" + month + "01;ZZRQ=" + LastDay(month) + ";BBLB=SB0701;sblxDm=" + sblx + ";", "", ""},
        {"FILE", ZipEntries({{"technic_file_" + wysbh + ".xml", technic}}), wysbh + ".zip",
         "application/octet-stream"}};
}

BureauClient::Answer BureauClient::Declare(const std::string& djxh, const std::string& wysbh,
                                           const std::string& month, const std::string& sblx,
                                           const std::string& tax) {
    return Form(DeclarationForm(djxh, wysbh, month, sblx, tax));
}

BureauClient::Answer BureauClient::Feedback(const std::string& djxh, const std::string& wysbh,
                                            const std::string& zfpch) {
    httplib::MultipartFormDataItems form = {
        {"ACTION_CODE", "6022", "", ""}, {"DJXH", djxh, "", ""}, {"WYSBH", wysbh, "", ""}};
    if (!zfpch.empty())
        form.push_back({"ZFPCH", zfpch, "", ""});
    return Form(form);
}

BureauClient::Answer BureauClient::Invalidate(const std::string& djxh, const std::string& wysbh,
                                              const std::string& zfpch) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zf><WYSBH>" + wysbh + "</WYSBH></zf>";
    return Form({{"ACTION_CODE", "6047", "", ""},
                 {"DJXH", djxh, "", ""},
                 {"WYSBH", wysbh, "", ""},
                 {"ZFPCH", zfpch, "", ""},
                 {"FILE", ZipEntries({{"zf.xml", xml}}), "zf.zip", "application/octet-stream"}});
}

int BureauClient::Json(const std::string& service, const std::string& json, std::string& answer,
                       std::string& data, Signed how) {
    const TransportSettings settings = TransportSettings::Defaults();
    Ref<IBaseFuncs> base = Base();
    const std::string path = "/dkdj/api/" + service;
    using namespace std::chrono;
    const std::string now =
        std::to_string(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    if (how.date.empty())
        how.date = now;
    if (how.sequence.empty())
        how.sequence = "T" + now + "-" + std::to_string(++serial_);
    const std::string signedDate =
        how.signedDate.empty() ? (how.date == "-" ? "" : how.date) : how.signedDate;
    const std::string signedSequence =
        how.signedSequence.empty() ? (how.sequence == "-" ? "" : how.sequence) : how.signedSequence;
    const std::string signature = bureau::HmacSha256Base64(
        settings.signKey,
        bureau::RequestStringToSign(bureau::ContentDigestOf(*base, json), signedDate, path, signedSequence));
    httplib::Headers headers = {{"reqsource", settings.clientId},
                                {"REQ-ENCRYPTION", "BASIC"},
                                {"Authorization", bureau::Authorization(settings.clientId, signature)}};
    if (how.sequence != "-")
        headers.emplace("sequenceid", how.sequence);
    if (how.date != "-")
        headers.emplace("Date", how.date);
    httplib::SSLClient client("127.0.0.1", port_, clientCert_, clientKey_);
    client.set_ca_cert_path(caFile_.c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(60, 0);
    httplib::Result result =
        client.Post(path, headers, bureau::SealBody(*base, json, settings.bodyKey), "application/json");
    answer.clear();
    data.clear();
    if (!result)
        return -1;
    answer = result->body;
    if (answer.size() > 2 && answer[0] == '\x1f' && answer[1] == '\x8b') {
        std::string plain;
        if (base->GUnzip(answer, plain))
            answer = plain;
    }
    const nlohmann::json a = nlohmann::json::parse(answer, nullptr, false);
    if (a.is_object() && a.contains("data") && a["data"].is_string() && !a["data"].get<std::string>().empty())
        data = bureau::OpenBody(*base, a["data"].get<std::string>(), settings.bodyKey);
    return result->status;
}

std::string BureauClient::DeclaredReports(const std::string& djxh, const std::string& from,
                                          const std::string& to) {
    std::string answer, data;
    Json("CX01", nlohmann::json{{"djxh", djxh}, {"skssqq", from}, {"skssqz", to}}.dump(), answer, data);
    return data;
}

std::string BureauClient::EarlierMonths(const std::string& djxh, const std::string& month) {
    const std::string query = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><kjywrdjxh>" + djxh +
                              "</kjywrdjxh><skssyf>" + month + "</skssyf></taxML>";
    std::string answer, data;
    if (Json("J078",
             nlohmann::json{
                 {"djxh", djxh}, {"yblsh", "Q-" + month}, {"cafile", "1"}, {"data", EncodeBase64(query)}}
                 .dump(),
             answer, data) != 200)
        return {};
    const std::string out = DecodeBase64(data);
    std::string file;
    if (!ReadZipEntry(DecodeBase64(Tag(out, "ywbw")), "ywbw.xml", file))
        return {};
    return file;
}

}  // namespace kwo::localbureau
