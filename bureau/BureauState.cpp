// The bureau's state for a snapshot (BureauJournal.h): what the requests it took made of it, its
// desks' included, as JSON, and back. What a test or the program sets up (scripted answers, verdicts,
// categories, the clock) is no part of it: a start sets it up again before the snapshot is put back.
// Every member is read with at(), so that a snapshot without it is refused rather than half restored.

#include <chrono>
#include <nlohmann/json.hpp>

#include "bureau/BureauPeer.h"

namespace kwo::localbureau {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AgentRecord, fields, sbmmMd5, account, accountPassword)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DeclarationVerdict, sfcg, sfcgText, fkxx, payment, kkSfcg, ykkhj, ykje,
                                   kkfkxx, zfSfcg, zffkxx, zfRefusal)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DebitVerdict, kkfhdm, kkfhmc, pendingPolls, withoutReply)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ReceivedDebit, service, yblsh, request, cajmfs, yzpzxh, verdict, polls,
                                   debited)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DeductionScript, waits, recordsPerList, listsPerPackage, brokenList,
                                   shortBy, wrongDbzs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DeductionDesk::Declaration, yblsh, djxh, rzfs, bcbsrys, bsryzs, envelopes,
                                   messages)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DeductionDesk::Request, service, yblsh, gxsj, dbxh, persons, person)

namespace {

// A declaration's figures: their rows written out, or (in a snapshot) named by the file that holds them.
nlohmann::json FiguresJson(const DeclaredFigures& f, bool byFile) {
    nlohmann::json j = {{"persons", f.persons},
                        {"income", f.income},
                        {"declaredTax", f.declaredTax},
                        {"taxByRate", f.taxByRate},
                        {"taxByItem", f.taxByItem}};
    if (byFile && !f.rowsFile.empty()) {
        j["file"] = f.rowsFile.substr(f.rowsFile.find_last_of('/') + 1);
        j["bytes"] = f.rowsBytes;
        j["crc"] = f.rowsCrc;
    } else {
        j["rows"] = AllRows(f);
    }
    return j;
}

nlohmann::json DeclarationJson(const ReceivedDeclaration& d, bool byFile) {
    return {{"wysbh", d.wysbh},
            {"bblb", d.bblb},
            {"agent", d.agent},
            {"qsrq", d.qsrq},
            {"sblxDm", d.sblxDm},
            {"documents", d.documents},
            {"verdict", d.verdict},
            {"zfpch", d.zfpch},
            {"invalidated", d.invalidated},
            {"debited", d.debited},
            {"djxh", d.djxh},
            {"sbsj", d.sbsj},
            {"figures", d.figures ? FiguresJson(*d.figures, byFile) : nlohmann::json()}};
}

}  // namespace

void to_json(nlohmann::json& j, const ReceivedDeclaration& d) {
    j = DeclarationJson(d, false);
}

// Figures named by their file keep the file's name in `rowsFile` until the desk takes the file up.
void from_json(const nlohmann::json& j, ReceivedDeclaration& d) {
    j.at("wysbh").get_to(d.wysbh);
    j.at("bblb").get_to(d.bblb);
    j.at("agent").get_to(d.agent);
    j.at("qsrq").get_to(d.qsrq);
    j.at("sblxDm").get_to(d.sblxDm);
    j.at("documents").get_to(d.documents);
    j.at("verdict").get_to(d.verdict);
    j.at("zfpch").get_to(d.zfpch);
    j.at("invalidated").get_to(d.invalidated);
    j.at("debited").get_to(d.debited);
    j.at("djxh").get_to(d.djxh);
    j.at("sbsj").get_to(d.sbsj);
    const nlohmann::json& figures = j.at("figures");
    if (figures.is_null()) {
        d.figures = nullptr;
        return;
    }
    DeclaredFigures f;
    figures.at("persons").get_to(f.persons);
    figures.at("income").get_to(f.income);
    figures.at("declaredTax").get_to(f.declaredTax);
    // An older bureau kept no tax by rate: its declarations are paid as one line, as it answered them.
    if (const auto byRate = figures.find("taxByRate"); byRate != figures.end())
        byRate->get_to(f.taxByRate);
    if (const auto byItem = figures.find("taxByItem"); byItem != figures.end())
        byItem->get_to(f.taxByItem);
    if (figures.contains("rows")) {
        figures.at("rows").get_to(f.rows);
    } else {
        figures.at("file").get_to(f.rowsFile);
        figures.at("bytes").get_to(f.rowsBytes);
        figures.at("crc").get_to(f.rowsCrc);
        if (f.rowsFile.empty())
            throw std::runtime_error("a declaration's figures name no file");
    }
    d.figures = std::make_shared<const DeclaredFigures>(std::move(f));
}

// ---- the desks

nlohmann::json AccountDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"agents", agents_}, {"opened", opened_}, {"qrPolls", qrPolls_}};
}

void AccountDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("agents").get_to(agents_);
    state.at("opened").get_to(opened_);
    state.at("qrPolls").get_to(qrPolls_);
}

nlohmann::json DeclarationDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"declarations", declarations_}};
}

void DeclarationDesk::Restore(const nlohmann::json& state) {
    auto declarations = state.at("declarations").get<std::vector<ReceivedDeclaration>>();
    std::lock_guard lock(mutex_);
    for (ReceivedDeclaration& d : declarations) {
        if (!d.figures)
            continue;
        DeclaredFigures figures = *d.figures;
        if (!figures.rowsFile.empty()) {
            if (!figuresFolder_)
                throw std::runtime_error("the snapshot keeps figures in files, and this bureau keeps none");
            const std::string name = figures.rowsFile;
            figuresFolder_->TakeUp(d.wysbh, name, figures.rowsBytes, figures.rowsCrc, figures);
        } else if (figuresFolder_) {
            // An older bureau's snapshot held the rows themselves.
            figuresFolder_->Store(d.wysbh, figures);
        }
        d.figures = std::make_shared<const DeclaredFigures>(std::move(figures));
    }
    declarations_ = std::move(declarations);
}

void DeclarationDesk::SnapshotText(std::vector<std::string>& pieces) const {
    std::lock_guard lock(mutex_);
    pieces.emplace_back("{\"declarations\":[");
    for (size_t i = 0; i < declarations_.size(); ++i) {
        std::string piece = i > 0 ? "," : "";
        piece += DeclarationJson(declarations_[i], true).dump();
        pieces.push_back(std::move(piece));
    }
    pieces.emplace_back("]}");
}

nlohmann::json PaymentDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"vouchers", vouchers_},
            {"voucherSerial", voucherSerial_},
            {"taxOf", taxOf_},
            {"debits", debits_},
            {"debited", debited_}};
}

void PaymentDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("vouchers").get_to(vouchers_);
    state.at("voucherSerial").get_to(voucherSerial_);
    state.at("taxOf").get_to(taxOf_);
    state.at("debits").get_to(debits_);
    state.at("debited").get_to(debited_);
}

nlohmann::json DeductionDesk::State() const {
    std::lock_guard lock(mutex_);
    nlohmann::json prepared = nlohmann::json::object();
    for (const auto& [yblsh, p] : prepared_)
        prepared[yblsh] = {{"records", p.records}, {"script", p.script}, {"waits", p.waits}};
    nlohmann::json declared = nlohmann::json::object();
    for (const auto& [yblsh, d] : declared_)
        declared[yblsh] = {{"persons", d.persons}, {"waits", d.waits}};
    return {{"prepared", prepared},
            {"requests", requests_},
            {"declarations", declarations_},
            {"declared", declared},
            {"feedbackWaits", feedbackWaits_}};
}

void DeductionDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    prepared_.clear();
    for (const auto& [yblsh, p] : state.at("prepared").items())
        prepared_[yblsh] = {p.at("records").get<std::vector<std::string>>(),
                            p.at("script").get<DeductionScript>(), p.at("waits").get<int>()};
    state.at("requests").get_to(requests_);
    state.at("declarations").get_to(declarations_);
    declared_.clear();
    for (const auto& [yblsh, d] : state.at("declared").items())
        declared_[yblsh] = {d.at("persons").get<std::vector<std::pair<std::string, std::string>>>(),
                            d.at("waits").get<int>()};
    state.at("feedbackWaits").get_to(feedbackWaits_);
}

nlohmann::json BizPaymentDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"debits", debits_},     {"sbxhOf", sbxhOf_},
            {"paid", paid_},         {"voucherSerial", voucherSerial_},
            {"vouchers", vouchers_}, {"received", received_}};
}

void BizPaymentDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("debits").get_to(debits_);
    state.at("sbxhOf").get_to(sbxhOf_);
    state.at("paid").get_to(paid_);
    state.at("voucherSerial").get_to(voucherSerial_);
    state.at("vouchers").get_to(vouchers_);
    state.at("received").get_to(received_);
}

nlohmann::json FilingDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"received", received_}};
}

void FilingDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("received").get_to(received_);
}

nlohmann::json MessageDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"feedbacks", feedbacks_}};
}

void MessageDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("feedbacks").get_to(feedbacks_);
}

nlohmann::json ReportDesk::State() const {
    std::lock_guard lock(mutex_);
    return {{"agents", agents_}};
}

void ReportDesk::Restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("agents").get_to(agents_);
}

// ---- the bureau

nlohmann::json BureauPeer::OwnState() const {
    std::lock_guard lock(mutex_);
    return {{"passwords", passwords_},       {"temporary", temporary_},
            {"sentCodes", sentCodes_},       {"passwordProved", passwordProved_},
            {"codeProved", codeProved_},     {"numbersSeen", numbersSeen_},
            {"codesSent", codesSent_},       {"sessions", sessions_},
            {"submitted", submitted_},       {"platformUploads", platformUploads_},
            {"pendingPolls", pendingPolls_}, {"sequencesSeen", sequencesSeen_}};
}

std::vector<std::string> BureauPeer::SnapshotText() const {
    // A desk at a time, and the declarations one by one with their rows named by their files: no tree
    // of the whole state, nor a second text of it, is ever made.
    std::vector<std::string> pieces;
    pieces.push_back("{\"bureau\":" + OwnState().dump());
    const std::pair<const char*, nlohmann::json> desks[] = {
        {"accounts", accounts_.State()},     {"payments", paymentDesk_.State()},
        {"deductions", deductions_.State()}, {"bizPayments", bizPayments_.State()},
        {"filings", filings_.State()},       {"messages", messages_.State()},
        {"reports", reports_.State()}};
    for (const auto& [name, state] : desks)
        pieces.push_back(",\"" + std::string(name) + "\":" + state.dump());
    pieces.emplace_back(",\"declarations\":");
    desk_.SnapshotText(pieces);
    pieces.push_back(",\"standing\":" + StandingState().dump());
    pieces.emplace_back("}");
    return pieces;
}

// Each agent's year kept in a file: the files of the months it stands for, and its own file. A snapshot
// of an older bureau names none; the years are then built again from the months.
nlohmann::json BureauPeer::StandingState() const {
    nlohmann::json years = nlohmann::json::object();
    auto nameOf = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
    for (const auto& [agentYear, year] : standing_.Kept()) {
        nlohmann::json months = nlohmann::json::array();
        for (const auto& month : year.months)
            if (month && !month->rowsFile.empty())
                months.push_back(nameOf(month->rowsFile));
        if (months.size() == year.months.size())
            years[agentYear] = {{"months", months},
                                {"file", nameOf(year.lines->rowsFile)},
                                {"bytes", year.lines->rowsBytes},
                                {"crc", year.lines->rowsCrc}};
    }
    return years;
}

void BureauPeer::RestoreStanding(const nlohmann::json& years) {
    std::map<std::string, std::shared_ptr<const DeclaredFigures>> byFile;
    for (const ReceivedDeclaration& d : desk_.Received())
        if (d.figures && !d.figures->rowsFile.empty())
            byFile.emplace(d.figures->rowsFile.substr(d.figures->rowsFile.find_last_of('/') + 1), d.figures);
    for (const auto& [agentYear, year] : years.items()) {
        StandingFigures::Months months;
        for (const auto& name : year.at("months")) {
            const auto it = byFile.find(name.get<std::string>());
            if (it == byFile.end())
                break;
            months.push_back(it->second);
        }
        // A year whose months or file do not hold together is built again at its first use.
        if (months.size() == year.at("months").size())
            standing_.Restore(agentYear, std::move(months), year.at("file").get<std::string>(),
                              year.at("bytes").get<uint64_t>(), year.at("crc").get<std::string>());
    }
}

nlohmann::json BureauPeer::State() const {
    const nlohmann::json own = OwnState();
    return {{"bureau", own},
            {"accounts", accounts_.State()},
            {"declarations", desk_.State()},
            {"payments", paymentDesk_.State()},
            {"deductions", deductions_.State()},
            {"bizPayments", bizPayments_.State()},
            {"filings", filings_.State()},
            {"messages", messages_.State()},
            {"reports", reports_.State()}};
}

void BureauPeer::Restore(const nlohmann::json& state) {
    // A snapshot that does not read throws here, and a start that cannot put its snapshot back does not
    // serve: what a failure left half put back is never answered from.
    const nlohmann::json& own = state.at("bureau");
    auto passwords = own.at("passwords").get<std::map<std::string, std::string>>();
    auto temporary = own.at("temporary").get<std::set<std::string>>();
    auto sentCodes = own.at("sentCodes").get<std::map<std::string, std::string>>();
    auto passwordProved = own.at("passwordProved").get<std::set<std::string>>();
    auto codeProved = own.at("codeProved").get<std::set<std::string>>();
    auto numbersSeen = own.at("numbersSeen").get<std::set<std::string>>();
    // An older bureau kept the signed requests' sequence ids among the numbers, without their Date: each
    // counts as taken now, so that it stays refused for the freshness it may still have.
    std::map<std::string, long long> sequencesSeen;
    if (own.contains("sequencesSeen")) {
        own.at("sequencesSeen").get_to(sequencesSeen);
    } else {
        using namespace std::chrono;
        const long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        for (auto it = numbersSeen.begin(); it != numbersSeen.end();)
            if (it->starts_with("json:")) {
                sequencesSeen.emplace(it->substr(5), now);
                it = numbersSeen.erase(it);
            } else {
                ++it;
            }
    }
    const int codesSent = own.at("codesSent").get<int>();
    const int sessions = own.at("sessions").get<int>();
    auto submitted = own.at("submitted").get<std::map<std::string, std::map<std::string, std::string>>>();
    auto uploads = own.at("platformUploads").get<std::map<std::string, std::vector<std::string>>>();
    auto polls = own.at("pendingPolls").get<std::map<std::string, int>>();
    const nlohmann::json* desks[] = {
        &state.at("accounts"),    &state.at("declarations"), &state.at("payments"), &state.at("deductions"),
        &state.at("bizPayments"), &state.at("filings"),      &state.at("messages"), &state.at("reports")};
    {
        std::lock_guard lock(mutex_);
        passwords_ = std::move(passwords);
        temporary_ = std::move(temporary);
        sentCodes_ = std::move(sentCodes);
        passwordProved_ = std::move(passwordProved);
        codeProved_ = std::move(codeProved);
        numbersSeen_ = std::move(numbersSeen);
        sequencesSeen_ = std::move(sequencesSeen);
        sequencesByTime_.clear();
        for (const auto& [sequence, millis] : sequencesSeen_)
            sequencesByTime_.emplace(millis, sequence);
        codesSent_ = codesSent;
        sessions_ = sessions;
        submitted_ = std::move(submitted);
        platformUploads_ = std::move(uploads);
        pendingPolls_ = std::move(polls);
    }
    accounts_.Restore(*desks[0]);
    desk_.Restore(*desks[1]);
    paymentDesk_.Restore(*desks[2]);
    deductions_.Restore(*desks[3]);
    bizPayments_.Restore(*desks[4]);
    filings_.Restore(*desks[5]);
    messages_.Restore(*desks[6]);
    reports_.Restore(*desks[7]);
    if (const auto standing = state.find("standing"); standing != state.end())
        RestoreStanding(*standing);
}

}  // namespace kwo::localbureau
