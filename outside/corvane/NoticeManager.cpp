#include "outside/corvane/NoticeManager.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "outside/corvane/BureauService.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::corvane {

namespace {

using nlohmann::json;

// A member as text: strings as they are, numbers and flags written out, null and absent empty.
std::string Member(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name) || object[name].is_null())
        return std::string();
    const json& value = object[name];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool Flag(const json& object, const char* name) {
    const std::string value = Member(object, name);
    return value == "Y" || value == "1" || value == "true";
}

// The dispute's members as the bureau names them, in the order of the record.
struct DisputeMember {
    const char* name;
    std::string DisputeInfo::*field;
};

constexpr DisputeMember kDisputeMembers[] = {
    {"zyssxh", &DisputeInfo::zyssxh},       {"sslxDm", &DisputeInfo::sslxDm},
    {"sslxMc", &DisputeInfo::sslxMc},       {"xqfkrq", &DisputeInfo::xqfkrq},
    {"ssrXm", &DisputeInfo::ssrXm},         {"ssrSfzjlxMc", &DisputeInfo::ssrSfzjlxMc},
    {"ssrSfzjhm", &DisputeInfo::ssrSfzjhm}, {"ssrq", &DisputeInfo::ssrq},
    {"bcsm", &DisputeInfo::bcsm},           {"fksm", &DisputeInfo::fksm},
    {"fkrxm", &DisputeInfo::fkrxm},         {"fkrlxdh", &DisputeInfo::fkrlxdh},
    {"fkrq", &DisputeInfo::fkrq},           {"mxxx", &DisputeInfo::mxxx},
};

}  // namespace

bool TNoticeManager::Context(IDBMechanism*& db, int& agent) {
    if (!db_ || agent_ < 0) {
        Ref<IGlobalVars> hub = FindService<IGlobalVars>();
        Ref<IKjywrInfo> current = hub ? hub->GetKjywrInfo() : nullptr;
        if (!hub || !current) {
            error_ = "没有当前扣缴义务人，无法读取消息。";
            return false;
        }
        db = hub->GetDBMechanism().get();
        agent = current->GetKJYWRID();
        if (!db) {
            error_ = kClientDatabaseUnopenedText;
            return false;
        }
        return true;
    }
    db = db_.get();
    agent = agent_;
    return true;
}

int TNoticeManager::LoadNotices(const NoticeQuery& query, std::vector<NoticeInfo>& notices) {
    notices.clear();
    IDBMechanism* db = nullptr;
    int agent = 0;
    if (!Context(db, agent))
        return -1;
    std::string error;
    Ref<IDBQuery> q =
        OpenBound(*db,
                  "SELECT XXID, BT, SJ, XXLX, YWKZZD, YDBZ, CLBZ, NR, XSKSSJ, XSJSSJ, DJS, TCBZ, YDSJ "
                  "FROM XXZXB WHERE KJYWRID = :KJYWRID "
                  "AND (:CLBZ = '' OR CLBZ = :CLBZ) AND (:YXBZ = '0' OR YXBZ = 1) "
                  "AND (:XYHF = '' OR XYHF = :XYHF) AND (:XXLX = '' OR XXLX = :XXLX) "
                  "AND (:YDBZ = '' OR COALESCE(YDBZ, '0') = :YDBZ) "
                  "AND (:TCBZ = '' OR COALESCE(TCBZ, '0') = :TCBZ) "
                  "AND (:BT = '' OR instr(BT, :BT) > 0) AND (:YF = '' OR substr(SJ, 1, 7) = :YF) "
                  "ORDER BY SJ DESC, XXID DESC",
                  {{"KJYWRID", std::to_string(agent)},
                   {"CLBZ", query.handled},
                   {"YXBZ", std::to_string(query.valid)},
                   {"XYHF", query.needsReply},
                   {"XXLX", query.kind},
                   {"YDBZ", query.readFlag},
                   {"TCBZ", query.popup},
                   {"BT", query.titleKeyword},
                   {"YF", query.monthFilter == 1 ? query.month : std::string()}},
                  error);
    if (!q) {
        error_ = "读取消息失败：" + error;
        return -1;
    }
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        NoticeInfo n;
        n.id = f->GetField(0)->AsInteger();
        n.title = f->GetField(1)->AsString();
        n.time = f->GetField(2)->AsString();
        n.kind = f->GetField(3)->AsString();
        n.extension = f->GetField(4)->AsString();
        n.read = f->GetField(5)->AsString() == "1";
        n.handled = f->GetField(6)->AsString() == "1";
        n.content = f->GetField(7)->AsString();
        n.showFrom = f->GetField(8)->AsString();
        n.showTo = f->GetField(9)->AsString();
        n.countdown = f->GetField(10)->AsInteger();
        n.popup = f->GetField(11)->AsString() == "1";
        n.readTime = f->GetField(12)->AsString();
        notices.push_back(std::move(n));
    }
    return 0;
}

int TNoticeManager::GetUnreadCount() {
    IDBMechanism* db = nullptr;
    int agent = 0;
    if (!Context(db, agent))
        return 0;
    std::string error;
    Ref<IDBQuery> q = OpenBound(*db, "SELECT COUNT(*) FROM XXZXB WHERE KJYWRID = :KJYWRID AND YDBZ <> '1'",
                                {{"KJYWRID", std::to_string(agent)}}, error);
    return q && !q->IsEof() ? q->GetFields()->GetField(0)->AsInteger() : 0;
}

int TNoticeManager::SaveNotice(NoticeInfo& notice) {
    IDBMechanism* db = nullptr;
    int agent = 0;
    if (!Context(db, agent))
        return -1;
    std::string error;
    if (notice.id == 0) {
        Ref<IDBQuery> q = OpenBound(*db, "SELECT COALESCE(MAX(XXID), 0) + 1 FROM XXZXB", {}, error);
        if (!q) {
            error_ = "保存消息失败：" + error;
            return -1;
        }
        notice.id = q->GetFields()->GetField(0)->AsInteger();
    }
    if (!ExecBound(
            *db,
            "INSERT OR REPLACE INTO XXZXB (XXID, KJYWRID, BT, SJ, XXLX, YWKZZD, YDBZ, CLBZ, YXBZ, XYHF, NR, "
            "XSKSSJ, XSJSSJ, DJS, TCBZ, YDSJ) VALUES (:XXID, :KJYWRID, :BT, :SJ, :XXLX, :YWKZZD, :YDBZ, "
            ":CLBZ, "
            "1, '1', :NR, :XSKSSJ, :XSJSSJ, :DJS, :TCBZ, :YDSJ)",
            {{"XXID", std::to_string(notice.id)},
             {"KJYWRID", std::to_string(agent)},
             {"BT", notice.title},
             {"SJ", notice.time},
             {"XXLX", notice.kind},
             {"YWKZZD", notice.extension},
             {"YDBZ", notice.read ? "1" : "0"},
             {"CLBZ", notice.handled ? "1" : "0"},
             {"NR", notice.content},
             {"XSKSSJ", notice.showFrom},
             {"XSJSSJ", notice.showTo},
             {"DJS", std::to_string(notice.countdown)},
             {"TCBZ", notice.popup ? "1" : "0"},
             {"YDSJ", notice.readTime}},
            error)) {
        error_ = "保存消息失败：" + error;
        return -1;
    }
    return 0;
}

template <class Work>
bool TNoticeManager::InTransaction(IDBMechanism& db, Work&& work) {
    const bool own = !db.InTransaction();
    if (own && !db.BeginTrans()) {
        error_ = "保存消息失败：无法开始事务。";
        return false;
    }
    std::string error;
    if (work(error)) {
        if (!own || db.CommitTrans())
            return true;
        error = "无法提交事务。";
    }
    if (own)
        db.RollbackTrans();
    error_ = "保存消息失败：" + error;
    return false;
}

int TNoticeManager::Post(const char* service, const std::string& body, std::string& data) {
    std::string error;
    const int result = PostBureauService(service, body, data, error);
    if (result != 0)
        error_ = error.empty() ? kNetworkFailureText : error;
    return result;
}

// The home page's refresh asks for what the message centre asks for without a menu's parameters.
int TNoticeManager::RefreshNotices() {
    return DownloadNotices("");
}

int TNoticeManager::DownloadNotices(const std::string& params) {
    error_.clear();
    IDBMechanism* db = nullptr;
    int agent = 0;
    if (!Context(db, agent))
        return -1;
    std::string data;
    if (const int result = Post("XX01", json{{"djxh", CurrentAgentSerial()}, {"cs", params}}.dump(), data);
        result != 0)
        return result;
    const json answer = json::parse(data, nullptr, false);
    if (!answer.is_array()) {
        error_ = answer.is_object() && answer.empty() ? std::string() : "下载的消息报文异常。";
        return error_.empty() ? 0 : -1;
    }
    // A notice received before keeps its read and handled flags; its text follows the bureau's.
    const bool ok = InTransaction(*db, [&](std::string& error) {
        for (const json& item : answer) {
            const std::string id = Member(item, "xxid");
            if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos ||
                std::atoi(id.c_str()) <= 0) {
                error = "消息编号无效：" + id;
                return false;
            }
            std::initializer_list<Binding> values = {
                {"XXID", id},
                {"KJYWRID", std::to_string(agent)},
                {"BT", Member(item, "bt")},
                {"SJ", Member(item, "fssj")},
                {"XXLX", Member(item, "xxlx")},
                {"YWKZZD", Member(item, "ywkzzd")},
                {"NR", Member(item, "nr")},
                {"XSKSSJ", Member(item, "xsks")},
                {"XSJSSJ", Member(item, "xsjs")},
                {"DJS", std::to_string(std::atoi(Member(item, "djs").c_str()))},
                {"TCBZ", Flag(item, "tcbz") ? "1" : "0"},
                {"XYHF", Member(item, "xxlx") == "ZYSS" ? "1" : "0"}};
            int rows = 0;
            if (!ExecBound(*db,
                           "UPDATE XXZXB SET BT = :BT, SJ = :SJ, XXLX = :XXLX, YWKZZD = :YWKZZD, NR = :NR, "
                           "XSKSSJ = :XSKSSJ, XSJSSJ = :XSJSSJ, DJS = :DJS, TCBZ = :TCBZ, XYHF = :XYHF "
                           "WHERE XXID = :XXID AND KJYWRID = :KJYWRID",
                           values, error, &rows))
                return false;
            if (rows == 0 &&
                !ExecBound(
                    *db,
                    "INSERT INTO XXZXB (XXID, KJYWRID, BT, SJ, XXLX, YWKZZD, YDBZ, CLBZ, YXBZ, XYHF, NR, "
                    "XSKSSJ, XSJSSJ, DJS, TCBZ) VALUES (:XXID, :KJYWRID, :BT, :SJ, :XXLX, :YWKZZD, '0', "
                    "'0', 1, :XYHF, :NR, :XSKSSJ, :XSJSSJ, :DJS, :TCBZ)",
                    values, error))
                return false;
        }
        return true;
    });
    return ok ? 0 : -1;
}

int TNoticeManager::SaveNotices(const NoticeInfos& notices) {
    error_.clear();
    IDBMechanism* db = nullptr;
    int agent = 0;
    if (!Context(db, agent))
        return -1;
    const bool ok = InTransaction(*db, [&](std::string& error) {
        for (const NoticeInfo& n : notices)
            if (!ExecBound(
                    *db,
                    "UPDATE XXZXB SET YDBZ = :YDBZ, YDSJ = :YDSJ WHERE XXID = :XXID AND KJYWRID = :KJYWRID",
                    {{"YDBZ", n.read ? "1" : "0"},
                     {"YDSJ", n.readTime},
                     {"XXID", std::to_string(n.id)},
                     {"KJYWRID", std::to_string(agent)}},
                    error))
                return false;
        return true;
    });
    return ok ? 0 : -1;
}

int TNoticeManager::MarkAllRead() {
    error_.clear();
    IDBMechanism* db = nullptr;
    int agent = 0;
    if (!Context(db, agent))
        return -1;
    std::string error;
    if (!ExecBound(*db,
                   "UPDATE XXZXB SET YDBZ = '1', YDSJ = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') "
                   "WHERE KJYWRID = :KJYWRID AND COALESCE(YDBZ, '0') <> '1'",
                   {{"KJYWRID", std::to_string(agent)}}, error)) {
        error_ = "设置为已读失败：" + error;
        return -1;
    }
    return 0;
}

int TNoticeManager::LoadDispute(int id, const std::string& extension, DisputeInfo& dispute) {
    error_.clear();
    dispute = DisputeInfo();
    std::string data;
    json body = {{"djxh", CurrentAgentSerial()}, {"xxid", std::to_string(id)}, {"ywkzzd", extension}};
    if (const int result = Post("XX02", body.dump(), data); result != 0)
        return result;
    const json answer = json::parse(data, nullptr, false);
    if (!answer.is_object() || Member(answer, "zyssxh").empty()) {
        error_ = "未获取到争议申诉信息。";
        return -1;
    }
    dispute.messageId = id;
    dispute.extension = extension;
    for (const DisputeMember& m : kDisputeMembers)
        dispute.*m.field = Member(answer, m.name);
    dispute.submitted = Flag(answer, "sfytj");
    return 0;
}

int TNoticeManager::SubmitDispute(DisputeInfo& dispute, int /*flags*/) {
    error_.clear();
    json body = {{"djxh", CurrentAgentSerial()},
                 {"xxid", std::to_string(dispute.messageId)},
                 {"ywkzzd", dispute.extension}};
    for (const DisputeMember& m : kDisputeMembers)
        body[m.name] = dispute.*m.field;
    std::string data;
    if (const int result = Post("XX03", body.dump(), data); result != 0)
        return result;
    const json answer = json::parse(data, nullptr, false);
    dispute.fkrq = Member(answer, "fkrq");
    dispute.submitted = true;
    // The message needs no further reply; a store that cannot say so keeps the feedback sent anyway.
    IDBMechanism* db = nullptr;
    int agent = 0;
    std::string error;
    if (Context(db, agent))
        ExecBound(*db,
                  "UPDATE XXZXB SET CLBZ = '1', YDBZ = '1', YDSJ = strftime('%Y-%m-%d %H:%M:%S', 'now', "
                  "'localtime') WHERE XXID = :XXID AND KJYWRID = :KJYWRID",
                  {{"XXID", std::to_string(dispute.messageId)}, {"KJYWRID", std::to_string(agent)}}, error);
    return 0;
}

}  // namespace kwo::corvane
