#include "bureau/PaymentDesk.h"
#include "bureau/DeclaredFigures.h"
#include "bureau/JsonMembers.h"
#include "bureau/XmlBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <tuple>

#include "bureau/BureauTexts.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

namespace {

std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
    auto it = fields.find(name);
    return it == fields.end() ? "" : it->second;
}

std::string Document(const char* grid, const char* row,
                     const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    pugi::xml_document doc;
    doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
    pugi::xml_node list = doc.append_child("taxML").append_child(grid);
    for (const auto& r : rows) {
        pugi::xml_node e = list.append_child(row);
        for (const auto& [name, value] : r)
            e.append_child(name.c_str()).text() = value.c_str();
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

// The first and the last day of the month of a declaration's first day ("yyyyMMdd"), as "yyyy-MM-dd".
std::pair<std::string, std::string> MonthOf(const std::string& qsrq) {
    if (qsrq.size() < 6)
        return {"", ""};
    const int year = std::atoi(qsrq.substr(0, 4).c_str()), month = std::atoi(qsrq.substr(4, 2).c_str());
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month >= 1 && month <= 12 ? days[month - 1] + (month == 2 && leap ? 1 : 0) : 28;
    const std::string head = qsrq.substr(0, 4) + "-" + qsrq.substr(4, 2) + "-";
    return {head + "01", head + std::to_string(last)};
}

// The payment deadline of a month's tax ("yyyy-MM-dd"): the 15th of the month after the income month.
std::string DueDate(const std::string& qsrq) {
    if (qsrq.size() < 6)
        return "";
    int year = std::atoi(qsrq.substr(0, 4).c_str()), month = std::atoi(qsrq.substr(4, 2).c_str()) + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-15", year, month);
    return text;
}

// The agreement the bureau keeps for a registered agent: its numbers follow from the registration
// serial number, so the same agent always pays through the same account.
Agreement AgreementOf(const std::string& djxh, const std::map<std::string, std::string>& agent) {
    const std::string tail = djxh.size() > 8 ? djxh.substr(djxh.size() - 8) : djxh;
    return {{"sfxydjuuid", "SFXY" + djxh},
            {"djxh", djxh},
            {"skssswjgDm", Field(agent, "zgswjg")},
            {"skssswjgMc", Field(agent, "zgswjgmc")},
            {"sfxyh", "3101" + tail},
            {"yhhbDm", "102"},
            {"yhhbMc", "本地银行"},
            {"qsyhhh", "102100099996"},
            {"khyhhh", "102100099996"},
            {"jkzh", "62220210" + tail},
            {"jkzhmc", Field(agent, "kjywrmc")},
            {"sfxyztDm", "02"},
            {"sfxyyzxx", "验证通过"},
            {"sfxyyztgRq", "2019-01-01"}};
}

using Lines = std::vector<std::pair<std::string, Amount>>;

// A declaration's figures by rate or by item: the positive amounts, in their order.
Lines PositiveOf(const std::vector<std::pair<std::string, std::string>>& figures) {
    Lines lines;
    for (const auto& [key, tax] : figures)
        if (const std::optional<Amount> amount = Amount::Parse(tax); amount && *amount > Amount())
            lines.emplace_back(key, *amount);
    return lines;
}

// The month's earlier declarations whose tax was paid, of the agent and category of `d`: what an
// amendment of that month no longer owes.
std::vector<const ReceivedDeclaration*> PaidBefore(const ReceivedDeclaration& d,
                                                   const std::vector<ReceivedDeclaration>& all) {
    std::vector<const ReceivedDeclaration*> paid;
    if (d.sblxDm != "1")
        return paid;
    for (const ReceivedDeclaration& e : all)
        if (e.wysbh != d.wysbh && e.bblb == d.bblb && e.djxh == d.djxh && e.qsrq == d.qsrq &&
            e.verdict.payment && e.verdict.kkSfcg == 1 &&
            Amount::Parse(e.verdict.ykje).value_or(Amount()) > Amount())
            paid.push_back(&e);
    return paid;
}

// The lines (by rate or by item) of what a declaration still owes, `owed`: its own lines less those
// of the month's declarations paid before it (an amendment owes its difference, line by line); where
// the lines still hold more than is owed (a refund, a part paid) the last lines give way. Tax the lines
// do not account for is one line of `fallback`.
Lines OwedLines(Lines declared, const std::vector<Lines>& paidBefore, Amount owed,
                const std::string& fallback) {
    auto sum = [](const Lines& lines) {
        Amount total;
        for (const auto& line : lines)
            total += line.second;
        return total;
    };
    if (declared.empty() || sum(declared) < owed)
        return {{fallback, owed}};
    Lines lines = declared;
    for (const Lines& paid : paidBefore)
        for (const auto& [key, amount] : paid)
            for (auto& line : lines)
                if (line.first == key)
                    line.second = std::max(Amount(), line.second - amount);
    std::erase_if(lines, [](const auto& line) { return !(line.second > Amount()); });
    // A difference that does not make up what is owed (the earlier payment fell short): the month's
    // own lines, the last giving way, as for a first declaration.
    if (lines.empty() || sum(lines) < owed)
        lines = declared;
    const std::string first = lines.front().first;
    Amount excess = sum(lines) - owed;
    for (auto line = lines.rbegin(); line != lines.rend() && excess > Amount(); ++line) {
        const Amount cut = std::min(line->second, excess);
        line->second -= cut;
        excess -= cut;
    }
    std::erase_if(lines, [](const auto& line) { return !(line.second > Amount()); });
    if (lines.empty())
        return {{first, owed}};
    return lines;
}

// The levy lines of a declaration's tax due `due`: one per rate at which its rows declare tax (the rate
// as a fraction, the amount), by rising rate. Tax its rows do not account for (a verdict a test sets, a
// declaration an older bureau kept) is one line of the wage levy at 3 %; an amendment of a paid month
// owes the difference of each rate.
Lines LevyLines(const ReceivedDeclaration* d, const std::string& due,
                const std::vector<ReceivedDeclaration>& all) {
    const Amount owed = Amount::Parse(due).value_or(Amount());
    if (!d || !d->figures)
        return {{"0.03", owed}};
    std::vector<Lines> paid;
    for (const ReceivedDeclaration* e : PaidBefore(*d, all))
        if (e->figures)
            paid.push_back(PositiveOf(e->figures->taxByRate));
    return OwedLines(PositiveOf(d->figures->taxByRate), paid, owed, "0.03");
}

// The levy item (征收品目) of an income item: labour remuneration, author's remuneration, royalties, and
// the wages and salaries of every other item.
std::string LevyItemOf(const std::string& sdxm) {
    if (sdxm.starts_with("04"))
        return "劳务报酬所得";
    if (sdxm == "0501")
        return "稿酬所得";
    if (sdxm == "0601")
        return "特许权使用费所得";
    return "工资薪金所得";
}

Lines ByLevyItem(const DeclaredFigures& figures) {
    Lines lines;
    for (const auto& [sdxm, tax] : PositiveOf(figures.taxByItem)) {
        const std::string item = LevyItemOf(sdxm);
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == item; });
        if (line == lines.end())
            lines.emplace_back(item, tax);
        else
            line->second += tax;
    }
    // Wages first, the others as their items come.
    std::stable_partition(lines.begin(), lines.end(),
                          [](const auto& l) { return l.first == "工资薪金所得"; });
    return lines;
}

// A declaration's tax due `due` by levy item, as its rows declare it and as its debit is split (an
// amendment of a paid month owes the difference of each item); wages where the rows say nothing.
Lines VoucherLines(const ReceivedDeclaration& d, const std::string& due,
                   const std::vector<ReceivedDeclaration>& all) {
    const Amount owed = Amount::Parse(due).value_or(Amount());
    if (!d.figures)
        return {{"工资薪金所得", owed}};
    std::vector<Lines> paid;
    for (const ReceivedDeclaration* e : PaidBefore(d, all))
        if (e->figures)
            paid.push_back(ByLevyItem(*e->figures));
    return OwedLines(ByLevyItem(*d.figures), paid, owed, "工资薪金所得");
}

// The rate of a levy line as the debit's reply gives it: in percent ("0.1" is "10").
std::string RateInPercent(const std::string& fraction) {
    return PlainNumber(Amount::Parse(fraction).value_or(Amount()) * 100);
}

}  // namespace

void PaymentDesk::SetAgreements(std::vector<Agreement> agreements) {
    std::lock_guard lock(mutex_);
    agreements_ = std::move(agreements);
}

void PaymentDesk::AgreeWithRegisteredAgents(
    std::function<bool(const std::string& djxh, AgentFields& fields)> registered) {
    std::lock_guard lock(mutex_);
    registered_ = std::move(registered);
}

void PaymentDesk::SetDebitVerdict(DebitVerdict verdict) {
    std::lock_guard lock(mutex_);
    verdict_ = std::move(verdict);
}

void PaymentDesk::SetDetails(const std::string& wysbh,
                             std::vector<std::vector<std::pair<std::string, std::string>>> details) {
    std::lock_guard lock(mutex_);
    details_[wysbh] = std::move(details);
}

void PaymentDesk::SetVoucherCount(const std::string& wysbh, int count) {
    std::lock_guard lock(mutex_);
    voucherCount_[wysbh] = count;
}

void PaymentDesk::RefuseCancel(const std::string& dzsphm, const std::string& reason) {
    std::lock_guard lock(mutex_);
    cancelRefusals_[dzsphm] = reason;
}

void PaymentDesk::ClearCancelRefusals() {
    std::lock_guard lock(mutex_);
    cancelRefusals_.clear();
}

std::vector<std::string> PaymentDesk::ValidVouchers() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [number, wysbh] : vouchers_)
        out.push_back(number);
    return out;
}

// Only the agent that declared may pay, and only a voucher the amount-payable query issued with its
// tax: a debit of another agent's declaration, or of a voucher never issued (which would take nothing),
// would still mark the month paid, so that it could no longer be invalidated.
std::string PaymentDesk::RefusedVoucher(const ReceivedDebit& debit, const std::string& djxh) const {
    for (const std::string& y : debit.yzpzxh) {
        if (!declarations_ || !y.starts_with("YZ"))
            continue;
        if (!declarations_->DeclaredBy(y.substr(2), djxh))
            return "缴款凭证[" + y + "]不属于本纳税人的申报，缴款请求未被受理。";
        if (!taxOf_.count(y) && !std::count(debited_.begin(), debited_.end(), y))
            return "缴款凭证[" + y + "]未经应缴税款查询开具，缴款请求未被受理。";
    }
    return {};
}

void PaymentDesk::Take(ReceivedDebit& debit) {
    for (const std::string& y : debit.yzpzxh)
        if (!std::count(debited_.begin(), debited_.end(), y) && debit.verdict.kkfhdm != "002") {
            debited_.push_back(y);
            debit.debited = true;
            if (declarations_ && y.starts_with("YZ")) {
                const std::string tax = taxOf_.count(y) ? taxOf_[y] : "0.00";
                declarations_->RecordPayment(y.substr(2), debit.verdict.kkfhdm == "000" ? 1 : 0,
                                             debit.verdict.kkfhdm == "000" ? tax : "0.00",
                                             debit.verdict.kkfhmc);
            }
        }
}

std::string PaymentDesk::ResultJson(const ReceivedDebit& debit) {
    using nlohmann::json;
    json entries = json::array();
    for (const std::string& y : debit.yzpzxh) {
        const std::string tax = taxOf_.count(y) ? taxOf_[y] : "0.00";
        // The period and the rows of the declaration the levy voucher belongs to, when the desk holds it.
        std::pair<std::string, std::string> period{"2024-06-01", "2024-06-30"};
        const ReceivedDeclaration* declared = nullptr;
        std::vector<ReceivedDeclaration> received;
        if (declarations_ && y.starts_with("YZ"))
            received = declarations_->Received();
        for (const ReceivedDeclaration& d : received)
            if (d.wysbh == y.substr(2) && d.qsrq.size() >= 6) {
                period = MonthOf(d.qsrq);
                declared = &d;
            }
        json details = json::array();
        int serial = 0;
        for (const auto& [rate, amount] : LevyLines(declared, tax, received))
            details.push_back({{"yzpzxh", y},
                               {"yzpzmxxh", std::to_string(++serial)},
                               {"ybtse", amount.Format(2)},
                               {"skgkDm", "1310100000"},
                               {"zsswjgDm", "13101000000"},
                               {"zspmDm", "101060100"},
                               {"zspmMc", "工资薪金所得"},
                               {"sl", RateInPercent(rate)},
                               {"skssqq", period.first},
                               {"skssqz", period.second}});
        const bool partly = debit.verdict.kkfhdm == "001";
        entries.push_back({{"dzsphm", debit.verdict.kkfhdm == "002" ? "" : "DZ" + y},
                           {"kkfhmc", debit.verdict.kkfhmc},
                           {"kkfhdm", partly ? "000" : debit.verdict.kkfhdm},
                           {"sjse", tax},
                           {"szmxLb", details}});
        if (partly)
            entries.push_back({{"dzsphm", ""},
                               {"kkfhmc", "余额不足"},
                               {"kkfhdm", "001"},
                               {"sjse", "0"},
                               {"szmxLb", details}});
    }
    return json({{"kkfkLb", entries}}).dump();
}

// A small black-and-white BMP that stands for the voucher's QR code: a pattern of the number's bytes.
std::string QrBitmap(const std::string& number) {
    constexpr int kModules = 21, kScale = 4, kSide = kModules * kScale;
    const int rowBytes = (kSide * 3 + 3) / 4 * 4;
    const int size = 54 + rowBytes * kSide;
    std::string bmp(static_cast<size_t>(size), '\0');
    auto put = [&](int at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[static_cast<size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, static_cast<uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, kSide, 4);
    put(22, kSide, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    uint32_t seed = 2166136261u;
    for (char c : number)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    for (int my = 0; my < kModules; ++my)
        for (int mx = 0; mx < kModules; ++mx) {
            seed = seed * 1103515245u + 12345u;
            const bool finder =
                (mx < 7 && my < 7) || (mx >= kModules - 7 && my < 7) || (mx < 7 && my >= kModules - 7);
            const bool dark = finder ? (mx % 6 == 0 || my % 6 == 0 ||
                                        (mx % 7 >= 2 && mx % 7 <= 4 && my % 7 >= 2 && my % 7 <= 4))
                                     : ((seed >> 16) & 1) != 0;
            for (int y = 0; y < kScale; ++y)
                for (int x = 0; x < kScale; ++x) {
                    const int px = mx * kScale + x, py = kSide - 1 - (my * kScale + y);
                    const int at = 54 + py * rowBytes + px * 3;
                    for (int k = 0; k < 3; ++k)
                        bmp[static_cast<size_t>(at + k)] = dark ? '\0' : '\xff';
                }
        }
    return bmp;
}

std::string PaymentDesk::Vouchers(const std::string& wysbh) {
    std::string tax, due;
    const std::vector<ReceivedDeclaration> received =
        declarations_ ? declarations_->Received() : std::vector<ReceivedDeclaration>{};
    const ReceivedDeclaration* declared = nullptr;
    for (const ReceivedDeclaration& d : received)
        if (d.wysbh == wysbh && (d.verdict.sfcg == 1 || d.verdict.sfcg == 3)) {
            tax = d.verdict.ykkhj;
            due = DueDate(d.qsrq);
            declared = &d;
        }
    if (tax.empty())
        return "";
    // What each levy item owes, in cents, taken voucher by voucher in that order.
    std::vector<std::pair<std::string, long long>> owedByItem;
    for (const auto& [item, amount] : VoucherLines(*declared, tax, received))
        owedByItem.emplace_back(item, amount.Units() / (Amount::kScale / 100));
    const int count = voucherCount_.count(wysbh) ? voucherCount_[wysbh] : 1;
    // The vouchers in force of the declaration, issued when it has none.
    std::vector<std::string> numbers;
    for (const auto& [number, owner] : vouchers_)
        if (owner == wysbh)
            numbers.push_back(number);
    while (static_cast<int>(numbers.size()) < count) {
        char number[32];
        std::snprintf(number, sizeof number, "3310%012d", ++voucherSerial_);
        vouchers_.emplace_back(number, wysbh);
        numbers.push_back(number);
    }
    // The tax split over the vouchers, the last taking the rest, in cents.
    long long cents = 0;
    for (const auto& [item, owed] : owedByItem)
        cents += owed;
    auto yuan = [](long long c) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld.%02lld", c / 100, c % 100);
        return std::string(text);
    };
    pugi::xml_document doc;
    doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
    pugi::xml_node grid = doc.append_child("taxML").append_child("jkxxGrid");
    long long left = cents;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const long long share =
            i + 1 == numbers.size() ? left : cents / static_cast<long long>(numbers.size());
        left -= share;
        pugi::xml_node v = grid.append_child("jkxxGridlb");
        v.append_child("dzsphm").text() = numbers[i].c_str();
        v.append_child("jkqx").text() = due.c_str();
        v.append_child("cnyjse").text() = ("人民币" + yuan(share) + "元").c_str();
        v.append_child("yjse").text() = yuan(share).c_str();
        v.append_child("qrCode").text() = EncodeBase64Line(QrBitmap(numbers[i])).c_str();
        pugi::xml_node items = v.append_child("szxxGrid");
        long long unsplit = share;
        for (auto& [category, owed] : owedByItem) {
            const long long amount = std::min(owed, unsplit);
            if (amount <= 0)
                continue;
            owed -= amount;
            unsplit -= amount;
            pugi::xml_node s = items.append_child("szxxGridlb");
            s.append_child("zsxmMc").text() = "个人所得税";
            s.append_child("zspmMc").text() = category.c_str();
            s.append_child("sjje").text() = yuan(amount).c_str();
        }
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

std::string PaymentDesk::Cancel(const std::string& plainJson) {
    using nlohmann::json;
    json request = json::parse(plainJson, nullptr, false);
    json results = json::array();
    if (request.is_object() && request.contains("pzzfxxGrid") && request["pzzfxxGrid"].is_array())
        for (const json& e : request["pzzfxxGrid"]) {
            const std::string number = StringMember(e, "dzsphm");
            auto refused = cancelRefusals_.find(number);
            auto held = std::find_if(vouchers_.begin(), vouchers_.end(),
                                     [&](const auto& v) { return v.first == number; });
            if (refused != cancelRefusals_.end() || held == vouchers_.end()) {
                results.push_back(
                    {{"dzsphm", number},
                     {"kkfhDm", "002"},
                     {"kkfhmc", refused != cancelRefusals_.end() ? refused->second : "凭证不存在"}});
                continue;
            }
            vouchers_.erase(held);
            results.push_back({{"dzsphm", number}, {"kkfhDm", "000"}, {"kkfhmc", "作废成功"}});
        }
    return results.dump();
}

void PaymentDesk::AnswerXml(const std::string& action, const std::map<std::string, std::string>& fields,
                            const std::string& bodyKey, DeskAnswer& answer) {
    std::lock_guard lock(mutex_);
    if (action == "6042") {
        if (!agreements_.empty()) {
            answer.files.emplace_back("sfxyxx.xml", Document("sfxyxxGrid", "sfxyxxGridlb", agreements_));
            return;
        }
        const std::string djxh = Field(fields, "DJXH");
        AgentFields agent;
        if (registered_ && registered_(djxh, agent))
            answer.files.emplace_back("sfxyxx.xml",
                                      Document("sfxyxxGrid", "sfxyxxGridlb", {AgreementOf(djxh, agent)}));
        return;
    }
    if (action == "6044" || action == "6060") {
        std::vector<std::pair<std::string, std::string>> entries;
        pugi::xml_document request;
        if (!OpenRequestPackage(fields, bodyKey, entries) || entries.empty() ||
            !XmlWithinBounds(entries[0].second) ||
            !request.load_buffer(entries[0].second.data(), entries[0].second.size())) {
            answer.result = "9001";
            answer.message = "请求数据包无法解开。";
            return;
        }
        if (action == "6060") {
            const std::string wysbh = request.document_element().child("wysbh").text().get();
            if (declarations_ && !declarations_->DeclaredBy(wysbh, Field(fields, "DJXH")))
                return;
            const std::string reply = Vouchers(wysbh);
            if (!reply.empty())
                answer.files.emplace_back("jkpz.xml", reply);
            return;
        }
        ReceivedDebit debit;
        debit.service = "6044";
        debit.request = entries[0].second;
        for (pugi::xml_node g : request.document_element().child("yzpzxhGrid").children("yzpzxhGridlb"))
            debit.yzpzxh.push_back(g.child("yzpzxh").text().get());
        if (const std::string refusal = RefusedVoucher(debit, Field(fields, "DJXH")); !refusal.empty()) {
            answer.result = "9001";
            answer.message = refusal;
            return;
        }
        debit.verdict = verdict_;
        Take(debit);
        debits_.push_back(debit);
        if (verdict_.withoutReply)
            return;
        const nlohmann::json result = nlohmann::json::parse(ResultJson(debit));
        pugi::xml_document doc;
        doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
        pugi::xml_node grid = doc.append_child("taxML").append_child("yzxxGrid");
        for (const auto& entry : result["kkfkLb"]) {
            pugi::xml_node e = grid.append_child("yzxxGridlb");
            for (const char* name : {"dzsphm", "kkfhmc", "sjse"})
                e.append_child(name).text() = entry[name].get<std::string>().c_str();
            e.append_child("kkfhDm").text() = entry["kkfhdm"].get<std::string>().c_str();
            pugi::xml_node details = e.append_child("szmxGrid");
            for (const auto& m : entry["szmxLb"]) {
                pugi::xml_node d = details.append_child("szmxGridlb");
                for (const auto& [name, value] : m.items())
                    d.append_child(name.c_str()).text() = value.get<std::string>().c_str();
            }
        }
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw);
        answer.files.emplace_back("kkfk.xml", out.str());
        return;
    }
    // 6043: the debts of the accepted declarations named, less what was debited.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    std::stringstream named(Field(fields, "WYSBH"));
    const std::vector<ReceivedDeclaration> received =
        declarations_ ? declarations_->Received() : std::vector<ReceivedDeclaration>{};
    for (std::string wysbh; std::getline(named, wysbh, ',');) {
        for (const ReceivedDeclaration& d : received) {
            if (d.wysbh != wysbh || d.djxh != Field(fields, "DJXH") || d.verdict.sfcg != 1 ||
                d.verdict.payment)
                continue;
            const std::string yzpzxh = YzpzxhOf(wysbh);
            if (std::count(debited_.begin(), debited_.end(), yzpzxh))
                continue;
            taxOf_[yzpzxh] = d.verdict.ykkhj;
            auto scripted = details_.find(wysbh);
            if (scripted != details_.end()) {
                for (auto row : scripted->second) {
                    row.insert(row.begin(), {{"wysbh", wysbh}, {"yzpzxh", yzpzxh}});
                    rows.push_back(row);
                }
                continue;
            }
            // The tax due split by the rates its rows declare it at, one levy detail each.
            int serial = 0;
            for (const auto& [rate, amount] : LevyLines(&d, d.verdict.ykkhj, received))
                rows.push_back({{"wysbh", wysbh},
                                {"yzpzxh", yzpzxh},
                                {"yzpzmxxh", std::to_string(++serial)},
                                {"ybtse", amount.Format(2)},
                                {"zsswjgDm", "13101000000"},
                                {"zsxmDm", "10106"},
                                {"zsxmMc", "个人所得税"},
                                {"zspmDm", "101060100"},
                                {"zspmMc", "工资薪金所得"},
                                {"sl1", rate},
                                {"skssqq", MonthOf(d.qsrq).first},
                                {"skssqz", MonthOf(d.qsrq).second},
                                {"jkqx", DueDate(d.qsrq)},
                                {"yjse", "0"},
                                {"skssswjgDm", "13101000000"},
                                {"skssswjgMc", "测试区税务局"}});
        }
    }
    if (!rows.empty())
        answer.files.emplace_back("yzxx.xml", Document("yzxxGrid", "yzxxGridlb", rows));
}

void PaymentDesk::AnswerJson(const std::string& service, const std::string& plainJson, std::string& type,
                             std::string& errorCode, std::string& errorMessage, std::string& data) {
    using nlohmann::json;
    std::lock_guard lock(mutex_);
    type = "SUCCESS";
    json request = json::parse(plainJson, nullptr, false);
    const auto text = StringMember;
    auto fail = [&](const std::string& code, const std::string& message) {
        type = "FAIL";
        errorCode = code;
        errorMessage = message;
    };
    if (service == "J026" || service == "J053") {
        ReceivedDebit debit;
        debit.service = service;
        debit.yblsh = text(request, "yblsh");
        json business = request;
        if (service == "J053") {
            debit.cajmfs = text(request, "cajmfs");
            business = json::parse(DecodeBase64(text(request, "data")), nullptr, false);
            if (text(request, "cafile").empty() || !business.is_object())
                return fail("J053-01", kIncompletePaymentRequestText);
        }
        debit.request = business.dump();
        if (debit.yblsh.empty() || !business.contains("yzpzxhGridlb"))
            return fail(service + "-01", kIncompletePaymentRequestText);
        for (const auto& d : debits_)
            if (d.yblsh == debit.yblsh)
                return;  // the same request again: taken once
        for (const json& g : business["yzpzxhGridlb"])
            debit.yzpzxh.push_back(text(g, "yzpzxh"));
        if (const std::string refusal = RefusedVoucher(debit, text(business, "zzdjxh")); !refusal.empty())
            return fail(service + "-02", refusal);
        debit.verdict = verdict_;
        Take(debit);
        debits_.push_back(debit);
        return;
    }
    if (service == "J015") {
        data = Cancel(plainJson);
        return;
    }
    // J023
    const std::string yblsh = text(request, "yblsh");
    auto it = std::find_if(debits_.begin(), debits_.end(),
                           [&](const ReceivedDebit& d) { return d.yblsh == yblsh; });
    if (it == debits_.end())
        return fail("10043", "未查询到该笔缴款请求，请重新缴款。");
    if (it->polls < it->verdict.pendingPolls) {
        ++it->polls;
        return fail("10042", "缴款正在处理中，请稍后查询。");
    }
    data = ResultJson(*it);
}

std::vector<ReceivedDebit> PaymentDesk::Debits() const {
    std::lock_guard lock(mutex_);
    return debits_;
}

std::vector<std::string> PaymentDesk::Debited() const {
    std::lock_guard lock(mutex_);
    return debited_;
}

}  // namespace kwo::localbureau
