// The generator skeleton over the real global services, HTTP client, base functions and files, with a
// small test document in place of a module's business documents: its rows are payees, written through
// the document file of the skeleton (UTF-8, or GBK when asked).

#include <openssl/evp.h>
#include <pugixml.hpp>

#include <map>
#include <regex>
#include <utility>

#include "FilesFixture.h"
#include "declaring/DeclareFileSettings.h"
#include "declaring/ReportFileGenerator.h"
#include "declaring/TaxmlWriter.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/documents/YKYJReportFileGenerator.h"

namespace ykyj_files_test {
namespace {

using kwo::DateTime;

constexpr const char* kOutsideGbk = "\xF0\xA0\x80\x80";  // U+20000, a CJK character GBK lacks

// Fills in the steps the base generator leaves to a module and fixes what would vary between runs,
// the time and the network card list, so that tests can compare envelope values exactly. The
// public fields are set before a Generate call and choose the document's content, its encoding and
// the failure to provoke.
class TTestGenerator : public kwo::TReportFileGenerator {
  public:
    TTestGenerator() : TReportFileGenerator(kwo::YKYJReportValues()) {}

    std::vector<std::string> names;
    int manyRows = 0;  // rows written as blocks of text after the names
    // The business report written as the modules write theirs: through WriteMainDocument, the main
    // document deflated as it is written.
    bool asModules = false;
    bool gbk = false;
    // Removes the query document after it was written while still reporting success, so that the
    // base generator meets the missing file when it comes to compress it.
    bool dropQueryDocument = false;
    // The detail count reported to the base generator. It is independent of the rows written, so a
    // test can try a limit of 50000 without writing that many rows.
    int details = 0;
    // Gives tran_date "20240705", tran_time "093015123" and the time stamp 20240705093015123 in
    // the zip's name.
    DateTime now = *DateTime::FromParts(2024, 7, 5, 9, 30, 15, 123);
    // One address a line, with a line end after the last; the envelope must join them with a comma
    // and leave none at the end.
    std::string macs = "AA-AA-AA-AA-AA-01\nAA-AA-AA-AA-AA-02\n";

    std::string DocumentPath() { return TempFolder() + ModuleValues().mainDocument; }

  protected:
    // By default the document is written first and then added by hand as a business file. With
    // asModules the base's WriteMainDocument does the work, and the document comes from
    // WriteMainDocumentAt.
    bool GenerateBusinessReportFile(kwo::IProgressView*) override {
        if (asModules)
            return WriteMainDocument();
        if (!WriteDocument(DocumentPath()))
            return false;
        // Added after the document is complete, so a failed write leaves no business file behind
        // for the envelope.
        AddBusinessFile(DocumentPath());
        return true;
    }
    bool GenerateQueryDocument(const std::string& path) override {
        const bool ok = WriteDocument(path);
        if (ok && dropQueryDocument)
            fs::remove(path);
        return ok;
    }
    // This step has no return value, so a failed write is passed on as an exception carrying the
    // message that WriteDocument stored.
    void WriteMainDocumentAt(const std::string& path) override {
        if (!WriteDocument(path))
            throw std::runtime_error(GetErrorInfo()->GetErrorMsg());
    }
    DateTime Now() override { return now; }
    std::string GetMacAddressList() override { return macs; }
    bool IsAppVerTypeNot10() override { return true; }

  private:
    // Writes the start tag, the named rows, the bulk rows and the end tag, then commits. A row
    // that cannot be written ends the method before Commit, and the document must then not appear
    // in the temporary folder.
    bool WriteDocument(const std::string& path) {
        using File = kwo::TXmlDocumentFile;
        // The base supplies the deflater, so the document can be compressed while it is written
        // and need not be read again for the zip.
        File file(path, gbk ? File::Encoding::Gbk : File::Encoding::Utf8, MainDocumentDeflater());
        file.Write(gbk ? kwo::XmlDeclaration("GBK") + kwo::StartTag("taxML", {{"xsi:type", "testYwbw"}})
                       : kwo::TaxmlFrameStart("testYwbw", "TaxMLBd_TEST_v1.1.xsd",
                                              kwo::ReadDeclareFileSettings().taxmlDataNamespace));
        for (const std::string& name : names) {
            pugi::xml_document row;
            pugi::xml_node mx = row.append_child("mx");
            mx.append_child("xm").text().set(name.c_str());
            std::string error;
            // The label goes into the error text, so that the user learns whose name has to be
            // corrected. For 王 it begins with "纳税人【王".
            if (!file.Write(mx, "纳税人【" + name + "】的姓名", error))
                return Fail(1, error);
        }
        std::string block;
        for (int i = 0; i < manyRows; ++i) {
            block += "<mx><xm>职工" + std::to_string(i) + "</xm></mx>";
            // Hands over text in blocks of a little more than 60,000 bytes instead of one call a
            // row. The second condition writes the remainder: with 700,000 rows, i = 699,999
            // flushes the last block whatever its size. The exchange leaves block empty for the
            // next rows.
            if (block.size() > 60'000 || i + 1 == manyRows)
                file.Write(std::exchange(block, std::string()));
        }
        file.Write("</taxML>");
        file.Commit();
        // Set after the commit, so a document that failed reports no details.
        SetDetailCount(details);
        return true;
    }
};

// The body as a reader gets it: the texts of its CDATA sections, joined.
std::string BodyText(const pugi::xml_document& envelope) {
    // A CDATA section cannot contain "]]>", so a body that holds one is spread over several
    // sections. Reading just the first would cut the request short.
    std::string text;
    for (pugi::xml_node part : envelope.child("service").child("body").children())
        text += part.value();
    return text;
}

// Expects padded text of at least two characters without line breaks. Each four characters give
// three bytes, so a buffer as long as the text is large enough.
std::string DecodeBase64(const std::string& text) {
    std::string out(text.size(), '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the padding as decoded zero bytes. "TQ==" returns 3, and taking off
    // its two "=" leaves the one real byte; without this the zip would end in extra zeros.
    out.resize(static_cast<size_t>(n) - std::count(text.end() - 2, text.end(), '='));
    return out;
}

// Adds the declaration info for income month 202406, declared in 202407, and helpers that open
// what the generator produced. The files are read back through the base functions for unzipping
// and decrypting, and compared with what was written.
class ReportFileGeneratorTest : public FilesTest {
  protected:
    // The base SetUp comes first because it starts the services and sets hub_, from which the
    // temporary folder is read.
    void SetUp() override {
        FilesTest::SetUp();
        info_ = Ref<kwo::TYKYJDeclareInfo>(new kwo::TYKYJDeclareInfo({kMonth, "202407", kAgent, "A007"}));
        temp_ = hub_->GetSubAppInfo()->GetTempPath();
    }
    std::string Unzipped(const std::string& zip, const std::string& name) {
        std::string files;
        // Each call unpacks into a new folder, so a document left by an earlier call cannot be
        // taken for the present one. Decrypted shares the counter.
        const std::string folder = (dir_ / ("unzip-" + std::to_string(++unzips_))).string();
        EXPECT_TRUE(kwo::GetBaseFuncs()->UnzipFile(zip, folder, files));
        return kwo::LoadStringFromFile(folder + "/" + name);
    }
    // The mode must be the one the file was encrypted with: the tests use 1 for the query copy and
    // 0 for the report copy.
    std::string Decrypted(const std::string& file, int mode) {
        const std::string out = (dir_ / ("plain-" + std::to_string(++unzips_))).string();
        EXPECT_TRUE(kwo::GetBaseFuncs()->DecryptFile(file, out, mode, "ykyj-crypt-key"));
        return kwo::LoadStringFromFile(out);
    }
    // Keyed by name, so a repeated expand would replace the earlier one, and the size of the map
    // counts distinct names.
    static std::map<std::string, std::string> Expands(pugi::xml_node head) {
        std::map<std::string, std::string> values;
        for (pugi::xml_node e : head.children("expand"))
            values[e.child_value("name")] = e.child_value("value");
        return values;
    }

    Ref<kwo::TYKYJDeclareInfo> info_;
    std::string temp_;
    int unzips_ = 0;
};

TEST_F(ReportFileGeneratorTest, DeclarationEnvelopeCarriesTheZippedDocuments) {
    TTestGenerator g;
    // The second name has characters that XML must escape, and the third has one outside GBK,
    // which a UTF-8 document must keep.
    g.names = {"张三", "A<B&C", std::string("李") + kOutsideGbk};
    std::vector<std::string> files;
    ASSERT_TRUE(g.GenerateReportFile(info_.get(), files, nullptr)) << g.GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(files, std::vector<std::string>{temp_ + "technic_file_YKYJ.xml"});

    const std::string text = kwo::LoadStringFromFile(files[0]);
    pugi::xml_document envelope;
    ASSERT_TRUE(envelope.load_string(text.c_str()));
    pugi::xml_node head = envelope.child("service").child("head");
    EXPECT_STREQ(head.child_value("tran_date"), "20240705");
    EXPECT_STREQ(head.child_value("tran_time"), "093015123");
    EXPECT_STREQ(head.child_value("tran_id"), "SWZJ.GSGL.SB.CLWWXTSBXX");
    EXPECT_STREQ(head.child_value("channel_id"), "GDDS.ZJNB.GSQD");
    std::map<std::string, std::string> expands = Expands(head);
    EXPECT_EQ(expands.size(), 14u);
    EXPECT_EQ(expands["dzqjbs"], "468350926473");
    EXPECT_EQ(expands["Password"], "9471");
    EXPECT_EQ(expands["jywysbh"], info_->GetWYSBH());
    EXPECT_EQ(expands["nsrsbh"], "A007");
    EXPECT_EQ(expands["swjgdm"], "13301");
    EXPECT_EQ(expands["macdz"], "AA-AA-AA-AA-AA-01,AA-AA-AA-AA-AA-02");
    EXPECT_EQ(expands["dqyyh"], "1");
    EXPECT_EQ(expands["sbfsdm"], "32");
    EXPECT_EQ(expands["sequenceid"], kwo::GetHttpClient()->GetSequenceId());
    EXPECT_FALSE(expands["sequenceid"].empty());
    // The envelope carries two different numbers: sequenceid is the HTTP client's, tran_seq must
    // not repeat it.
    EXPECT_NE(std::string(head.child_value("tran_seq")), expands["sequenceid"]);

    // ywbw carries the zip of the documents in its spliced CDATA; the zip of the time stamp, which holds
    // the payees' data, has left the temporary folder once it is in the body.
    EXPECT_FALSE(fs::exists(temp_ + "20240705093015123_YKYJ.zip"));
    pugi::xml_document request;
    ASSERT_TRUE(request.load_string(BodyText(envelope).c_str()));
    pugi::xml_node taxml = request.child("taxML");
    EXPECT_STREQ(taxml.attribute("xsi:type").value(), "sbxxbcrequest");
    EXPECT_STREQ(taxml.child_value("sssqq"), "2024-06-01");
    EXPECT_STREQ(taxml.child_value("sssqz"), "2024-06-30");
    EXPECT_STREQ(taxml.child_value("djxh"), "10117");
    const std::string base64 = taxml.child_value("ywbw");
    // ywbw has a CDATA section of its own inside the body's. Its closing "]]>" would end the outer
    // section, so it is split as "]]", a new section, then ">". This is checked on the raw text,
    // because a parser joins the pieces and hides the split.
    EXPECT_NE(text.find("<ywbw><![CDATA[" + base64 + "]]]]><![CDATA[></ywbw>"), std::string::npos);
    const std::string zip = temp_ + "ywbw.zip";
    kwo::SaveStringToFile(DecodeBase64(base64), zip);

    // Every name comes back exactly: escaped by the writer, the character GBK lacks kept as stored.
    const std::string document = Unzipped(zip, "TaxMLBd_A061005019.xml");
    EXPECT_NE(document.find("<xm>A&lt;B&amp;C</xm>"), std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(document.c_str()));
    std::vector<std::string> read;
    for (pugi::xml_node mx : doc.child("taxML").children("mx"))
        read.push_back(mx.child_value("xm"));
    EXPECT_EQ(read, g.names);
}

// A month whose main document is large enough to be deflated in chunks as it is written: the envelope's
// zip holds the document exactly as its file was written.
TEST_F(ReportFileGeneratorTest, ALargeMainDocumentReachesTheEnvelopeAsItWasWritten) {
    TTestGenerator g;
    g.asModules = true;
    g.names = {"张三", "A<B&C"};
    // A row takes 24 bytes besides its number, with the two Chinese characters at three bytes
    // each. That is 16,800,000 bytes and 4,088,890 digits, about 20.9 million in all, above the
    // 16,777,216 required below.
    g.manyRows = 700'000;
    std::vector<std::string> files;
    ASSERT_TRUE(g.GenerateReportFile(info_.get(), files, nullptr)) << g.GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(files.size(), 1u);
    const std::string written = kwo::LoadStringFromFile(g.DocumentPath());
    ASSERT_GT(written.size(), size_t{16} << 20);
    // The last row stands directly before the end tag, so the final, shorter block was written and
    // in its place.
    EXPECT_NE(written.find("<mx><xm>职工699999</xm></mx></taxML>"), std::string::npos);

    pugi::xml_document envelope;
    ASSERT_TRUE(envelope.load_string(kwo::LoadStringFromFile(files[0]).c_str()));
    pugi::xml_document request;
    ASSERT_TRUE(request.load_string(BodyText(envelope).c_str()));
    const std::string zip = temp_ + "ywbw.zip";
    kwo::SaveStringToFile(DecodeBase64(request.child("taxML").child_value("ywbw")), zip);
    // Compares the whole text, so a chunk lost, doubled or out of order while deflating would
    // show.
    EXPECT_EQ(Unzipped(zip, "TaxMLBd_A061005019.xml"), written);
}

class SettingsGeneratorTest : public ReportFileGeneratorTest {
  protected:
    void SetUp() override {
        // The settings file is written by the base SetUp before the services start, so the text
        // must be in place before that call. Set later, it would not reach the file and the
        // envelope would carry the default values.
        sysConfig_ =
            "[DeclareFiles]\nTechnicPassword=1357\nTechnicDzqjbs=100000000001\n"
            "TaxmlServiceNamespace=urn:test/spec/\nTaxmlDataNamespace=urn:test/dataspec/\n";
        ReportFileGeneratorTest::SetUp();
    }
};

TEST_F(SettingsGeneratorTest, EnvelopeValuesComeFromTheSettings) {
    TTestGenerator g;
    g.macs.clear();
    std::vector<std::string> files;
    ASSERT_TRUE(g.GenerateReportFile(info_.get(), files, nullptr)) << g.GetErrorInfo()->GetErrorMsg();
    pugi::xml_document envelope;
    ASSERT_TRUE(envelope.load_file(files[0].c_str()));
    EXPECT_STREQ(envelope.child("service").attribute("xmlns").value(), "urn:test/spec/");
    std::map<std::string, std::string> expands = Expands(envelope.child("service").child("head"));
    EXPECT_EQ(expands["Password"], "1357");
    EXPECT_EQ(expands["dzqjbs"], "100000000001");
    EXPECT_EQ(expands["macdz"], "");
    pugi::xml_document request;
    ASSERT_TRUE(request.load_string(BodyText(envelope).c_str()));
    // The two namespaces are separate settings: the service one belongs to the envelope, the data
    // one to the request inside its body.
    EXPECT_STREQ(request.child("taxML").attribute("xmlns").value(), "urn:test/dataspec/");
}

TEST_F(ReportFileGeneratorTest, EnvelopeWithoutDocumentsFails) {
    TTestGenerator g;
    std::string path;
    // Called directly, without the step that writes and adds business files, so there is nothing
    // to pack. The failure must come before an envelope file appears.
    EXPECT_FALSE(g.GenerateTechnicFile(path, 0, nullptr));
    EXPECT_EQ(g.GetErrorInfo()->GetErrorCode(), 1000001);
    EXPECT_EQ(g.GetErrorInfo()->GetErrorMsg(), "组织申报文件失败。原因：没有业务报文。");
    EXPECT_FALSE(fs::exists(temp_ + "technic_file_YKYJ.xml"));
}

TEST_F(ReportFileGeneratorTest, InvalidationEnvelopeCarriesTheRequestBytes) {
    TTestGenerator g;
    std::vector<std::string> files;
    ASSERT_TRUE(g.GenerateInvalidFile(info_.get(), files, nullptr)) << g.GetErrorInfo()->GetErrorMsg();
    const std::string request = kwo::LoadStringFromFile(temp_ + "sh_cxsb_request.xml");
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(request.c_str()));
    EXPECT_STREQ(parsed.child("taxML").child_value("jywysbh"), info_->GetWYSBH().c_str());
    EXPECT_STREQ(parsed.child("taxML").child_value("lrrDm"), "99999999999");

    const std::string text = kwo::LoadStringFromFile(files.at(0));
    // The request must stand in the body byte for byte. It contains no "]]>", so one section holds
    // it and the raw text can be searched for the whole request.
    EXPECT_NE(text.find("<body><![CDATA[" + request + "]]></body>\r\n</service>"), std::string::npos);
    pugi::xml_document envelope;
    ASSERT_TRUE(envelope.load_string(text.c_str()));
    EXPECT_STREQ(envelope.child("service").child("head").child_value("tran_id"),
                 "SWZJ.GSGL.SH.SB.JSWWXTSBZF");
    EXPECT_STREQ(envelope.child("service").child("head").child_value("channel_id"), "GDDS.NFWB.DZBST");
}

TEST_F(ReportFileGeneratorTest, FeedbackRequestIsGbk) {
    TTestGenerator g;
    std::vector<std::string> files;
    ASSERT_TRUE(g.GenerateFeedBackFile(info_.get(), files, nullptr)) << g.GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(files.size(), 1u);
    // Accepts whatever seventeen digits follow the prefix, the length of a time stamp from year to
    // millisecond such as 20240705093015123.
    EXPECT_TRUE(std::regex_match(files[0], std::regex(temp_ + "Request_6022_[0-9]{17}\\.xml")));
    const std::string bytes = kwo::LoadStringFromFile(files[0]);
    // Looks for the name's GBK bytes before decoding, so that the encoding of the file itself is
    // tested and not just what its declaration says.
    EXPECT_NE(bytes.find(*kwo::Utf8ToGbk("测试扣缴单位")), std::string::npos);
    const std::string text = kwo::GbkToUtf8(bytes).value();
    // The parts are searched one by one, so the test does not fix the order of the attributes
    // between them.
    for (const char* part : {"<?xml version=\"1.0\" encoding=\"GBK\"?><DZSBB>", "KJYWRMC=\"测试扣缴单位\"",
                             "FFYF=\"202406\"", "WJLX=\"20\"", "FILEVERSION=\"1.02\" />", "<SBCS></SBCS>"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(ReportFileGeneratorTest, FeedbackRequestRefusesANameGbkLacks) {
    // Changes the agent of this test's own services; TearDown releases them, so the name does not
    // reach other tests.
    kwo::GetKjywrInfo()->SetKJYWRMC(std::string("测试") + kOutsideGbk + "单位");
    TTestGenerator g;
    std::vector<std::string> files;
    EXPECT_FALSE(g.GenerateFeedBackFile(info_.get(), files, nullptr));
    EXPECT_EQ(g.GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_NE(g.GetErrorInfo()->GetErrorMsg().find("扣缴义务人名称“测试"), std::string::npos)
        << g.GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(files.empty());
    // Looks for the prefix and not a full name, so a partly written request with another ending
    // would be found as well.
    for (const auto& entry : fs::directory_iterator(temp_))
        EXPECT_EQ(entry.path().filename().string().rfind("Request_6022_", 0), std::string::npos);
}

TEST_F(ReportFileGeneratorTest, GbkDocumentRefusesAPayeeNameGbkLacksAndLeavesNoFile) {
    TTestGenerator g;
    g.gbk = true;
    // The first name can be written in GBK and the second cannot, so the failure comes when part
    // of the document has already been written.
    g.names = {"A<B&C", std::string("王") + kOutsideGbk};
    std::vector<std::string> files;
    EXPECT_FALSE(g.GenerateReportFile(info_.get(), files, nullptr));
    EXPECT_EQ(g.GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(g.GetErrorInfo()->GetErrorMsg(), std::string("纳税人【王") + kOutsideGbk + "】的姓名“王" +
                                                   kOutsideGbk + "”含有GBK编码不能表示的字符“" + kOutsideGbk +
                                                   "”，无法写入申报文件，请修改后再试。");
    EXPECT_TRUE(fs::is_empty(temp_)) << "no partial document under any name";

    // The same generator runs again without the bad name. A failed run must therefore leave no
    // state that stops the next one.
    g.names.pop_back();
    ASSERT_TRUE(g.GenerateReportFile(info_.get(), files, nullptr)) << g.GetErrorInfo()->GetErrorMsg();
    const std::string text = kwo::GbkToUtf8(kwo::LoadStringFromFile(g.DocumentPath())).value();
    EXPECT_NE(text.find("<xm>A&lt;B&amp;C</xm>"), std::string::npos) << text;
}

TEST_F(ReportFileGeneratorTest, QueryCopyAndReportCopyAreEncrypted) {
    const std::string reports = hub_->GetSubAppInfo()->GetUserDataPath() + "Logs/Reports/";
    const std::string copy = reports + info_->GetWYSBH() + ".zip";
    // The limit from both sides: with 50000 details a report copy is kept beside the query copy,
    // with 50001 the query copy alone is made.
    for (int details : {50000, 50001}) {
        // Both rounds use the same info_ and so the same file name. Without the removal, the copy
        // of the first round would still be there in the second.
        fs::remove(copy);
        TTestGenerator g;
        g.names = {"张三"};
        g.details = details;
        std::string path;
        ASSERT_TRUE(g.GenerateQueryFile(info_.get(), path)) << g.GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(path, hub_->GetSubAppInfo()->GetQueryDataPath() + info_->GetWYSBH() + ".dat");
        const std::string document = kwo::LoadStringFromFile(g.DocumentPath());
        const std::string zip = (dir_ / "query.zip").string();
        // The query copy is an encrypted zip, so it is decrypted first and then unzipped.
        kwo::SaveStringToFile(Decrypted(path, 1), zip);
        EXPECT_EQ(Unzipped(zip, "TaxMLBd_A061005019.xml"), document);
        EXPECT_EQ(fs::exists(copy), details == 50000) << details;
        if (details == 50000) {
            // The report copy is named .zip, but decrypting it gives the document directly, with
            // nothing to unzip.
            EXPECT_EQ(Decrypted(copy, 0), document);
        }
    }
}

TEST_F(ReportFileGeneratorTest, QueryCopyFailuresReturnNoPath) {
    {
        TTestGenerator g;
        g.dropQueryDocument = true;
        // The caller's old value must be cleared on failure, or it could be taken for the path of
        // a new file.
        std::string path = "stale";
        EXPECT_FALSE(g.GenerateQueryFile(info_.get(), path));
        EXPECT_EQ(path, "");
        EXPECT_EQ(g.GetErrorInfo()->GetErrorCode(), 1);
        EXPECT_EQ(g.GetErrorInfo()->GetErrorMsg(),
                  "系统异常，压缩报文失败。要压缩的文件[" + temp_ + "TaxMLBd_A061005019.xml]不存在。");
    }
    {
        // The query-data folder cannot take the copy.
        const std::string folder = hub_->GetSubAppInfo()->GetQueryDataPath();
        fs::remove_all(folder);
        // Puts a plain file where the folder was, so that the copy cannot be saved there. The path
        // ends with a slash, which is cut off to get a file name.
        std::ofstream(folder.substr(0, folder.size() - 1)) << "not a folder";
        TTestGenerator g;
        std::string path = "stale";
        EXPECT_FALSE(g.GenerateQueryFile(info_.get(), path));
        EXPECT_EQ(path, "");
        EXPECT_EQ(g.GetErrorInfo()->GetErrorCode(), 1);
        // The reason is said with the failure.
        EXPECT_EQ(g.GetErrorInfo()->GetErrorMsg(), "系统异常，加密报文失败。写入文件[" + folder +
                                                       info_->GetWYSBH() +
                                                       ".dat]失败：文件夹不存在，文件未保存。");
    }
}

}  // namespace
}  // namespace ykyj_files_test
