// The bureau's feedback (service 6022): every package of the answer is checked (its declaration number
// against the record asked for, its digest against its bytes) and applied to a copy of the record in
// a transaction of its own; the record takes the copy's values only when that transaction commits, so
// that memory and database never disagree. One readable report of the whole run is the result file.

#include <filesystem>
#include <optional>
#include <pugixml.hpp>

#include "declaring/DeclareManagerCore.h"
#include "declaring/DeclaringTexts.h"
#include "declaring/FeedbackPackage.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/core/TextLines.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/records/XMLManage.h"

namespace kwo {

namespace {

namespace fs = std::filesystem;

const std::string kLine = "\r\n";
const std::string kDashes(66, '-');
const std::string kStars(66, '*');
constexpr const char* kBadFile = "处理申报反馈信息出错！具体信息：申报反馈文件非法！";

std::string MonthLine(const std::string& sdyf) {
    return "所得月份：" + sdyf.substr(0, 4) + "年" + (sdyf.size() >= 6 ? sdyf.substr(4, 2) : "") + "月";
}

std::string ChildText(pugi::xml_node node, const char* name, bool trim = true) {
    const std::string text = node.child(name).text().as_string();
    return trim ? std::string(Trim(text)) : text;
}

// A result code of the feedback; none for a text that is no number. Read as 0 it would fail a
// declaration the bureau may hold and open the month for a second one, so such a package is refused.
std::optional<int> ResultCode(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size())
            return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

constexpr const char* kBadResultCode = "处理反馈信息出错！具体信息：反馈结果代码【%s】不是有效的数字。";

Amount AmountOf(const std::string& text) {
    return Amount::Parse(text).value_or(Amount());
}

// The body element of a feedback file: the document element's first child (null when there is none).
bool LoadBody(const std::string& file, pugi::xml_document& document, pugi::xml_node& body) {
    std::string error;
    if (!LoadXMLFile(document, file, error))
        return false;
    body = document.document_element().first_child();
    while (body && body.type() != pugi::node_element)
        body = body.next_sibling();
    return static_cast<bool>(body);
}

std::string NameOf(pugi::xml_node node) {
    return AsciiLower(node.name());
}

std::string AreaCode() {
    try {
        return GetStageBridge()->GetXZQHDM();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

int TDeclareManagerCore::FeedBack(IKWO_DeclareInfo* info, IProgressView* progress) {
    return OnRecord(
        Named("FeedBack"), info, progress, "参数异常。",
        [this](IKWO_DeclareInfo* record) {
            return Allows(record, daFeedback, "当前申报记录不能执行获取反馈操作。");
        },
        [this](IKWO_DeclareInfo* record, IProgressView* view) { return DoFeedBack(record, view) ? 0 : -1; });
}

bool TDeclareManagerCore::DoFeedBack(IKWO_DeclareInfo* info, IProgressView* view) {
    const std::string kName = Named("DoFeedBack");
    TraceScope trace(kName);
    FinishOnExit finish(view);
    std::string answerFolder;
    try {
        view->Start("正在获取反馈信息，请稍候...", 100, "进度");
        view->SetPosition(10);
        std::unique_ptr<TReportFileGenerator> generator = NewGenerator();
        if (!generator)
            return false;
        std::vector<std::string> files;
        if (!generator->GenerateFeedBackFile(info, files, view)) {
            error_->Assign(generator->GetErrorInfo().get());
            return false;
        }
        if (DoSendRequest(info, "6022", view, files) != SendResult::Accepted)
            return false;
        if (!files.empty())
            answerFolder = fs::path(files.front()).parent_path().parent_path().string();
        view->SetPosition(40);
        view->SetText("正在解析反馈文件，请稍候...");

        std::string report;
        bool applied = true;
        const std::string workRoot = GetSubAppInfo()->GetTempPath() + GetBaseFuncs()->GetTimeStamp() + "1/";
        int n = 0;
        for (const std::string& file : files) {
            if (EqualsNoCase(fs::path(file).filename().string(), "SB_HEAD.xml"))
                continue;
            Ref<IKWO_DeclareInfo> work = CopyOf(info);
            if (!BeginOwnTransaction()) {
                report += kLine + module_.reportTitle + kLine + kDatabaseFailureText;
                applied = false;
                break;
            }
            bool ok = false;
            try {
                ok = SaveHQFKXX(work.get(), file, workRoot + std::to_string(n++) + "/", report);
            } catch (const std::exception& e) {
                Caught(trace, Named("SaveHQFKXX"), e);
                report += error_->GetErrorMsg() + kLine + kStars;
            }
            if (ok && CommitOwnTransaction()) {
                TakeOver(info, work.get());
                if (restoredAmended_)
                    AfterRestore(info);
                continue;
            }
            if (ok)  // the commit failed: nothing of the package stays
                report += kLine + "保存反馈信息失败：执行数据库操作失败，请联系服务商。";
            else
                RollbackOwnTransaction();
            applied = false;
            break;
        }
        std::error_code ec;
        fs::remove_all(workRoot, ec);
        WriteOperationLog(info, "获取反馈");
        report = "“获取反馈”操作完成。\r\n" + report;
        const std::string reportFile = GetBaseFuncs()->GetTempFileName(".~tmp");
        SaveStringToFile(report, reportFile);
        error_->SetError(2, reportFile);
        view->SetPosition(100);
        if (!answerFolder.empty())
            fs::remove_all(answerFolder, ec);
        return applied;
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        if (!answerFolder.empty()) {
            std::error_code ec;
            fs::remove_all(answerFolder, ec);
        }
        return false;
    }
}

bool TDeclareManagerCore::SaveHQFKXX(IKWO_DeclareInfo* work, const std::string& file,
                                     const std::string& folder, std::string& report) {
    TraceScope trace(Named("SaveHQFKXX"));
    refusedFeedback_ = false;
    restoredAmended_ = false;
    std::string digest;
    std::string number;
    if (!SplitPackageName(file, digest, number) || !EqualsNoCase(number, work->GetWYSBH())) {
        report += kLine + module_.reportTitle + kLine +
                  "本地校验信息：局端反馈信息与本次申报信息不符，请联系服务商！";
        return false;
    }
    report += kLine + module_.reportTitle + kLine;
    auto fail = [&](const std::string& text) {
        TraceError(Named("SaveHQFKXX") + " " + file + "：" + text);
        report += text + kLine + kStars;
        return false;
    };
    if (!PackageDigestMatches(file, digest))
        return fail("解析反馈文件失败。原因：反馈文件校验码与文件内容不符。");
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    std::string list;
    if (ec || !GetBaseFuncs()->UnzipFile(file, folder, list))
        return fail(kFeedbackUnpackFailureText);
    const std::vector<std::string> unzipped = TrimmedLines(list);
    if (unzipped.empty())
        return fail("解析反馈文件失败。原因：反馈文为空。");

    std::string text;
    for (const std::string& one : unzipped) {
        pugi::xml_document document;
        pugi::xml_node body;
        if (!LoadBody(one, document, body))
            return fail("处理反馈信息出错！具体信息：申报反馈文件非法！");
        const std::string name = NameOf(body);
        if (name == "kkfkbody") {
            if (!DealwithKkfkwj(one, text, work))
                return fail(text);
        } else if (name == "sbfkbody") {
            if (!DealwithSbfkwj(one, text, digest, work))
                return fail(text);
        } else if (name == "fkxxbody") {
            BuildSbfkMsg(one, text, work);
        }
    }

    if (work->GetZFBZ() == -2) {
        if (refusedFeedback_ && work->GetSBBZ() == 2) {
            Ref<IKWO_DeclareInfo> again = CopyOf(work);
            again->SetWYSBH(FreshStamp(work->GetWYSBH()));
            again->SetSBBZ(0);
            again->SetSBFKBZ(0);
            again->SetZFBZ(-2);
            again->SetFKSJ(DateTime::Now());
            if (SaveDeclareInfo(again.get()) != 0)
                return fail(error_->GetErrorMsg());
            work->AssignFrom(again.get());
            report += again->GetSBFKXX();
        } else {
            report += text;
        }
    } else if (work->GetZFBZ() == 2) {
        bool seen = false;
        for (const std::string& one : unzipped) {
            pugi::xml_document document;
            pugi::xml_node body;
            if (!LoadBody(one, document, body))
                return fail("处理反馈信息出错！具体信息：申报反馈文件非法！");
            if (NameOf(body) != "zffk")
                continue;
            seen = true;
            if (!Dealwithzffkwj(one, report, work)) {
                report += kLine + kStars;
                return false;
            }
        }
        if (!seen) {
            work->SetZFBZ(-1);
            if (work->GetSBFKXX().empty())
                work->SetSBFKXX("未接受到局端反馈的作废文件。");
            TraceError(
                IErrorInfo::FormatText("编号【%s】申报标志【%d】反馈标志【%d】作废时未接受到作废反馈文件。",
                                       work->GetWYSBH(), work->GetSBBZ(), work->GetSBFKBZ()));
            SaveDeclareInfo(work);
            report += kLine + kDashes + kLine + "作废反馈信息如下：" + kLine +
                      "作废反馈信息：由于网络原因，税局尚未收到您的作废请求，本次作废失败。";
        }
    } else {
        report += text;
    }
    report += kLine + kStars;
    return true;
}

bool TDeclareManagerCore::DealwithSbfkwj(const std::string& file, std::string& text,
                                         const std::string& digest, IKWO_DeclareInfo* work) {
    TraceScope trace(Named("DealwithSbfkwj"));
    text += kLine + kDashes + kLine + "申报反馈信息如下：" + kLine;
    pugi::xml_document document;
    pugi::xml_node body;
    if (!LoadBody(file, document, body) || !body.first_child()) {
        text += kBadFile;
        return false;
    }
    const std::string area = AreaCode();
    for (pugi::xml_node item = body.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        const std::string jywysbh = ChildText(item, "jywysbh");
        const std::optional<int> code = ResultCode(ChildText(item, "sfcg"));
        const std::string fkxx = DealWithFkxx(ChildText(item, "fkxx"), area);
        if (jywysbh != work->GetWYSBH()) {
            if (!module_.lookupInvalidatedPackages) {
                text += "校验出错，反馈和本地WYSBH不匹配。";
                return false;
            }
            const std::string sql = FormatSQL("SELECT * FROM SBCXRZB WHERE CXQWYSBH=%q", {jywysbh});
            Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
            if (!query->OpenSQL(sql)) {
                TraceError(Named("DealwithSbfkwj") + " 执行SQL【" + sql + "】异常，原因：" +
                           query->GetLastErrorText());
                error_->SetError(1000002, kDatabaseFailureText);
                text += error_->GetErrorMsg();
            } else if (query->IsEof()) {
                text += "校验出错，反馈和本地WYSBH不匹配。";
            } else {
                text += "该介质包已经申报作废，您可以在局端作废后使用最新的介质包进行申报。";
            }
            return false;
        }
        if (!code) {
            text += IErrorInfo::FormatText(kBadResultCode, ChildText(item, "sfcg"));
            return false;
        }
        const int sfcg = *code;
        text += MonthLine(work->GetSDYF()) + kLine;
        switch (sfcg) {
            case 0:
            case 7:
                work->SetSBBZ(1);
                work->SetSBFKBZ(4);
                work->SetWYSBH(FreshStamp(work->GetWYSBH()));
                break;
            case 1:
                work->SetSBFKBZ(3);
                if (work->GetYINGKJSE() <= Amount::FromYuan(1) && GetSysConfig()->Show1YMZ())
                    work->SetKKFKBZ(3);
                break;
            case 2:
                work->SetSBFKBZ(5);
                break;
            case 3:
                work->SetSBFKBZ(3);
                work->SetKKFKBZ(3);
                break;
            default:
                break;
        }
        if (sfcg == 0 || sfcg == 1 || sfcg == 2 || sfcg == 3 || sfcg == 7) {
            work->SetFKSJ(DateTime::Now());
            work->SetSBFKXX(fkxx);
            work->SetMD5BM(digest);
        }
        if (sfcg == 6) {
            work->SetSBFKXX(fkxx);
            refusedFeedback_ = true;
        } else if (SaveDeclareInfo(work) != 0) {
            text += error_->GetErrorMsg();
            return false;
        }
        text += kDeclarationFeedbackPrefix + fkxx + kLine;
    }
    return true;
}

bool TDeclareManagerCore::DealwithKkfkwj(const std::string& file, std::string& text, IKWO_DeclareInfo* work) {
    TraceScope trace(Named("DealwithKkfkwj"));
    text += kLine + kDashes + kLine + "扣款反馈信息如下：" + kLine;
    pugi::xml_document document;
    pugi::xml_node body;
    if (!LoadBody(file, document, body) || !body.first_child()) {
        text += kBadFile;
        return false;
    }
    for (pugi::xml_node item = body.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        const std::string jywysbh = ChildText(item, "jywysbh");
        if (jywysbh != work->GetWYSBH()) {
            text += "校验出错，反馈和本地WYSBH不匹配。";
            return false;
        }
        const std::string fkxx = ChildText(item, "fkxx");
        const std::optional<int> code = ResultCode(ChildText(item, "sfcg"));
        if (!code) {
            text += IErrorInfo::FormatText(kBadResultCode, ChildText(item, "sfcg"));
            return false;
        }
        text += MonthLine(work->GetSDYF()) + kLine;
        work->SetKKFKBZ(*code);
        work->SetFKSJ(DateTime::Now());
        work->SetYBTSE(AmountOf(ChildText(item, "ykkhj")));
        work->SetYKJSE(AmountOf(ChildText(item, "ykje")));
        work->SetKKFKXX(fkxx);
        if (work->GetYKJSE() < Amount::FromYuan(1) && work->GetKKFKBZ() == 1)
            work->SetYKJSE(Amount());
        if (work->GetYBTSE() == Amount() && work->GetKKFKBZ() == 1)
            work->SetKKFKBZ(3);
        if (SaveDeclareInfo(work) != 0) {
            text += error_->GetErrorMsg();
            return false;
        }
        text += fkxx + kLine;
    }
    return true;
}

bool TDeclareManagerCore::Dealwithzffkwj(const std::string& file, std::string& report,
                                         IKWO_DeclareInfo* work) {
    const std::string kName = Named("Dealwithzffkwj");
    TraceScope trace(kName);
    report += kLine + kDashes + kLine + "作废反馈信息如下：" + kLine;
    pugi::xml_document document;
    pugi::xml_node body;
    if (!LoadBody(file, document, body) || !body.first_child()) {
        report += kBadFile;
        return false;
    }
    const std::string wysbh = ChildText(body, "WYSBH");
    const std::string zfpch = ChildText(body, "ZFPCH");
    const std::string fkxx = ChildText(body, "FKXX");
    const std::string sfcg = ChildText(body, "SFCG");
    if (wysbh != work->GetWYSBH()) {
        report += "校验出错，反馈和本地WYSBH不匹配。";
        return false;
    }
    if (zfpch != work->GetZFPCH()) {
        report += "校验出错，反馈和本地ZFPCH不匹配。";
        return false;
    }
    int result = 0;
    try {
        size_t used = 0;
        result = std::stoi(sfcg, &used);
        if (used != sfcg.size())
            throw std::invalid_argument("'" + sfcg + "' is not a valid integer value");
    } catch (const std::exception& e) {
        Caught(trace, kName, e);
        report += error_->GetErrorMsg();
        return false;
    }
    work->SetSBFKXX(fkxx);
    work->SetZFBZ(result);
    if (result == 1 && work->GetSBLX() == 1) {
        // The bureau voided the amendment alone: the declaration it amended holds the month there
        // again (declared, and paid if it was), so the month goes back to it and to its rows, as a
        // revoked amendment does, instead of reading undeclared.
        Ref<IKWO_DeclareInfo> amended = BackToAmended(work, nullptr);
        if (!amended) {
            report += error_->GetErrorMsg();
            return false;
        }
        work->AssignFrom(amended.get());
        restoredAmended_ = true;
        report += MonthLine(work->GetSDYF()) + kLine + "作废反馈信息：" + fkxx + kLine;
        return true;
    }
    if (result == 1) {
        work->SetWYSBH(FreshStamp(work->GetWYSBH()));
        work->SetSBLX(0);
        work->SetSBBZ(0);
        work->SetSBFKBZ(0);
        work->SetKKFKBZ(0);
        work->SetZFBZ(-2);
    }
    work->SetFKSJ(DateTime::Now());
    if (SaveDeclareInfo(work) != 0)
        return false;
    report += MonthLine(work->GetSDYF()) + kLine + "作废反馈信息：" + fkxx + kLine;
    return true;
}

void TDeclareManagerCore::BuildSbfkMsg(const std::string& file, std::string& text, IKWO_DeclareInfo* work) {
    pugi::xml_document document;
    pugi::xml_node body;
    if (!LoadBody(file, document, body) || NameOf(body) != "fkxxbody")
        return;
    const std::string jywysbh = body.child("jywysbh").text().as_string();
    if (!EqualsNoCase(jywysbh, work->GetWYSBH())) {
        text = "本地校验信息：局端反馈信息与本次申报信息不符，请联系服务商！";
        return;
    }
    const Amount due = work->GetYINGKJSE();
    const Amount paid = work->GetYKJSE();
    const Amount open = Amount::Max(due - paid, Amount());
    text += kLine + MonthLine(work->GetSDYF()) + kLine + "申报结果：" + work->GetStatusText() + kLine +
            "扣款结果：应扣款金额：" + due.Format(2) + "，已扣款金额：" + paid.Format(2) + "，未扣款金额：" +
            open.Format(2) + kLine;
}

}  // namespace kwo
