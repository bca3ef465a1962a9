#include "declaring/rows/DeclarationServices.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "declaring/rows/ReservedPayees.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

ITaxNsrManager* g_nsrManager = nullptr;

ITaxNsrManager* NsrManager() {
    return GetCachedService(g_nsrManager, kPayeeManagerUnavailableText);
}

std::string AgentCode() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentErrorText);
    return agent->GetKJYWRBM();
}

Int128 Pow10(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr int64_t kUpOffset = 500009;    // 0.500009 in millionths
constexpr int64_t kDownOffset = 400009;  // 0.400009 in millionths
// Beyond this many decimals below the digit position a value of at most 17 significant digits is
// less than a thousandth of the position: it rounds to zero either way.
constexpr int kNegligibleScale = 20;

// The rounded count of units of the position.
Int128 RoundedUnits(int digit, Int128 numerator, int scale) {
    int e = scale + digit;  // value / 10^digit = numerator / 10^e
    if (e < 0) {
        numerator *= Pow10(-e);
        e = 0;
    }
    if (e > kNegligibleScale)
        return 0;
    const Int128 shifted = numerator * 1000000;
    const Int128 offset = (numerator >= 0 ? kUpOffset : -kDownOffset) * Pow10(e);
    return (shifted + offset) / Pow10(e + 6);  // integer division cuts toward zero
}

}  // namespace

Ref<INsrItem> TFLSDPublic::GetNsrInfo(const std::string& nsrid) {
    Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
    const int index = all ? all->IndexOfNSRID(nsrid) : -1;
    if (index >= 0)
        return all->GetNsrItem(index);
    return GetVirtualNsr(nsrid);
}

Ref<INsrItem> TFLSDPublic::GetVirtualNsr(const std::string& nsrid) {
    const ReservedPayees reserved = ReservedPayees::OfAgent(AgentCode());
    const ReservedPayee* payee = reserved.Find(nsrid, true);
    if (!payee || payee->nsrid != nsrid)
        return {};
    Ref<INsrItem> made = NsrManager()->NewNsrItem();
    made->SetZZLX(reserved.code);
    made->SetNSRID(nsrid);
    made->SetNSRBZ(kVirtualNsrMark);
    made->SetZZHM(payee->zzhm);
    // The withholding rows leave the summary payee unnamed; the classified declarations name it.
    made->SetXM(payee == &reserved.summary ? std::string("汇总申报") : payee->name);
    return made;
}

bool TFLSDPublic::IsVirtualNsr(INsrItem* payee) {
    return payee && payee->GetNSRBZ() == kVirtualNsrMark;
}

int TFLSDPublic::CalcDeclareStatus(int sbbz, int sbfkbz, int kkfkbz) {
    TraceMessage("SBStatus,SBBZ:" + std::to_string(sbbz) + ", SBFKBZ:" + std::to_string(sbfkbz) +
                 ", KKFKBZ:" + std::to_string(kkfkbz));
    int status = -1;
    switch (sbbz) {
        case 0:
            status = 0;
            break;
        case 1:
            status = 3;
            break;
        case 2:
            if (sbfkbz != 3)
                status = 4;
            else if (kkfkbz == 0 || kkfkbz == 2)
                status = 5;
            else if (kkfkbz == 1)
                status = 7;
            else if (kkfkbz == 3)
                status = 8;
            else if (kkfkbz == 4)
                status = 9;
            break;
        case 3:
            status = 99;
            break;
        default:
            break;
    }
    TraceMessage("SBStatus,Result:" + std::to_string(status));
    return status;
}

int TFLSDPublic::GetDeclareStatus(IKWO_DeclareInfo* info) {
    return CalcDeclareStatus(info->GetSBBZ(), info->GetSBFKBZ(), info->GetKKFKBZ());
}

Amount TFLSDPublic::RoundAmount(int digit, Int128 numerator, int scale) {
    const Int128 units = RoundedUnits(digit, numerator, scale);
    return Amount::FromUnits(static_cast<int64_t>(units * Pow10(4 + digit)));
}

double TFLSDPublic::RoundAmount(int8_t digit, double value) {
    if (!std::isfinite(value))
        return value;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return value;
    // "-d.ddddde±xx": the digits as the numerator, the exponent as the scale.
    const std::string text(buffer, end);
    const size_t ePos = text.find('e');
    Int128 numerator = 0;
    int fraction = 0;
    bool afterPoint = false;
    for (size_t i = 0; i < ePos; ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            numerator = numerator * 10 + (c - '0');
            fraction += afterPoint ? 1 : 0;
        }
    }
    if (text[0] == '-')
        numerator = -numerator;
    const int scale = fraction - std::stoi(text.substr(ePos + 1));
    const Int128 units = RoundedUnits(digit, numerator, scale);
    return static_cast<double>(static_cast<long double>(units) * std::pow(10.0L, digit));
}

std::string TFLSDPublic::NewWYSBH(int sblx, int sbcs) {
    return MakeWYSBH(kDeclarationNumberCategory, AgentCode(), UniqueDeclarationStamp(DateTime::Now()), sblx,
                     sbcs);
}

TFLSDPublic& FLSDPublic() {
    static TFLSDPublic instance;
    return instance;
}

}  // namespace kwo
