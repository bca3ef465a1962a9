// The bank-side payment voucher: the declarations that may be paid at a bank counter, the download of
// their vouchers (6060), the print with the QR code, the export into the voucher workbook, the store of
// each new set of voucher numbers, and the cancellation (J015).

#include <filesystem>

#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include "framework/core/WholeFile.h"

#include "declaring/DeclareFileSettings.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/DataSet.h"
#include "payment/PaymentTexts.h"
#include "payment/settlecore/SettleSupport.h"
#include "payment/settlecore/TaxPayR7Impl.h"
#include "payment/settlecore/TaxPayR7Manager.h"

namespace kwo {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace settle;

namespace {

constexpr const char* kBadVoucher = "银行端缴款凭证解析出错";
// The workbook holds one sheet per voucher of a declaration.
constexpr int kVoucherSheets = 10;

std::vector<std::string> Split(const std::string& joined) {
    std::vector<std::string> parts;
    std::stringstream in(joined);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ",") + p;
    return out;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<pugi::xml_node> Vouchers(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node v : doc.document_element().child("jkxxGrid").children())
        if (v.type() == pugi::node_element)
            out.push_back(v);
    return out;
}

std::string Ordinal(int dycs) {
    return "第 " + std::to_string(dycs + 1) + " 次打印";
}

}  // namespace

Ref<ITaxPayYHDJKPZItems> TTaxPayR7Manager::NewYHDJKPZItems() {
    return Ref<ITaxPayYHDJKPZItems>(new TTaxPayYHDJKPZItems);
}

int TTaxPayR7Manager::CompareYkjseWithHisDeclareInfo(ITaxPayYHDJKPZItems* vouchers) {
    return Guarded("CompareYkjseWithHisDeclareInfo", [&] {
        for (int i = 0; vouchers && i < vouchers->GetCount(); ++i) {
            Ref<IKWO_DeclareInfo> d = vouchers->GetYHDJKPZItem(i)->GetDeclareInfo();
            if (!d)
                continue;
            // The set in force is compared: the latest of the agent's sets of the declaration.
            Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
            if (!q->OpenSQL(
                    FormatSQL(" SELECT SJJE FROM YHDJKPZXXB WHERE WYSBH=%q AND KJYWRID=%d ORDER BY DYCS DESC",
                              {d->GetWYSBH(), Agent()}))) {
                error_->SetError(2000020, "加载申报反馈信息失败！");
                return -1;
            }
            if (!q->IsEof() &&
                q->GetFields()->FieldByName("SJJE")->AsCurrency() > d->GetYINGKJSE() + d->GetYKJSE()) {
                error_->SetError(
                    2006007,
                    "你更正申报后的税款小于更正前，并且已经打印过缴税凭证了。若还未缴款，请先【作废】"
                    "原凭证后重新打印。若已缴款，请前往税局大厅办理退税业务。");
                return -1;
            }
        }
        return 0;
    });
}

int TTaxPayR7Manager::LoadTaxPayYHDJKPZObject(ITaxPayYHDJKPZItems* vouchers, IProgressView*) {
    return Guarded("LoadTaxPayYHDJKPZObject", [&] {
        if (!vouchers)
            return -1;
        vouchers->Clear();
        Ref<IKWO_DeclareInfos> declarations;
        if (LoadDeclareInfos(declarations) != 0 && declarations->GetCount() == 0)
            return -1;
        const std::string month = GetSystemBusinessInfo()->GetSDYF();
        for (int i = 0; i < declarations->GetCount(); ++i) {
            Ref<IKWO_DeclareInfo> d = declarations->GetDeclareInfo(i);
            const int paid = d->GetKKFKBZ();
            if (d->GetSDYF() != month || d->GetSBFKBZ() != 3 || (paid != 0 && paid != 2))
                continue;
            Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
            const std::string sql = FormatSQL(
                " select * from YHDJKPZXXB where  DYCS = (select Max(DYCS) from YHDJKPZXXB where "
                "WYSBH = %q and KJYWRID = %d)  and WYSBH = %q and KJYWRID = %d ",
                {d->GetWYSBH(), Agent(), d->GetWYSBH(), Agent()});
            if (!q->OpenSQL(sql)) {
                TraceError("[TTaxPayR7Manager.LoadTaxPayYHDJKPZObject]" + sql + "：" + q->GetLastErrorText());
                error_->SetError(2002007, kDatabaseQueryFailureText);
                return -1;
            }
            Ref<ITaxPayYHDJKPZItem> v = vouchers->AddNew();
            v->SetDeclareInfo(d.get());
            if (q->IsEof())
                continue;
            Ref<IDBRecord> f = q->GetFields();
            v->SetWYSBH(f->FieldByName("WYSBH")->AsString());
            v->SetYHDZSPHM(f->FieldByName("YHDZSPHM")->AsString());
            v->SetDYCS(f->FieldByName("DYCS")->AsInteger());
            v->SetDYSJ(Date(f->FieldByName("DYSJ")->AsString()));
            v->SetSJJE(f->FieldByName("SJJE")->AsCurrency());
        }
        return 0;
    });
}

int TTaxPayR7Manager::EachVoucher(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress, const char* text,
                                  const std::function<int(const std::string&, ITaxPayYHDJKPZItem*)>& step) {
    error_->Clear();
    if (!vouchers || vouchers->GetCount() == 0)
        return -1;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    FinishOnExit finish(view.get());
    view->Start(kFetchingVoucherText, 100, "进度");
    view->SetPosition(0);
    const int stride = 100 / vouchers->GetCount();
    for (int i = 0; i < vouchers->GetCount(); ++i) {
        Ref<ITaxPayYHDJKPZItem> v = vouchers->GetYHDJKPZItem(i);
        view->SetText(text);
        view->SetPosition(view->GetPosition() + stride);
        std::string reply;
        if (DoDownLoadYHJKPZ(reply, v.get()) != 0 || step(reply, v.get()) != 0 ||
            DoSaveYHDZSPHM(reply, v.get()) != 0)
            return -1;
    }
    return 0;
}

int TTaxPayR7Manager::PrintYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) {
    return Guarded("PrintYHJKPZ", [&] {
        return EachVoucher(
            vouchers, progress, kPreviewingVoucherText,
            [&](const std::string& reply, ITaxPayYHDJKPZItem* v) { return DoPrintYHJKPZ(reply, v); });
    });
}

int TTaxPayR7Manager::ExportYHJKPZ(ITaxPayYHDJKPZItems* vouchers, const std::string& fileName,
                                   IProgressView* progress) {
    return Guarded("ExportYHJKPZ", [&] {
        return EachVoucher(vouchers, progress, "正在导出银行端缴税凭证",
                           [&](const std::string& reply, ITaxPayYHDJKPZItem* v) {
                               return DoExportYHJKPZ(reply, v, fileName);
                           });
    });
}

int TTaxPayR7Manager::DoDownLoadYHJKPZ(std::string& replyFile, ITaxPayYHDJKPZItem* voucher) {
    replyFile.clear();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<IKWO_DeclareInfo> d = voucher->GetDeclareInfo();
    if (!agent || !d)
        return -1;
    // The request document, its values escaped by the writer.
    const std::string space = ReadDeclareFileSettings().taxmlDataNamespace;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("taxML");
    root.append_attribute("xsi:type") = "HXZGZS10007Request";
    root.append_attribute("xmlbh") = "String";
    root.append_attribute("bbh") = "String";
    root.append_attribute("xmlmc") = "String";
    root.append_attribute("xsi:schemaLocation") = (space + " TaxMLBw_HXZG_ZS_10007_Request_V1.0.xsd").c_str();
    root.append_attribute("xmlns") = space.c_str();
    root.append_attribute("xmlns:xsi") = kXsiNamespace;
    root.append_child("djxh").text().set(agent->GetDJXH().c_str());
    root.append_child("swjgdm").text().set(agent->GetZGSWJG().c_str());
    root.append_child("nsrsbh").text().set(agent->GetKJYWRBM().c_str());
    root.append_child("wysbh").text().set(d->GetWYSBH().c_str());
    const std::string file = GetSubAppInfo()->GetTempPath() + "SKCX.xml";
    if (!doc.save_file(file.c_str(), "", pugi::format_raw, pugi::encoding_utf8)) {
        error_->SetError(1, kCannotWriteFileText + file);
        return -1;
    }
    Ref<IWireLink> wire = GetWireLink();
    Ref<INetInfo> request = wire->NewNetInfo("6060");
    if (!request) {
        error_->Assign(wire->GetErrorInfo().get());
        return -1;
    }
    Ref<INetFileItem> item = request->GetFiles()->NewItem();
    item->SetName("CompressedFile_" + GetBaseFuncs()->NewUniqueID() + ".zip");
    item->SetFileName(file);
    request->GetFiles()->Add(item.get());
    if (IsBureauFailure(wire->HttpPost(request.get()))) {
        error_->Assign(wire->GetErrorInfo().get());
        return -1;
    }
    if (request->GetReplyFiles()->GetCount() == 0) {
        error_->SetError(
            2006006,
            "下载【银行端查询缴款凭证】失败，可能已通过其他渠道进行了申报作废、银行端缴税凭证打印或缴款操作，"
            "请确认。");
        return -1;
    }
    replyFile = KeepAnswer(request.get(), "SKCX_Reply.xml");
    if (replyFile.empty()) {
        error_->SetError(2006006, kNoFeedbackFileText);
        return -1;
    }
    return 0;
}

bool TTaxPayR7Manager::LoadVoucherReply(const std::string& replyFile, pugi::xml_document& doc, int badCode,
                                        const char* badText) {
    std::error_code ec;
    if (!fs::exists(replyFile, ec)) {
        error_->SetError(2006011, kNoAgreementFileText);
        return false;
    }
    doc.load_file(replyFile.c_str());
    if (!doc.document_element()) {
        error_->SetError(badCode, badText);
        return false;
    }
    return true;
}

int TTaxPayR7Manager::DoPrintYHJKPZ(const std::string& replyFile, ITaxPayYHDJKPZItem* voucher) {
    pugi::xml_document doc;
    if (!LoadVoucherReply(replyFile, doc, 2006010, kBadAgreementFileText))
        return -1;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    const std::string temp = app->GetTempPath(), reports = app->GetReportsPath();
    Ref<IListService> lists = GetListService();
    for (pugi::xml_node v : Vouchers(doc)) {
        // The QR image; without one the voucher prints without it.
        Ref<IStringList> qr = lists->NewStringList();
        std::string image = temp;
        const std::string code = Trim(v.child("qrCode").text().get());
        if (code.empty()) {
            TraceError("[TTaxPayR7Manager.InitYHJKPZPrintQRCode]没有返回二维码字符串");
        } else {
            image = temp + voucher->GetDeclareInfo()->GetWYSBH() + ".bmp";
            try {
                WriteWholeFile(image, Unbase64(code));
            } catch (const FileWriteError& e) {
                TraceError(std::string("[TTaxPayR7Manager.InitYHJKPZPrintQRCode]") + e.what());
                image = temp;
            }
        }
        qr->SetValue("BmpQRCode", image);
        Ref<IStringList> params = lists->NewStringList();
        if (v.child("dzsphm"))
            params->SetValue("DZSPHM", Trimmed(v, "dzsphm"));
        params->SetValue("DQRQ", DateTime::Now().DateTimeText());
        params->SetValue("NSRSBH", agent->GetKJYWRBM());
        params->SetValue("NSRMC", agent->GetKJYWRMC());
        params->SetValue("SKSSSWJGDM", agent->GetZGSWJG());
        params->SetValue("SKSSSWJGMC", agent->GetZGSWJGMC());
        if (v.child("jkqx"))
            params->SetValue("SKXJRQ", Trimmed(v, "jkqx"));
        if (v.child("cnyjse"))
            params->SetValue("JEHJDX", Trimmed(v, "cnyjse"));
        if (v.child("yjse"))
            params->SetValue("JEHJXX", "￥" + Grouped(Money(Trimmed(v, "yjse"))));
        params->SetValue("DYCS", Ordinal(voucher->GetDYCS()));
        Ref<IDataSet> items = NewDataSet();
        items->AddField("ZSXMMC", 64);
        items->AddField("ZSPMMC", 64);
        items->AddField("YJSE", 32);
        for (pugi::xml_node s : v.child("szxxGrid").children()) {
            if (s.type() != pugi::node_element)
                continue;
            items->Append();
            if (s.child("zsxmMc"))
                items->Set("ZSXMMC", Trimmed(s, "zsxmMc"));
            if (s.child("zspmMc"))
                items->Set("ZSPMMC", Trimmed(s, "zspmMc"));
            if (s.child("sjje"))
                items->Set("YJSE", Grouped(Money(Trimmed(s, "sjje"))));
        }
        std::string message;
        if (!GetStageBridge()->PrintReport(reports + "rpt_DKDJYHDJKPZ.rav", reports + "rpt_DKDJYHDJKPZ.xml",
                                           reports + "PrinterSet.xml", 1, 0, 0, items.get(), params.get(),
                                           message, qr.get())) {
            error_->SetError(2002024, message);
            return -1;
        }
        lastPrint_ = message;
    }
    return 0;
}

int TTaxPayR7Manager::DoSaveYHDZSPHM(const std::string& replyFile, ITaxPayYHDJKPZItem* voucher) {
    pugi::xml_document doc;
    doc.load_file(replyFile.c_str());
    Ref<IKWO_DeclareInfo> d = voucher->GetDeclareInfo();
    std::vector<std::string> numbers;
    Amount total;
    for (pugi::xml_node v : Vouchers(doc)) {
        numbers.push_back(Trimmed(v, "dzsphm"));
        total += Money(Trimmed(v, "yjse"));
    }
    const std::string joined = Join(numbers);
    if (!doc.document_element() || joined == voucher->GetYHDZSPHM())
        return 0;
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    const int dycs = voucher->GetDYCS() + 1;
    const DateTime now = DateTime::Now();
    const std::string previous = d->GetYHDZSPHM();
    const std::string sql = FormatSQL(
        "INSERT INTO YHDJKPZXXB(KJYWRID, WYSBH, YHDZSPHM, DYCS, DYSJ, SJJE)  values(%d, %q, %q, %d, %q, "
        "%.2f)",
        {Agent(), d->GetWYSBH(), joined, dycs, now.DateTimeText(), total});
    if (!Exec(sql, "TTaxPayR7Manager.DoSaveYHDZSPHM")) {
        db->RollbackTrans();
        return -1;
    }
    // The numbers go onto the declaration in the same transaction: a set the declaration does not know
    // is not kept.
    d->SetYHDZSPHM(joined);
    if (SaveDeclareInfo(d.get()) != 0 || !db->CommitTrans()) {
        if (db->InTransaction())
            db->RollbackTrans();
        d->SetYHDZSPHM(previous);
        if (error_->GetErrorCode() != 1000002)
            error_->SetError(1000002, kDatabaseFailureText + std::string(error_->GetErrorMsg()));
        return -1;
    }
    voucher->SetWYSBH(d->GetWYSBH());
    voucher->SetYHDZSPHM(joined);
    voucher->SetDYCS(dycs);
    voucher->SetDYSJ(now);
    voucher->SetSJJE(total);
    return 0;
}

int TTaxPayR7Manager::DoExportYHJKPZ(const std::string& replyFile, ITaxPayYHDJKPZItem* voucher,
                                     const std::string& target) {
    pugi::xml_document doc;
    if (!LoadVoucherReply(replyFile, doc, 1, kBadVoucher))
        return -1;
    const std::vector<pugi::xml_node> vouchers = Vouchers(doc);
    if (vouchers.size() > static_cast<size_t>(kVoucherSheets)) {
        error_->SetError(1, "银行端缴款凭证共" + std::to_string(vouchers.size()) + "张，导出文件最多容纳" +
                                std::to_string(kVoucherSheets) + "张，请改用打印。");
        return -1;
    }
    Ref<IExcelService> excel = GetExcelService();
    excel->Clear();
    if (!excel->LoadFromFile(GetSubAppInfo()->GetTemplatesPath() + "银行端查询缴税凭证.xlsx")) {
        error_->SetError(1, "无法读取导出模板：" + excel->GetLastErrorText());
        return -1;
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string today = DateTime::Now().DateText();
    for (size_t k = 0; k < vouchers.size(); ++k) {
        pugi::xml_node v = vouchers[k];
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(static_cast<int>(k));
        if (!sheet) {
            error_->SetError(1, kBadVoucher);
            return -1;
        }
        sheet->SetCellText(2, 1, Trimmed(v, "dzsphm"));
        sheet->SetCellText(5, 1,
                           today.substr(0, 4) + "年" + today.substr(5, 2) + "月" + today.substr(8, 2) + "日");
        sheet->SetCellText(1, 2, agent->GetKJYWRBM());
        sheet->SetCellText(1, 3, agent->GetKJYWRMC());
        sheet->SetCellText(6, 2, agent->GetZGSWJG());
        sheet->SetCellText(6, 3, agent->GetZGSWJGMC());
        if (v.child("jkqx"))
            sheet->SetCellText(6, 5, Trimmed(v, "jkqx"));
        if (v.child("cnyjse"))
            sheet->SetCellText(0, 9, "金额合计（大写）：" + Trimmed(v, "cnyjse"));
        if (v.child("yjse"))
            sheet->SetCellText(0, 8, "金额合计（小写）：￥" + Grouped(Money(Trimmed(v, "yjse"))));
        sheet->SetCellText(6, 17, Ordinal(voucher->GetDYCS()));
        for (pugi::xml_node s : v.child("szxxGrid").children()) {
            if (s.type() != pugi::node_element)
                continue;
            sheet->InsertRows(7, 1);
            sheet->MergeCells(0, 7, 7, 2);
            sheet->MergeCells(3, 7, 7, 5);
            if (s.child("zsxmMc"))
                sheet->SetCellText(0, 7, Trimmed(s, "zsxmMc"));
            if (s.child("zspmMc"))
                sheet->SetCellText(3, 7, Trimmed(s, "zspmMc"));
            if (s.child("sjje"))
                sheet->SetCellText(6, 7, Grouped(Money(Trimmed(s, "sjje"))));
        }
    }
    for (int k = excel->GetSheets()->GetCount() - 1;
         k >= static_cast<int>(std::max<size_t>(vouchers.size(), 1)); --k)
        excel->GetSheets()->DeleteSheet(k);
    if (!excel->SaveToFile(target)) {
        error_->SetError(1, kExportSaveFailurePrefix + excel->GetLastErrorText());
        return -1;
    }
    return 0;
}

int TTaxPayR7Manager::CancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) {
    return GuardedShown("CancelYHJKPZ", vouchers && vouchers->GetCount() > 0, progress,
                        "正在作废银行端缴税凭证", 50,
                        [&](IProgressView*) { return DoCancelYHJKPZ(vouchers); });
}

int TTaxPayR7Manager::DoCancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    json grid = json::array();
    size_t asked = 0;
    for (int i = 0; i < vouchers->GetCount(); ++i)
        for (const std::string& number : Split(vouchers->GetYHDJKPZItem(i)->GetYHDZSPHM())) {
            grid.push_back({{"swjg", agent->GetZGSWJG()}, {"dzsphm", number}});
            ++asked;
        }
    Ref<IWireLink> wire = GetWireLinkJson();
    Ref<INetInfo> request = wire->NewNetInfo("J015");
    if (!request) {
        error_->Assign(wire->GetErrorInfo().get());
        return -1;
    }
    request->SetRequestData(json{{"pzzfxxGrid", grid}}.dump());
    if (wire->HttpPost(request.get()) != 0) {
        error_->Assign(wire->GetErrorInfo().get());
        TraceError("TTaxPayR7Manager.DoCancelYHJKPZ  " + error_->GetErrorMsg());
        return -1;
    }
    const json reply = json::parse(request->GetResponseData(), nullptr, false);
    json data = reply.is_object() && reply.contains("data") ? reply["data"] : json();
    if (data.is_string())
        data = json::parse(data.get<std::string>(), nullptr, false);
    if (!data.is_array()) {
        error_->SetError(1, "没有返回作废结果");
        TraceError("TTaxPayR7Manager.DoCancelYHJKPZ  没有返回作废结果（LResponse = nil）");
        return -1;
    }
    // Per voucher number: a record keeps the numbers the bureau did not cancel.
    std::vector<std::vector<std::string>> kept;
    for (int i = 0; i < vouchers->GetCount(); ++i)
        kept.push_back(Split(vouchers->GetYHDJKPZItem(i)->GetYHDZSPHM()));
    std::string failures;
    size_t cancelled = 0;
    for (const json& entry : data) {
        const std::string number = Text(entry, "dzsphm");
        int owner = -1;
        for (size_t i = 0; i < kept.size() && owner < 0; ++i)
            for (const std::string& n : Split(vouchers->GetYHDJKPZItem(static_cast<int>(i))->GetYHDZSPHM()))
                if (SameNoCase(n, number))
                    owner = static_cast<int>(i);
        if (Text(entry, "kkfhDm") == "000") {
            if (owner >= 0) {
                auto& numbers = kept[static_cast<size_t>(owner)];
                std::erase_if(numbers, [&](const std::string& n) { return SameNoCase(n, number); });
            }
            ++cancelled;
        } else if (owner >= 0) {
            Ref<IKWO_DeclareInfo> d = vouchers->GetYHDJKPZItem(owner)->GetDeclareInfo();
            failures += "\n" + GetBBLBName(d ? d->GetBBLB() : "") + "作废失败：" + Text(entry, "kkfhmc");
        }
    }
    for (int i = 0; i < vouchers->GetCount(); ++i) {
        Ref<ITaxPayYHDJKPZItem> v = vouchers->GetYHDJKPZItem(i);
        const std::string left = Join(kept[static_cast<size_t>(i)]);
        if (left != v->GetYHDZSPHM() && DoDeleteYHJKPZ(v.get(), left) != 0)
            return -1;
    }
    error_->SetError(1, failures);
    if (cancelled == 0)
        return -1;
    return cancelled >= asked ? 0 : 1;
}

int TTaxPayR7Manager::DoDeleteYHJKPZ(ITaxPayYHDJKPZItem* voucher, const std::string& kept) {
    Ref<IKWO_DeclareInfo> d = voucher->GetDeclareInfo();
    const std::vector<std::string> before = Split(voucher->GetYHDZSPHM()), left = Split(kept);
    auto cancelled = [&](const std::string& n) {
        return std::find(before.begin(), before.end(), n) != before.end() &&
               std::find(left.begin(), left.end(), n) == left.end();
    };
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    // A cancelled number goes from every set of the declaration that holds it, so that no earlier set
    // shows it as valid again; a set left without numbers goes.
    std::vector<std::pair<std::string, std::string>> rows;  // ROWID, numbers
    if (!EachRow(FormatSQL("SELECT ROWID AS RID, YHDZSPHM FROM YHDJKPZXXB WHERE KJYWRID = %d AND WYSBH = %q",
                           {Agent(), d ? d->GetWYSBH() : voucher->GetWYSBH()}),
                 [&](IDBRecord* f) {
                     rows.emplace_back(f->FieldByName("RID")->AsString(),
                                       f->FieldByName("YHDZSPHM")->AsString());
                 })) {
        db->RollbackTrans();
        return -1;
    }
    for (const auto& [rowid, numbers] : rows) {
        std::vector<std::string> rest = Split(numbers);
        std::erase_if(rest, cancelled);
        if (Join(rest) == numbers)
            continue;
        const std::string sql =
            rest.empty()
                ? FormatSQL(" DELETE FROM YHDJKPZXXB WHERE ROWID = %s ", {rowid})
                : FormatSQL(" UPDATE YHDJKPZXXB SET YHDZSPHM = %q WHERE ROWID = %s ", {Join(rest), rowid});
        if (!Exec(sql, "TTaxPayR7Manager.DoDeleteYHJKPZ")) {
            db->RollbackTrans();
            return -1;
        }
    }
    const std::string previous = d ? d->GetYHDZSPHM() : "";
    if (d) {
        d->SetYHDZSPHM(kept);
        if (SaveDeclareInfo(d.get()) != 0) {
            TraceError("[TTaxPayR7Manager.DoDeleteYHJKPZ] 清空SBZB中的电子税票号出错");
            error_->SetError(1000002, kDatabaseFailureText);
            d->SetYHDZSPHM(previous);
            db->RollbackTrans();
            return -1;
        }
    }
    if (!db->CommitTrans()) {
        error_->SetError(1000002, kDatabaseFailureText);
        return -1;
    }
    voucher->SetYHDZSPHM(kept);
    return 0;
}

}  // namespace kwo
