/*
 * Checks, loads and stores a payee's claim for supporting the elderly and works out its monthly
 * amounts. A head's check runs from the head's own fields through the spouse to the supported
 * persons and the co-supporters, and the first stage that fails ends it with its message in the
 * head's error information. Supported persons are the head's ordinary rows, while co-supporters
 * sit in a second list with its own table, which is reread when a head is loaded and rewritten
 * whole when it is saved. Rows are recognised as repeats by a digest that includes the year, so
 * the year has to be set on a row before its digest is read. The monthly figure belongs to the
 * head, and the rows decide only which months it is paid for.
 */
#include "deductions/deductcore/SYLRImpl.h"

#include <algorithm>
#include <map>

#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

namespace {

// The first month a person of birth date `csrq` counts: the month of the 60th birthday, January 2019 at
// the earliest.
DateTime FirstMonth(DateTime csrq) {
    // Day 1 exists in every month, so a birthday on the 31st or on 29 February needs no special
    // case. Born 20 May 1960 gives 1 May 2020.
    const DateTime sixty = DateTime::FromParts(csrq.Year() + 60, csrq.Month(), 1).value_or(DateTime());
    // The later of the two dates wins: someone born in 1950 turned 60 in 2010 but counts from 1
    // January 2019.
    return std::max(sixty, *DateTime::FromParts(2019, 1, 1));
}

DateTime MonthStart(DateTime d) {
    // Dropping the day lets two dates be compared by month alone.
    return DateTime::FromParts(d.Year(), d.Month(), 1).value_or(DateTime());
}

// The document fields every person of the kind is checked by, in the bracket of its list.
int CheckPerson(const std::string& list, const std::string& p, const std::string& xm, const std::string& zzlx,
                const std::string& zzhm, const std::string& gjdq, std::string& message) {
    // An empty `p` asks for the full check, a property name for that property's tests only. The
    // tests form one chain, so a person yields at most one message, the first that applies.
    auto wants = [&p](const char* prop) { return p.empty() || p == prop; };
    if (wants("XM") && xm.empty())
        message = list + "中[姓名]不能为空。";
    else if (wants("ZZLX") && zzlx.empty())
        message = list + "中[身份证件类型]不能为空。";
    else if (wants("ZZLX") && GetZZLXCodeDict()->IndexOfCode(zzlx) == -1)
        message = list + "中[身份证件类型]不正确。";
    else if (wants("ZZHM") && zzhm.empty())
        message = list + "中[身份证件号码]不能为空。";
    else if (wants("GJDQ") && gjdq.empty())
        message = list + "中[国籍或地区]不能为空。";
    else if (wants("GJDQ") && GetGJDQCodeDict()->IndexOfCode(gjdq) == -1)
        message = list + "中[国籍或地区]不正确。";
    // The result is read from the message, so the caller must pass it in empty.
    return message.empty() ? 0 : -1;
}

// The payee manager's checks of a person; the message is the manager's.
int CheckWithPayees(const std::string& list, const std::string& xm, const std::string& zzlx,
                    const std::string& zzhm, const std::string& gjdq, DateTime csrq, IErrorInfo* error) {
    IKWO_ZXFJKC_SYLRManager* manager = GetKWO_ZXFJKC_SYLRManager();
    // The manager keeps its last failure in its own error information, so each message is fetched
    // straight after the call that set it. This first check's text gets the list's heading in
    // front; the second check's error is taken over as it stands.
    if (manager->CheckRenYuanXX(zzlx, zzhm, xm, gjdq, csrq) == -1) {
        error->SetError(1, list + "中" + manager->GetErrorInfo()->GetErrorMsg());
        return -1;
    }
    if (manager->VerifyZZLXGJDQ(xm, zzlx, zzhm, gjdq) == -1) {
        error->Assign(manager->GetErrorInfo().get());
        return -1;
    }
    return 0;
}

// Checks each live person of `rows` in order, the bureau's first for repeats, and reports all the
// rows' failures, else all repeats ("%1" and "%2" the lines).
int CheckList(IKWO_ZXFJKC_SBMXBItems* rows, const std::string& params, bool skipBureau,
              const std::string& repeatText, IErrorInfo* error) {
    // Maps each digest to the index of the row that first claimed it, so that a repeat can name
    // both lines.
    std::map<std::string, int> seen;
    for (int i = 0; skipBureau && i < rows->GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
        if (row->GetCZZT() != 2 && row->GetCJLY() == "0")
            seen.emplace(row->GetTMZY(), i);
    }
    std::string errors, repeats;
    auto join = [](std::string& text, const std::string& line) {
        text += (text.empty() ? "" : "\r\n") + line;
    };
    for (int i = 0; i < rows->GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
        if (row->GetCZZT() == 2 || (skipBureau && row->GetCJLY() == "0"))
            continue;
        if (row->Verify(params) == -1)
            join(errors, "【明细行" + std::to_string(i + 1) + "】" + row->GetErrorInfo()->GetErrorMsg());
        // A row that failed its own check still claims its digest, so a later row with the same
        // digest is recognised as its repeat.
        auto [it, added] = seen.emplace(row->GetTMZY(), i);
        if (!added) {
            std::string text = repeatText;
            // `repeatText` must hold both "%1" and "%2": `replace` throws when `find` comes back
            // with no position.
            text.replace(text.find("%1"), 2, std::to_string(i + 1));
            text.replace(text.find("%2"), 2, std::to_string(it->second + 1));
            join(repeats, text);
        }
    }
    if (errors.empty() && repeats.empty())
        return 0;
    // Repeats are shown only once no row has a failure of its own; until then they are held back.
    error->SetError(1, errors.empty() ? repeats : errors);
    return -1;
}

}  // namespace

// ---- supported person

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_SYLRMXB, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_SYLR_FIELDS)

std::string TKWO_ZXFJKC_SYLRMXB::GetTMZY() {
    // The date of birth is not among the values, so the same document entered with two different
    // birth dates still counts as a repeat.
    return KindDigest(SYLRKind().code, {XM_, ZZLX_, ZZHM_, GJDQ_});
}

int TKWO_ZXFJKC_SYLRMXB::Verify(const std::string& params) {
    // With a property name in `params` only that property's tests run. The tests marked
    // `p.empty()` need several fields together and wait for the full check.
    return CheckRow(params, {}, [&](const std::string& p, std::string& message) {
        const std::string list = kSupportedElderlyHeading;
        if (CheckPerson(list, p, XM_, ZZLX_, ZZHM_, GJDQ_, message) != 0)
            return -1;
        // A person still under 60 at the end of the year is refused as such, before any date of the row.
        const std::string sixty = std::to_string(CSRQ_.Year() + 60) + CSRQ_.Format("MM");
        // Both sides are year and month as text, which sorts like the dates. For year 2024 the
        // left side is "202412": a birth in December 1964 gives "202412" and passes, one in
        // January 1965 gives "202501" and is refused.
        if (p.empty() && GetBSND() + "12" < sixty) {
            message = "当前扣除年度被赡养人[" + XM_ + "]还未满60周岁，无法采集。";
            return -1;
        }
        // Months are compared, not days. For a birth in March 1964 the first month is March 2024,
        // so a start on 20 March 2024 passes and one on 15 February 2024 is refused.
        if ((p.empty() || p == "KCYXQQ") && FirstMonth(CSRQ_) > MonthStart(GetKCYXQQ())) {
            message = "扣除有效期起不正确。";
            return -1;
        }
        // Only rows whose source is "1" are put to the payee manager, and only in the full check.
        if (p.empty() && GetCJLY() == "1" &&
            CheckWithPayees(list, XM_, ZZLX_, ZZHM_, GJDQ_, CSRQ_, GetErrorInfo().get()) != 0)
            return -1;
        // The checks common to all kinds come last, when nothing specific to the person is left to
        // report.
        return TKWO_ZXFJKC_SBMXB::Verify(params);
    });
}

// ---- co-supporter

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_GTSYR, TKWO_ZXFJKC_SBMXB, KWO_ZXFJKC_GTSYR_FIELDS)

TKWO_ZXFJKC_GTSYR::TKWO_ZXFJKC_GTSYR() : YNSRGX_(GetRelationShipCodeDict()->GetXDJMCode()) {}

std::string TKWO_ZXFJKC_GTSYR::GetTMZY() {
    // Built anew from the current fields at each call, so a change of name, document or year
    // changes it at once. The relation to the payee is left out: the same person under two
    // relations is one repeat.
    return GetDefaultBaseFuncs()->ContentDigest(SYLRKind().code + "#" + GetBSND() + "##" + XM_ + "#" + ZZLX_ +
                                                "#" + ZZHM_ + "#" + GJDQ_);
}

int TKWO_ZXFJKC_GTSYR::Verify(const std::string& params) {
    // A co-supporter at state 2 is accepted without looking at any field.
    if (GetSBBZ() == 2)
        return 0;
    try {
        const std::string p = ZXFJKCVerifyProp(params);
        const std::string list = kCoSupportersHeading;
        std::string message;
        if (CheckPerson(list, p, XM_, ZZLX_, ZZHM_, GJDQ_, message) != 0) {
            GetErrorInfo()->SetError(1, message);
            return -1;
        }
        // A masked number is the bureau's: nothing left to check by the document.
        if (ZZHM_.find('*') != std::string::npos || !p.empty())
            return 0;
        // A co-supporter has no birth date field, so an empty date is passed in its place.
        return CheckWithPayees(list, XM_, ZZLX_, ZZHM_, GJDQ_, DateTime(), GetErrorInfo().get());
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_GTSYR.Verify]") + e.what());
        return -1;
    }
}

// ---- head

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_SYLRZB, TKWO_ZXFJKC_SBZB, KWO_ZXFJKC_SYLRZB_FIELDS)

TKWO_ZXFJKC_SYLRZB::TKWO_ZXFJKC_SYLRZB()
    : SFDSZN_(GetNSRSFCodeDict()->GetFDSZNCode()), supporters_(new TKWO_ZXFJKC_SBMXBItems) {}

// The head holds the given list itself, so later changes the caller makes to it show here. The
// other methods use `supporters_` without testing for null and rely on this method and the
// constructor for that.
void TKWO_ZXFJKC_SYLRZB::SetGTSYRItems(IKWO_ZXFJKC_SBMXBItems* value) {
    // The list is never absent: a head without co-supporters has an empty one.
    supporters_ =
        value ? Ref<IKWO_ZXFJKC_SBMXBItems>(value) : Ref<IKWO_ZXFJKC_SBMXBItems>(new TKWO_ZXFJKC_SBMXBItems);
}

void TKWO_ZXFJKC_SYLRZB::AssignExtra(IKWO_ZXFJKC_Base* source) {
    TKWO_ZXFJKC_SBZB::AssignExtra(source);
    // Only a source that is itself a head of this kind has co-supporters to give; with any other
    // source the present list stays as it is.
    if (Ref<IKWO_ZXFJKC_SYLRZB> head = Query<IKWO_ZXFJKC_SYLRZB>(source))
        ShareRows(*head->GetGTSYRItems(), *supporters_);
}

int TKWO_ZXFJKC_SYLRZB::LoadSYRItems() {
    return TKWO_ZXFJKC_SBZB::LoadChildItems() ? 0 : -1;
}

namespace {

// `SupporterOf` reads these columns by position, 0 to 8, and the bulk read takes the payee from
// position 9. A new column belongs at the end, or every index after it must move.
const char* const kSupporterSelect =
    "SELECT WYID, TMZY, ZZLX, ZZHM, XM, GJDQ, YNSRGX, CZZT, SBBZ, NSRID FROM KWO_ZXFJKC_SYLRFB";

// A co-supporter from the current result row of a supporter query; its agent, payee and year are the
// head's, whose key the query matched.
Ref<TKWO_ZXFJKC_GTSYR> SupporterOf(IDBFields* f, int agent, const std::string& nsrid,
                                   const std::string& year) {
    Ref<TKWO_ZXFJKC_GTSYR> person;
    {
        // The guard lives only while the constructor runs; the inner block ends it before the
        // first setter, which is why `person` is declared outside.
        ZXFJKCStoredRecords stored;
        person = Ref<TKWO_ZXFJKC_GTSYR>(new TKWO_ZXFJKC_GTSYR);
    }
    person->SetKJYWRID(agent);
    person->SetNSRID(nsrid);
    person->SetBSND(year);
    person->SetWYID(f->GetField(0)->AsString());
    person->SetTMZY(f->GetField(1)->AsString());
    person->SetZZLX(f->GetField(2)->AsString());
    person->SetZZHM(f->GetField(3)->AsString());
    person->SetXM(f->GetField(4)->AsString());
    person->SetGJDQ(f->GetField(5)->AsString());
    person->SetYNSRGX(f->GetField(6)->AsString());
    person->SetCZZT(f->GetField(7)->AsInteger());
    person->SetSBBZ(f->GetField(8)->AsInteger());
    return person;
}

}  // namespace

int TKWO_ZXFJKC_SYLRZB::LoadGTSYRItems() {
    try {
        // Emptied first so that loading the same head twice does not double its co-supporters.
        // After a failure the earlier list is gone.
        supporters_->Clear();
        Ref<IDBMechanism> db = GetDBMechanism();
        const int agent = GetKJYWRID();
        const std::string nsrid = GetNSRID(), year = GetBSND();
        auto failed = [this](IDBQuery* query) {
            TraceError("查询共同赡养人数据出错[" + query->GetLastErrorText() + "]");
            // The database's own words go to the trace only; the head carries the general failure
            // text.
            GetErrorInfo()->SetError(1000002, kDatabaseFailureText);
            return -1;
        };
        // In a batch of many heads the co-supporters of the agent's year are read at once, as the rows.
        const std::string key = std::string(kSupporterSelect) + "|" + std::to_string(agent) + "|" + year;
        std::vector<Ref<IKWO_ZXFJKC_SBMXB>> held;
        // There are three outcomes: `Read` asks this call to fetch the agent's whole year, `Held`
        // means this payee's rows are in `held`, and anything else leads to the single query at
        // the end.
        ZXFJKCBulk bulk = ZXFJKCBulkRows(db.get(), key, nsrid, held);
        if (bulk == ZXFJKCBulk::Read) {
            // NOT INDEXED has SQLite pass over the table itself, which suits reading a whole year.
            // Ordering by rowid, as the single query does, gives a payee's co-supporters in the
            // same order by either way.
            Ref<IDBQuery> all = ZXFJKCQuery(db.get(), std::string(kSupporterSelect) +
                                                          " NOT INDEXED WHERE KJYWRID = :KJYWRID AND BSND = "
                                                          ":BSND ORDER BY rowid");
            all->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
            all->GetParams()->ParamByName("BSND")->SetAsString(year);
            if (!all->Open())
                return failed(all.get());
            ZXFJKCRowsByPayee byPayee;
            for (; !all->IsEof(); all->Next()) {
                Ref<IDBFields> f = all->GetFields();
                std::string owner = f->GetField(9)->AsString();
                Ref<TKWO_ZXFJKC_GTSYR> person = SupporterOf(f.get(), agent, owner, year);
                // `owner` may be moved from only here, after `SupporterOf` has used it for the
                // person's payee.
                byPayee[std::move(owner)].push_back(Ref<IKWO_ZXFJKC_SBMXB>(person.get()));
            }
            all->Close();
            ZXFJKCKeepBulkRows(db.get(), key, std::move(byPayee));
            // Asked again now that the rows are kept. Should the answer still not be `Held`, the
            // single query below serves this payee.
            bulk = ZXFJKCBulkRows(db.get(), key, nsrid, held);
        }
        if (bulk == ZXFJKCBulk::Held) {
            for (const Ref<IKWO_ZXFJKC_SBMXB>& person : held)
                supporters_->AddSBMXB(person.get());
            return 0;
        }
        Ref<IDBQuery> query = ZXFJKCQuery(db.get(), std::string(kSupporterSelect) +
                                                        " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND "
                                                        "BSND = :BSND ORDER BY rowid");
        Ref<IDBParamList> params = query->GetParams();
        params->ParamByName("KJYWRID")->SetAsInteger(agent);
        params->ParamByName("NSRID")->SetAsString(nsrid);
        params->ParamByName("BSND")->SetAsString(year);
        if (!query->Open())
            return failed(query.get());
        for (; !query->IsEof(); query->Next())
            supporters_->AddSBMXB(SupporterOf(query->GetFields().get(), agent, nsrid, year).get());
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_SYLRZB.LoadGTSYRItems]") + e.what());
        GetErrorInfo()->SetError(1, "查询共同赡养人数据出错。");
        return -1;
    }
}

bool TKWO_ZXFJKC_SYLRZB::WriteHeadExtras(IDBMechanism* db) {
    // The order agent, payee, year fits the DELETE's parameters. The INSERT takes the year before
    // the payee, hence `key[2]` ahead of `key[1]` in its values.
    const std::vector<std::string> key = {std::to_string(GetKJYWRID()), GetNSRID(), GetBSND()};
    Ref<IDBCommand> cmd = ZXFJKCCommand(
        db, "DELETE FROM KWO_ZXFJKC_SYLRFB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND");
    // The stored co-supporters are replaced as a whole, so one removed from the list disappears
    // from the table too. No transaction is begun or undone here: after a false return the table
    // may already be changed, and the caller has to deal with that.
    bool ok = ZXFJKCExecute(cmd.get(), key);
    Ref<IDBCommand> insert = ZXFJKCCommand(
        db,
        "INSERT OR REPLACE INTO KWO_ZXFJKC_SYLRFB (WYID, KJYWRID, BSND, NSRID, TMZY, ZZLX, ZZHM, XM, GJDQ, "
        "YNSRGX, CZZT, SBBZ) VALUES (:WYID, :KJYWRID, :BSND, :NSRID, :TMZY, :ZZLX, :ZZHM, :XM, :GJDQ, "
        ":YNSRGX, "
        ":CZZT, :SBBZ)");
    // New row ids are collected here and given to the persons only after every insert has
    // succeeded, so a failed save leaves their old ids in place.
    std::vector<std::pair<Ref<IKWO_ZXFJKC_GTSYR>, std::string>> written;
    for (int i = 0; ok && i < supporters_->GetCount(); ++i) {
        Ref<IKWO_ZXFJKC_GTSYR> person = Query<IKWO_ZXFJKC_GTSYR>(supporters_->GetSBMXB(i));
        if (!person) {
            GetErrorInfo()->SetError(1, "参数异常。");
            return false;
        }
        // Must come before `GetTMZY` below, whose digest includes the year.
        person->SetBSND(GetBSND());
        const std::string id = ZXFJKCNewRowId();
        ok = ZXFJKCExecute(insert.get(),
                           {id, key[0], key[2], key[1], person->GetTMZY(), person->GetZZLX(),
                            person->GetZZHM(), person->GetXM(), person->GetGJDQ(), person->GetYNSRGX(),
                            std::to_string(person->GetCZZT()), std::to_string(person->GetSBBZ())});
        written.emplace_back(person, id);
    }
    // If the delete failed, the loop was never entered; the trace joins both commands' texts
    // because either may be the one that failed.
    if (!ok) {
        TraceError("保存共同赡养人数据出错[" + cmd->GetLastErrorText() + insert->GetLastErrorText() + "]");
        GetErrorInfo()->SetError(1000002, kDatabaseFailureText);
        return false;
    }
    for (auto& [person, id] : written)
        person->SetWYID(id);
    return true;
}

int TKWO_ZXFJKC_SYLRZB::DoVerifyChildrenItems(const std::string& params) {
    Ref<IKWO_ZXFJKC_SBMXBItems> rows = GetChildrenItems();
    if (!rows || rows->GetCount() == 0) {
        GetErrorInfo()->SetError(1, "请填写被赡养人信息!");
        return -1;
    }
    // All rows are tested for their type before any is checked, so a foreign row stops the check
    // with a general message instead of a list of line errors.
    for (int i = 0; i < rows->GetCount(); ++i)
        if (!Query<IKWO_ZXFJKC_SYLRMXB>(rows->GetSBMXB(i))) {
            GetErrorInfo()->SetError(1, "参数异常。");
            return -1;
        }
    // `true` exempts the bureau's rows from the row checks while still letting them claim their
    // digests first.
    return CheckList(rows.get(), params, true, "被赡养人信息中【行%1】与【行%2】证件号码相同，请确认。",
                     GetErrorInfo().get());
}

int TKWO_ZXFJKC_SYLRZB::DoVerifyGTSYRItems(const std::string& params) {
    // The year is part of a co-supporter's digest, so it is set on all of them before `CheckList`
    // compares any.
    for (int i = 0; i < supporters_->GetCount(); ++i)
        supporters_->GetSBMXB(i)->SetBSND(GetBSND());
    // An empty list passes, as co-supporters are optional. `false` because these rows carry no
    // source; those at state 2 are let through by their own `Verify`, yet still take part in the
    // search for repeats.
    return CheckList(supporters_.get(), params, false,
                     "共同赡养人信息中【行%1】与【行%2】证件号码相同，请确认。", GetErrorInfo().get());
}

int TKWO_ZXFJKC_SYLRZB::Verify(const std::string& params) {
    return CheckHead({}, [&] {
        if (TKWO_ZXFJKC_SBZB::Verify(params) != 0)
            return -1;
        Ref<INSRSFCodeDict> identities = GetNSRSFCodeDict();
        // The standards of the year: the full amount of an only child, the largest share otherwise.
        const std::string month = GetBSND() + "01";
        std::string message;
        if (identities->IndexOfCode(SFDSZN_) == -1) {
            message = "纳税人身份选择不正确!";
        } else if (SFDSZN_ == identities->GetDSZNCode()) {
            // An only child's amount must match the standard exactly, and the way of sharing is
            // not looked at.
            const Amount full = ZXFJKCStandard(SYLRKind().code, month);
            if (BNDYKCJE_ != full)
                message = "本年度月扣除金额不等于" + full.Format(0) + "。";
        } else if (FTFS_.empty()) {
            message = kSharingWayMissingText;
        } else if (GetSYLRFTFSCodeDict()->IndexOfCode(FTFS_) == -1) {
            message = "分摊方式不正确。";
        } else if (const Amount cap = ZXFJKCStandard(SYLRKind().code + ".FT", month);
                   BNDYKCJE_ > cap || !(BNDYKCJE_ > Amount())) {
            // The cap itself is accepted, zero and negative amounts are not: were the cap 1500,
            // then 1500 and 0.01 would pass, and 1500.01 and 0 would be refused.
            message = "本年度月扣除金额必须大于0且小于" + cap.Format(0) + "。";
        }
        if (!message.empty()) {
            GetErrorInfo()->SetError(1, message);
            return -1;
        }
        if (VerifyPoXX(params) != 0)
            return -1;
        // A payee without a spouse skips this check.
        if (GetHASPO() && VerifySpouseAsPerson(GetKWO_ZXFJKC_SYLRManager()) != 0)
            return -1;
        if (DoVerifyChildrenItems(params) != 0)
            return -1;
        return DoVerifyGTSYRItems(params);
    });
}

TKCJEXXArray ZXFJKCElderlyAmounts(const std::string& bsnd, const ZXFJKCAmountRows& rows, Amount monthly) {
    // One person is one document.
    const std::vector<ZXFJKCAmountSpan> spans = ZXFJKCOneRowPerKey(rows);
    // Stays empty when there are no rows, when the months cannot be worked out or when no month is
    // covered. The amount is not multiplied by persons: two parents covering January to December
    // and March to December give twelve months at one amount each.
    TKCJEXXArray periods;
    TKcMonthArray months;
    if (!spans.empty() && ZXFJKCMonthsCovered(bsnd, spans, months) && !months.empty())
        ZXFJKCPeriodsOfMonths(
            bsnd, months, [monthly](int) { return monthly; }, periods);
    return periods;
}

bool ZXFJKCElderlyAmountsOfYear(ZXFJKCAmountSource& source, const std::string& bsnd,
                                ZXFJKCPeriodsByPayee& out, std::string& error) {
    // The key is the document type and number joined by "|", exactly as `SaveZXFJKCJE` builds it.
    // The two must stay alike, or the yearly figures and a head's own save could count persons
    // differently.
    return ZXFJKCAmountsOfYear(
        source, SYLRKind(), "BNDYKCJE", {"ZZLX", "ZZHM"},
        [](ZXFJKCAmountCells& f, ZXFJKCAmountRow& row) { row.key = f.Text(6) + "|" + f.Text(7); },
        [&](const std::string&, Amount monthly, const ZXFJKCAmountRows& rows) {
            return ZXFJKCElderlyAmounts(bsnd, rows, monthly);
        },
        out, error);
}

int TKWO_ZXFJKC_SYLRZB::SaveZXFJKCJE(bool ownTransaction) {
    try {
        // The key makes two live rows with the same document one person. It is set only on rows
        // that are supported persons.
        const ZXFJKCAmountRows rows = LiveAmountRows([](IKWO_ZXFJKC_SBMXB* live, ZXFJKCAmountRow& row) {
            if (Ref<IKWO_ZXFJKC_SYLRMXB> person = Query<IKWO_ZXFJKC_SYLRMXB>(live))
                row.key = person->GetZZLX() + "|" + person->GetZZHM();
        });
        return DoSaveZXFJKCJE(SYLRKind().code, ZXFJKCElderlyAmounts(GetBSND(), rows, BNDYKCJE_),
                              ownTransaction);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_SYLRZB.SaveZXFJKCJE]") + e.what());
        return -1;
    }
}

// ---- manager

bool TKWO_ZXFJKC_SYLRManager::KeepSentExtras(IKWO_ZXFJKC_SBZB* head) {
    // Co-supporters share a support; alone they are nothing to withdraw.
    Ref<IKWO_ZXFJKC_SYLRZB> elderly = Query<IKWO_ZXFJKC_SYLRZB>(head);
    if (!elderly)
        return false;
    Ref<IKWO_ZXFJKC_SBMXBItems> people = elderly->GetGTSYRItems();
    // No step in the loop head: deleting moves the next person into place `i`, so the index
    // advances only past a person who is kept.
    for (int i = 0; i < people->GetCount();) {
        // Persons at state 2 stay, marked deleted; the others are dropped from the list. With
        // states 2, 0, 2 the second goes, the third moves to index 1 and is kept, leaving two.
        if (Ref<IKWO_ZXFJKC_SBMXB> person = people->GetSBMXB(i); person->GetSBBZ() == 2) {
            person->SetCZZT(2);
            ++i;
        } else {
            people->Delete(i);
        }
    }
    // False even when some co-supporters were kept and marked, so they never count as something to
    // send.
    return false;
}

}  // namespace kwo
