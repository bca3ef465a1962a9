#include "declaring/rows/PayeeWhere.h"

#include <algorithm>

#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"

namespace kwo {

bool TextMatches(const std::string& value, const std::string& wanted, bool precise) {
    if (wanted.empty())
        return true;
    return precise ? EqualsNoCase(value, wanted)
                   : AsciiUpper(value).find(AsciiUpper(wanted)) != std::string::npos;
}

std::string TSQLWhere::Value(const std::string& text) {
    const std::string name = "W" + std::to_string(values.size());
    values.emplace_back(name, text);
    return ":" + name;
}

std::string TSQLWhere::Test(const char* column, const std::string& value, bool precise) {
    return precise ? std::string(column) + "=" + Value(value)
                   : std::string(column) + " LIKE " + Value(LikeAnywhere(value)) + " ESCAPE '\\'";
}

void TSQLWhere::Add(const std::string& clause, bool joins) {
    sql += clause;
    join = join || joins;
}

void TSQLWhere::Bind(IDBParamList* params, int agent) const {
    params->ParamByName("KJYWRID")->SetAsInteger(agent);
    for (const auto& [name, text] : values)
        params->ParamByName(name)->SetAsString(text);
}

namespace {

std::string InList(TSQLWhere& w, const std::string& codes) {
    std::string out;
    size_t start = 0;
    while (start <= codes.size()) {
        const size_t end = std::min(codes.find(',', start), codes.size());
        if (const std::string code(Trim(codes.substr(start, end - start))); !code.empty())
            out += (out.empty() ? "" : ",") + w.Value(code);
        start = end + 1;
    }
    return out.empty() ? "''" : out;
}

}  // namespace

void AddPayeeFilters(TSQLWhere& b, IQueryCondition* c, const ReservedPayees& reserved, bool listedAgent) {
    const bool precise = c->GetPreciseQuery();
    auto orReserved = [&](const char* column, const std::string& value, const std::string& reservedId) {
        if (reservedId.empty())
            b.Add(" AND " + b.Test(column, value, precise), true);
        else
            b.Add(" AND ((" + b.Test(column, value, precise) + ") OR (t.NSRID=" + b.Value(reservedId) + "))",
                  true);
    };
    if (!c->GetGH().empty())
        b.Add(" AND " + b.Test("n.GH", c->GetGH(), precise), true);
    if (const std::string xm = c->GetXM(); !xm.empty()) {
        const std::string id = listedAgent && reserved.listedGroup.name.find(xm) != std::string::npos
                                   ? reserved.listedGroup.nsrid
                               : reserved.creditCoop.name.find(xm) != std::string::npos
                                   ? reserved.creditCoop.nsrid
                                   : std::string();
        orReserved("n.XM", xm, id);
    }
    if (const std::string zzlx = c->GetZZLX(); !zzlx.empty()) {
        if (EqualsNoCase(zzlx, reserved.code))
            b.Add(" AND ((n.ZZLX=" + b.Value(zzlx) + ") OR (t.NSRID=" + b.Value(reserved.creditCoop.nsrid) +
                      ") OR (t.NSRID=" + b.Value(reserved.listedGroup.nsrid) + "))",
                  true);
        else
            b.Add(" AND n.ZZLX=" + b.Value(zzlx), true);
    }
    if (const std::string zzhm = c->GetZZHM(); !zzhm.empty()) {
        const std::string id = EqualsNoCase(zzhm, reserved.creditCoop.zzhm)    ? reserved.creditCoop.nsrid
                               : EqualsNoCase(zzhm, reserved.listedGroup.zzhm) ? reserved.listedGroup.nsrid
                                                                               : std::string();
        orReserved("n.ZZHM", zzhm, id);
    }
    if (const uint8_t group = c->GetSFJCLSGL(); group != kAnyFlag)
        b.Add(group == 1 ? " AND (n.SFCJ=1 OR n.SFGL=1 OR n.SFLS=1) "
                         : " AND n.SFCJ=0 AND n.SFGL=0 AND n.SFLS=0 ",
              true);
    if (const uint8_t foreign = c->GetSFWJR(); foreign != kAnyFlag) {
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        if (foreign == 1)
            b.Add(" AND n.ZZLX in (" + InList(b, kinds->GetWJRZZLXList()) + ") ", true);
        else
            b.Add(" AND ((n.ZZLX in (" + InList(b, kinds->GetFWJRZZLXList()) + ")) or (t.NSRID like " +
                      b.Value(LikeAnywhere(reserved.code + "_").substr(1, std::string::npos)) +
                      " ESCAPE '\\'))",
                  true);
    }
    if (!c->GetGJ().empty())
        b.Add(" AND n.GJ=" + b.Value(c->GetGJ()), true);
}

}  // namespace kwo
