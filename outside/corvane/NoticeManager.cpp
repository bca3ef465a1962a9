#include "outside/corvane/NoticeManager.h"

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "outside/tessera/BoundStatements.h"

namespace kwo::corvane {

bool TNoticeManager::Context(IDBMechanism*& db, int& agent) {
    if (!db_ || agent_ < 0) {
        IServiceFactory* factory = GetServiceFactory();
        Ref<IGlobalVars> hub = factory ? factory->Find<IGlobalVars>() : nullptr;
        Ref<IKjywrInfo> current = hub ? hub->GetKjywrInfo() : nullptr;
        if (!hub || !current) {
            error_ = "没有当前扣缴义务人，无法读取消息。";
            return false;
        }
        db = hub->GetDBMechanism().get();
        agent = current->GetKJYWRID();
        if (!db) {
            error_ = "未能打开客户端数据库。";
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
                  "SELECT XXID, BT, SJ, XXLX, YWKZZD, YDBZ, CLBZ FROM XXZXB WHERE KJYWRID = :KJYWRID "
                  "AND (:CLBZ = '' OR CLBZ = :CLBZ) AND (:YXBZ = '0' OR YXBZ = 1) "
                  "AND (:XYHF = '' OR XYHF = :XYHF) AND (:XXLX = '' OR XXLX = :XXLX) "
                  "ORDER BY SJ DESC, XXID DESC",
                  {{"KJYWRID", std::to_string(agent)},
                   {"CLBZ", query.handled},
                   {"YXBZ", std::to_string(query.valid)},
                   {"XYHF", query.needsReply},
                   {"XXLX", query.kind}},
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
            "INSERT OR REPLACE INTO XXZXB (XXID, KJYWRID, BT, SJ, XXLX, YWKZZD, YDBZ, CLBZ, YXBZ, XYHF) "
            "VALUES (:XXID, :KJYWRID, :BT, :SJ, :XXLX, :YWKZZD, :YDBZ, :CLBZ, 1, '1')",
            {{"XXID", std::to_string(notice.id)},
             {"KJYWRID", std::to_string(agent)},
             {"BT", notice.title},
             {"SJ", notice.time},
             {"XXLX", notice.kind},
             {"YWKZZD", notice.extension},
             {"YDBZ", notice.read ? "1" : "0"},
             {"CLBZ", notice.handled ? "1" : "0"}},
            error)) {
        error_ = "保存消息失败：" + error;
        return -1;
    }
    return 0;
}

}  // namespace kwo::corvane
