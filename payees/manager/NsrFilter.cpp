#include "payees/manager/NsrFilter.h"

#include <charconv>

#include "framework/core/TextCodec.h"
#include "payees/manager/PayeeCodes.h"

namespace kwo {

namespace {

int StateFilter(const std::string& text) {
    int value = -1;
    const std::string_view t = Trim(text);
    if (std::from_chars(t.data(), t.data() + t.size(), value).ec != std::errc())
        return -1;
    return value;
}

// A bound of the change-time filter; the minimum and maximum dates are none.
std::optional<DateTime> Bound(const std::string& text) {
    auto d = DateTime::Parse(Trim(text));
    if (!d || d->IsEmptyDate() || d->Year() >= 9999)
        return std::nullopt;
    return d->DatePart();
}

}  // namespace

NsrFilter::NsrFilter(IQueryCondition& c, IBaseFuncs* baseFuncs)
    : gh_(Trim(c.GetGH())),
      xm_(Trim(c.GetXM())),
      zzlx_(Trim(c.GetZZLX())),
      zzhm_(AsciiUpper(Trim(c.GetZZHM()))),
      gj_(Trim(c.GetGJ())),
      nsrsbh_(Trim(c.GetNSRSBH())),
      ghFrom_(Trim(c.GetGH_Q())),
      ghTo_(Trim(c.GetGH_Z())),
      xb_(c.GetXB() < 0 ? std::string() : std::to_string(c.GetXB())),
      precise_(c.GetPreciseQuery()),
      nsrzt_(c.GetNSRZT()),
      sfgy_(c.GetSFGY()),
      rzzt_(StateFilter(c.GetRZZT())),
      sbzt_(StateFilter(c.GetSBZT())),
      sfjclsgl_(c.GetSFJCLSGL()),
      sfgdtzz_(c.GetSFGDTZZ()),
      sfwjr_(c.GetSFWJR()),
      changedFrom_(Bound(c.GetGXSJ_Q())),
      changedTo_(Bound(c.GetGXSJ_Z())),
      baseFuncs_(baseFuncs) {
    const DateTime today = DateTime::Today();
    // Age from..to in whole years: born on or before today - from years, after today - (to + 1) years.
    if (c.GetAGE_Q() > 0)
        bornBefore_ = today.AddMonths(-12 * c.GetAGE_Q());
    if (c.GetAGE_Z() < 300)
        bornAfter_ = today.AddMonths(-12 * (c.GetAGE_Z() + 1));
}

bool NsrFilter::TextMatches(std::string_view value, const std::string& wanted) const {
    if (wanted.empty())
        return true;
    const std::string v = AsciiUpper(Trim(value));
    const std::string w = AsciiUpper(wanted);
    return precise_ ? v == w : v.find(w) != std::string::npos;
}

bool NsrFilter::Matches(TNsrItem& item) const {
    if (nsrzt_ >= 0 && item.Number(NsrField::NSRZT) != nsrzt_)
        return false;
    if (sfgy_ >= 0 && item.Number(NsrField::SFGY) != sfgy_)
        return false;
    if (rzzt_ >= 0 && item.Number(NsrField::RZZT) != rzzt_)
        return false;
    if (sbzt_ >= 0 && item.Number(NsrField::SBZT) != sbzt_)
        return false;
    if (!zzlx_.empty() && Trim(item.Text(NsrField::ZZLX)) != zzlx_)
        return false;
    if (!gj_.empty() && Trim(item.Text(NsrField::GJ)) != gj_)
        return false;
    if (!xb_.empty() && Trim(item.Text(NsrField::XB)) != xb_)
        return false;
    if (sfwjr_ != 255 && payee_codes::IsForeignKind(item.Text(NsrField::ZZLX)) != (sfwjr_ == 1))
        return false;
    if (sfjclsgl_ != 255) {
        const bool relief = item.Number(NsrField::SFCJ) != 0 || item.Number(NsrField::SFGL) != 0 ||
                            item.Number(NsrField::SFLS) != 0;
        if (relief != (sfjclsgl_ == 1))
            return false;
    }
    if (sfgdtzz_ != 255 && (item.Number(NsrField::SFGD) != 0) != (sfgdtzz_ == 1))
        return false;
    if (!TextMatches(item.Text(NsrField::GH), gh_) || !TextMatches(item.Text(NsrField::XM), xm_) ||
        !TextMatches(item.Text(NsrField::ZZHM), zzhm_) || !TextMatches(item.Text(NsrField::NSRSBH), nsrsbh_))
        return false;
    if (!ghFrom_.empty() || !ghTo_.empty()) {
        const std::string gh(Trim(item.Text(NsrField::GH)));
        auto cmp = [&](const std::string& a, const std::string& b) {
            return baseFuncs_ ? baseFuncs_->CompareJobNumber(a, b) : a.compare(b);
        };
        if (gh.empty() || (!ghFrom_.empty() && cmp(gh, ghFrom_) < 0) ||
            (!ghTo_.empty() && cmp(gh, ghTo_) > 0))
            return false;
    }
    if (changedFrom_ || changedTo_) {
        const DateTime changed = item.Date(NsrField::GXSJ).DatePart();
        if ((changedFrom_ && changed < *changedFrom_) || (changedTo_ && changed > *changedTo_))
            return false;
    }
    if (bornBefore_ || bornAfter_) {
        const DateTime born = item.Date(NsrField::CSNY);
        if (born.IsEmptyDate() || (bornBefore_ && born > *bornBefore_) || (bornAfter_ && born <= *bornAfter_))
            return false;
    }
    return true;
}

}  // namespace kwo
