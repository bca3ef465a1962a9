#include "filings/filingservice/KJCGManagers.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "declaring/DeclaringTexts.h"
#include "declaring/rows/RowTexts.h"
#include "filings/filingservice/FilingBureau.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/ScreenTexts.h"

namespace kwo {

namespace {

nlohmann::json Fields(IBusinessObject* record) {
    return FilingFields(record, {"WYID", "KJYWRID", "SBWYID", "XH", "NSRID", "SBZT", "SBJLH", "BABH", "FKXX",
                                 "BARS", "BASJ"});
}

bool IsDateText(const std::string& text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && DateTime::Parse(text).has_value();
}

std::string RowPlace(int row) {
    return "第" + std::to_string(row + 1) + "行";
}

// The person of a row: empty when it names one, else what is missing.
std::string PersonMissing(IKWO_YHBA_KJCGPersonRow* row) {
    row->TakePerson();
    if (row->GetPropTextByName("XM").empty())
        return "姓名不能为空。";
    if (row->GetPropTextByName("ZZHM").empty())
        return kIdNumberMissingText;
    return {};
}

const char* const kAgentTypes[][2] = {{"10", "国家设立的科技机构"},
                                      {"20", "国家设立的高校"},
                                      {"30", "民办非盈利性科研机构"},
                                      {"40", "民办非盈利性高校"},
                                      {"90", "其他"}};

// The conversion modes of the law on promoting the conversion of scientific achievements.
const char* const kConversionModes[][2] = {
    {"1", "转让"}, {"2", "许可"}, {"3", "作价投资"}, {"4", "其他协商确定的方式"}};

}  // namespace

std::string KJCGManagerCore::StatusName(int sbzt) {
    switch (sbzt) {
        case kjcgNotSent:
            return "未申报";
        case kjcgProcessing:
            return kDeclarationInProcessText;
        case kjcgAccepted:
            return "申报成功";
        case kjcgRefused:
            return "申报失败";
        default:
            return "未知状态";
    }
}

std::string KJCGManagerCore::Title(IKWO_YHBA_KJCGSBInfo* info) {
    return "[" + std::string(family_.caption) + " " + info->GetPropTextByName("BASJ") + "]";
}

void KJCGManagerCore::Recount(IKWO_YHBA_KJCGSBInfo* info) {
    int persons = 0;
    if (Ref<IKWO_YHBA_KJCGRowList> rows = info->GetList(0))
        for (int r = 0; r < rows->GetCount(); ++r)
            if (Ref<IKWO_YHBA_KJCGRow> row = Query<IKWO_YHBA_KJCGRow>(rows->GetItem(r));
                row && !row->IsBlank())
                ++persons;
    info->SetBARS(persons);
}

int KJCGManagerCore::DoCheck(IKWO_YHBA_KJCGSBInfo* info) {
    if (!info)
        return Fail("没有需要检查的备案信息。");
    try {
        if (const std::string why = CheckRecord(info); !why.empty())
            return Fail(why);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    Succeed();
    return 0;
}

int KJCGManagerCore::DoLoad(IItems* into, IProgressView* progress) {
    if (!into)
        return Fail(kNoReceivedFilingsText);
    into->Clear();
    std::vector<Ref<IKWO_YHBA_KJCGSBInfo>> infos;
    return LoadOwn(
        family_.head, {}, "BASJ, rowid", [this](IDBFields*) { return Query<IBusinessObject>(MakeRecord()); },
        [&infos](IBusinessObject* record) { infos.push_back(Query<IKWO_YHBA_KJCGSBInfo>(record)); }, progress,
        std::string("正在读取") + family_.caption + "……",
        [this, &infos, into] {
            // The rows are read once the records are: one query at a time.
            bool ok = true;
            for (size_t i = 0; ok && i < infos.size(); ++i) {
                IKWO_YHBA_KJCGSBInfo* info = infos[i].get();
                for (int l = 0; ok && l < info->GetListCount(); ++l) {
                    Ref<IKWO_YHBA_KJCGRowList> rows = info->NewList(l);
                    ok = Store().Load(
                        family_.lists[static_cast<size_t>(l)], {{"SBWYID", info->GetWYID()}}, "XH, rowid",
                        [&rows](IDBFields*) { return Query<IBusinessObject>(rows->NewRow()); },
                        [&rows](IBusinessObject* row) { rows->Add(row); });
                    info->SetList(l, rows.get());
                }
                into->Add(info);
            }
            return ok;
        });
}

int KJCGManagerCore::DoSave(IKWO_YHBA_KJCGSBInfo* info, const std::string& params) {
    if (!info)
        return Fail(kNoFilingsToSaveText);
    const bool remove = SaveTypeOf(params) == SaveType::Delete;
    bool stored = false;
    try {
        // The stored status decides, not the one the screen holds: a record sent since it was loaded
        // is no longer the screen's to change.
        Ref<IDBQuery> q = Store().DB()->NewQuery();
        q->SetSQL(std::string("SELECT SBZT, BASJ FROM ") + family_.head.name + " WHERE WYID = :ID");
        q->GetParams()->ParamByName("ID")->SetAsString(info->GetWYID());
        if (!q->Open())
            return Fail(q->GetLastErrorText());
        stored = !q->IsEof();
        const int sbzt = stored ? static_cast<int>(q->GetFields()->GetField(0)->AsInteger()) : kjcgNotSent;
        if (!KJCGOpen(sbzt) || !KJCGOpen(info->GetSBZT()))
            return Fail(Title(info) + kDeclaredUnchangeableInfix + (remove ? "删除。" : "修改。"));
        if (!remove) {
            if (const std::string why = CheckRecord(info); !why.empty())
                return Fail(why);
            info->SetKJYWRID(Agent());
            info->SetSBZT(sbzt);
            if (!stored)
                // Stamped once, on the first store, so that every record has a filing time to be found by.
                info->SetPropTextByName("BASJ", PropValueToText(PropKind::DateTime, DateTime::Now()));
            else
                info->SetPropTextByName("BASJ", q->GetFields()->GetField(1)->AsString());
            Recount(info);
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return InTransaction(
        [&](std::string& reason) {
            for (const FilingTable& table : family_.lists)
                if (!Store().Delete(table, {{"SBWYID", info->GetWYID()}}))
                    reason = Store().Error();
            if (reason.empty() && remove && !Store().Delete(family_.head, {{"WYID", info->GetWYID()}}))
                reason = Store().Error();
            if (reason.empty() && !remove)
                if (!(stored ? Store().Update(family_.head, info) : Store().Insert(family_.head, info)))
                    reason = Store().Error();
            for (int l = 0; reason.empty() && !remove && l < info->GetListCount(); ++l) {
                Ref<IKWO_YHBA_KJCGRowList> rows = info->GetList(l);
                int xh = 0;
                for (int r = 0; rows && reason.empty() && r < rows->GetCount(); ++r) {
                    Ref<IKWO_YHBA_KJCGRow> row = Query<IKWO_YHBA_KJCGRow>(rows->GetItem(r));
                    if (!row || row->IsBlank())
                        continue;
                    row->SetSBWYID(info->GetWYID());
                    row->SetXH(++xh);
                    if (!Store().Insert(family_.lists[static_cast<size_t>(l)], row.get()))
                        reason = Store().Error();
                }
            }
        },
        std::string("保存") + family_.caption + "出错：");
}

KJCGManagerCore::FilingRoad KJCGManagerCore::Road() {
    const std::string caption = family_.caption;
    return Describe<IKWO_YHBA_KJCGSBInfo>(
        {.family = family_.family,
         .table = family_.head,
         .preparingText = kPreparingDeclarationText,
         .sendingText = "正在发送" + caption + "……",
         .declareCaption = caption + "申报结果",
         .fetchingText = "正在获取" + caption + "反馈……",
         .feedbackCaption = caption + "反馈结果",
         .numberCaption = "备案编号"},
        [](IKWO_YHBA_KJCGSBInfo* info) { return info->GetWYID(); },
        [this](IKWO_YHBA_KJCGSBInfo* info) { return Title(info); },
        // Processing before the request goes out: whatever becomes of the answer, these filings are
        // asked about, not sent again.
        [](IKWO_YHBA_KJCGSBInfo* info) {
            info->SetSBZT(kjcgProcessing);
            info->SetFKXX("");
        },
        [](IKWO_YHBA_KJCGSBInfo* info, const std::string& why) {
            info->SetSBZT(kjcgRefused);
            info->SetFKXX(why);
        },
        [](IKWO_YHBA_KJCGSBInfo* info, const FeedbackOutcome& outcome) {
            if (outcome.kind == FilingVerdict::Accepted) {
                info->SetSBZT(kjcgAccepted);
                info->SetBABH(outcome.verdict.babh);
                info->SetSBJLH(outcome.verdict.sbjlh);
                info->SetFKXX("");
            } else if (outcome.kind == FilingVerdict::Refused) {
                info->SetSBZT(kjcgRefused);
                info->SetFKXX(outcome.why);
            }
        });
}

int KJCGManagerCore::DoDeclare(IItems* list, IProgressView* progress) {
    if (!list)
        return Fail(kNoFilingsToDeclareText);
    return DeclareEach<IKWO_YHBA_KJCGSBInfo>(
        Road(), list, progress,
        [this](IKWO_YHBA_KJCGSBInfo* info, nlohmann::json& filings, std::string& report) {
            if (!KJCGOpen(info->GetSBZT())) {
                report += Title(info) + kNotSentAgainLine;
                return false;
            }
            if (const std::string why = CheckRecord(info); !why.empty()) {
                report += Title(info) + why + "未发送。\n";
                return false;
            }
            nlohmann::json filing = {{"id", info->GetWYID()}, {"head", Fields(info)}};
            for (int l = 0; l < info->GetListCount(); ++l) {
                nlohmann::json rows = nlohmann::json::array();
                Ref<IKWO_YHBA_KJCGRowList> items = info->GetList(l);
                for (int r = 0; items && r < items->GetCount(); ++r)
                    if (Ref<IKWO_YHBA_KJCGRow> row = Query<IKWO_YHBA_KJCGRow>(items->GetItem(r));
                        row && !row->IsBlank())
                        rows.push_back(Fields(row.get()));
                filing[family_.listNames[static_cast<size_t>(l)]] = rows;
            }
            filings.push_back(filing);
            return true;
        });
}

int KJCGManagerCore::DoFeedBack(IItems* list, IProgressView* progress) {
    if (!list)
        return Fail(kNoFilingsToFetchText);
    return FeedBackEach<IKWO_YHBA_KJCGSBInfo>(
        Road(), list, progress, [this](IKWO_YHBA_KJCGSBInfo* info, std::string& report) {
            if (info->GetSBZT() == kjcgProcessing)
                return true;
            report += Title(info) + StatusName(info->GetSBZT()) + "。\n";
            return false;
        });
}

int KJCGManagerCore::DoExport(IKWO_YHBA_KJCGSBInfo* info, const std::string& fileName) {
    if (!info)
        return Fail("没有需要导出的备案信息。");
    try {
        Ref<IExcelService> excel = GetExcelService();
        excel->NewWorkbook();
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        int line = 0;
        sheet->SetCellText(0, line++, family_.caption + std::string("表"));
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        sheet->SetCellText(0, line, ui::kAgentNameColumn);
        sheet->SetCellText(1, line++, agent ? agent->GetKJYWRMC() : std::string());
        sheet->SetCellText(0, line, ui::kTaxNumberColumn);
        sheet->SetCellText(1, line++, agent ? agent->GetKJYWRBM() : std::string());
        for (const auto& [name, caption] : family_.headCaptions) {
            sheet->SetCellText(0, line, caption);
            sheet->SetCellText(1, line++, info->GetPropTextByName(name));
        }
        for (int l = 0; l < info->GetListCount(); ++l) {
            const auto& columns = family_.listCaptions[static_cast<size_t>(l)];
            ++line;
            for (size_t c = 0; c < columns.size(); ++c)
                sheet->SetCellText(static_cast<int>(c), line, columns[c].second);
            ++line;
            Ref<IKWO_YHBA_KJCGRowList> rows = info->GetList(l);
            for (int r = 0; rows && r < rows->GetCount(); ++r) {
                Ref<IKWO_YHBA_KJCGRow> row = Query<IKWO_YHBA_KJCGRow>(rows->GetItem(r));
                if (!row || row->IsBlank())
                    continue;
                for (size_t c = 0; c < columns.size(); ++c) {
                    const std::string text = row->GetPropTextByName(columns[c].first);
                    // The document kind by its name, as the form shows it.
                    sheet->SetCellText(static_cast<int>(c), line,
                                       std::string(columns[c].first) == "ZZLX"
                                           ? GetZZLXCodeDict()->GetNameByCode(text)
                                           : text);
                }
                ++line;
            }
        }
        for (int c = 0; c < 8; ++c)
            sheet->FitColumn(c);
        return SaveWorkbook(excel.get(), fileName);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

const KJCGFamily TKWO_YHBA_KJCGBAManager::kFamily{
    "KJCGBA",
    "科技成果转化暂不征收个人所得税备案",
    {"KWO_YHBA_KJCGBAXX", "WYID"},
    {{"KWO_YHBA_KJCGBAHJRY", "SBWYID"}, {"KWO_YHBA_KJCGBAJBQK", "SBWYID"}},
    {"rows", "situations"},
    {{"LXR", "联系人"}, {"LXDH", "联系电话"}, {"LXDZ", "联系地址"}, {"BABH", "备案编号"}},
    {{{"XM", "姓名"},
      {"ZZLX", ui::kIdTypeColumn},
      {"ZZHM", ui::kIdNumberColumn},
      {"ZW", "职务"},
      {"SJDWMC", kInvolvedUnitCaption},
      {"GFSL", "股份数量（股）"},
      {"CZBL", "出资比例"},
      {"HJJE", "获奖金额"},
      {"HJSJ", "获奖时间"}},
     {{"KJCGMC", kAchievementNameCaption}, {"JBQKSM", kAchievementDescriptionCaption}}}};

std::string TKWO_YHBA_KJCGBAManager::CheckRecord(IKWO_YHBA_KJCGSBInfo* record) {
    Ref<IKWO_YHBA_KJCGBASBInfo> info = Query<IKWO_YHBA_KJCGBASBInfo>(record);
    if (!info)
        return "备案信息类型不正确。";
    if (info->GetLXR().empty())
        return kContactMissingText;
    if (info->GetLXDH().empty())
        return kPhoneMissingText;
    if (info->GetLXDH().find_first_not_of("0123456789-") != std::string::npos)
        return kPhoneCharactersText;
    int situations = 0;
    if (Ref<IKWO_YHBA_KJCGBAJBQKItems> rows = info->GetJBQKItems())
        for (int r = 0; r < rows->GetCount(); ++r) {
            Ref<IKWO_YHBA_KJCGBAJBQKItem> row = rows->GetRow(r);
            if (!row || row->IsBlank())
                continue;
            if (row->GetKJCGMC().empty())
                return "基本情况" + RowPlace(r) + "：科技成果名称不能为空。";
            ++situations;
        }
    if (situations == 0)
        return "请填写科技成果基本情况。";
    int persons = 0;
    if (Ref<IKWO_YHBA_KJCGBAHJRYItems> rows = info->GetHJRYItems())
        for (int r = 0; r < rows->GetCount(); ++r) {
            Ref<IKWO_YHBA_KJCGBAHJRYItem> row = rows->GetRow(r);
            if (!row || row->IsBlank())
                continue;
            const std::string place = "获奖人员" + RowPlace(r) + "：";
            if (const std::string missing = PersonMissing(row.get()); !missing.empty())
                return place + missing;
            if (row->GetCZBL() < 0 || row->GetCZBL() > 1)
                return place + "出资比例应在0至100之间。";
            if (row->GetGFSL() < 0)
                return place + "股份数量不能小于0。";
            if (row->GetHJJE() <= Amount())
                return place + "获奖金额必须大于0。";
            if (row->GetHJSJ().IsEmptyDate())
                return place + "获奖时间不能为空。";
            ++persons;
        }
    if (persons == 0)
        return "请填写获奖人员信息。";
    return {};
}

const KJCGFamily TKWO_YHBA_KJCGZHXJJLBAManager::kFamily{"KJCGZHXJJLBA",
                                                        kAchievementRewardFilingName,
                                                        {"KWO_YHBA_KJCGZHXJJLBAXX", "WYID"},
                                                        {{"KWO_YHBA_KJCGZHXJJLBAMX", "SBWYID"}},
                                                        {"rows"},
                                                        {{"KJYWRLX", kAgentTypeCaption},
                                                         {"QTLX", "其他类型"},
                                                         {"KJCGMC", kAchievementNameCaption},
                                                         {"KJCGLX", kAchievementTypeCaption},
                                                         {"KJCGZSBH", kAchievementCertificateCaption},
                                                         {"FZBM", "发证部门"},
                                                         {"JSHTBH", kContractNumberCaption},
                                                         {"JSHTXMMC", kContractProjectCaption},
                                                         {"JSHTDJJG", kContractRegistrarCaption},
                                                         {"ZHFS", "转化方式"},
                                                         {"ZHSRE", kConversionIncomeAmountCaption},
                                                         {"ZHSRSJ", kConversionIncomeDateCaption},
                                                         {"GSJGWJMC", kPublicityFileNameCaption},
                                                         {"GSJGWJH", kPublicityFileNumberCaption},
                                                         {"XJJLZE", kCashRewardTotalCaption},
                                                         {"BABH", "备案编号"}},
                                                        {{{"XM", "姓名"},
                                                          {"ZZLX", ui::kIdTypeColumn},
                                                          {"ZZHM", ui::kIdNumberColumn},
                                                          {"XJJLHQSJ", kCashRewardDateCaption},
                                                          {"XJJLJE", kCashRewardAmountCaption}}}};

TKWO_YHBA_KJCGZHXJJLBAManager::TKWO_YHBA_KJCGZHXJJLBAManager() : TKJCGManagerOf(kFamily) {
    try {
        Ref<IDYBAJSCGCodeDict> dict = GetDYBAJSCGCodeDict();
        for (int i = 0; i < dict->GetCount(); ++i)
            if (const std::string code = dict->GetCodeAt(i); code != "0") {
                kjcglx_.emplace_back(code, dict->GetNameAt(i));
                kjcglxNames_.push_back(dict->GetNameAt(i));
            }
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    for (const auto& mode : kConversionModes)
        zhfsNames_.push_back(mode[1]);
}

std::string TKWO_YHBA_KJCGZHXJJLBAManager::GetZHFSMC(const std::string& code) {
    for (const auto& mode : kConversionModes)
        if (code == mode[0])
            return mode[1];
    return {};
}

std::string TKWO_YHBA_KJCGZHXJJLBAManager::GetZHFSDM(const std::string& name) {
    for (const auto& mode : kConversionModes)
        if (name == mode[1])
            return mode[0];
    return {};
}

std::string TKWO_YHBA_KJCGZHXJJLBAManager::GetKJCGLXMC(const std::string& code) {
    for (const auto& [c, n] : kjcglx_)
        if (c == code)
            return n;
    return {};
}

std::string TKWO_YHBA_KJCGZHXJJLBAManager::GetKJCGLXDM(const std::string& name) {
    for (const auto& [c, n] : kjcglx_)
        if (n == name)
            return c;
    return {};
}

std::string TKWO_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXMC(const std::string& code) {
    for (const auto& type : kAgentTypes)
        if (code == type[0])
            return type[1];
    return {};
}

void TKWO_YHBA_KJCGZHXJJLBAManager::Recount(IKWO_YHBA_KJCGSBInfo* record) {
    KJCGManagerCore::Recount(record);
    Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> info = Query<IKWO_YHBA_KJCGZHXJJLBASBInfo>(record);
    Amount total;
    if (Ref<IKWO_YHBA_KJCGZHXJJLBAItems> rows = info ? info->GetXJJLItems() : nullptr)
        for (int r = 0; r < rows->GetCount(); ++r)
            if (Ref<IKWO_YHBA_KJCGZHXJJLBAItem> row = rows->GetRow(r); row && !row->IsBlank())
                total += row->GetXJJLJE();
    if (info)
        info->SetXJJLZE(total);
}

std::string TKWO_YHBA_KJCGZHXJJLBAManager::CheckRecord(IKWO_YHBA_KJCGSBInfo* record) {
    Ref<IKWO_YHBA_KJCGZHXJJLBASBInfo> info = Query<IKWO_YHBA_KJCGZHXJJLBASBInfo>(record);
    if (!info)
        return "备案信息类型不正确。";
    if (GetKJYWRLXMC(info->GetKJYWRLX()).empty())
        return "请选择扣缴义务人类型。";
    if (info->GetKJYWRLX() == "90" && info->GetQTLX().empty())
        return "扣缴义务人类型为其他时，请填写具体类型。";
    if (info->GetKJCGMC().empty())
        return "科技成果名称不能为空。";
    if (GetKJCGLXMC(info->GetKJCGLX()).empty())
        return "请选择科技成果类型。";
    if (GetZHFSMC(info->GetZHFS()).empty())
        return "请选择转化方式。";
    if (info->GetZHSRE() <= Amount())
        return "取得转化收入金额必须大于0。";
    if (!IsDateText(info->GetZHSRSJ()))
        return "取得转化收入时间不正确，应为“yyyy-mm-dd”。";
    int persons = 0;
    if (Ref<IKWO_YHBA_KJCGZHXJJLBAItems> rows = info->GetXJJLItems())
        for (int r = 0; r < rows->GetCount(); ++r) {
            Ref<IKWO_YHBA_KJCGZHXJJLBAItem> row = rows->GetRow(r);
            if (!row || row->IsBlank())
                continue;
            const std::string place = "现金奖励" + RowPlace(r) + "：";
            if (const std::string missing = PersonMissing(row.get()); !missing.empty())
                return place + missing;
            if (!IsDateText(row->GetXJJLHQSJ()))
                return place + "现金奖励获取时间不正确，应为“yyyy-mm-dd”。";
            if (row->GetXJJLJE() <= Amount())
                return place + "现金奖励金额必须大于0。";
            ++persons;
        }
    if (persons == 0)
        return "请填写现金奖励人员信息。";
    return {};
}

}  // namespace kwo
