#pragma once
// The month states of one payee (rows of NSRJCXXBDB), oldest first.

#include <string>
#include <vector>

#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

inline constexpr const char* kOpenMonth = "999999";  // BDYF of the state that is still open

struct NsrMonthStateData {
    std::string sdyf;
    std::string bdyf = kOpenMonth;
    int nsrzt = 0;
    int sfgy = 0;
    int sfcjlsgl = 0;
    int sfgd = 0;

    bool Covers(const std::string& month) const { return sdyf <= month && month <= bdyf; }
    bool SameState(const NsrMonthStateData& o) const {
        return nsrzt == o.nsrzt && sfgy == o.sfgy && sfcjlsgl == o.sfcjlsgl && sfgd == o.sfgd;
    }
};

class TNsrMonthState : public Implements<TNsrMonthState, INsrMonthState> {
  public:
    explicit TNsrMonthState(NsrMonthStateData data) : data_(std::move(data)) {}

    std::string GetSDYF() override { return data_.sdyf; }
    std::string GetBDYF() override { return data_.bdyf; }
    int GetNSRZT() override { return data_.nsrzt; }
    int GetSFGY() override { return data_.sfgy; }
    int GetSFCJLSGL() override { return data_.sfcjlsgl; }
    int GetSFGD() override { return data_.sfgd; }

  private:
    NsrMonthStateData data_;
};

// A snapshot: later saves of the payee do not change a list already handed out.
class TNsrMonthStates : public Implements<TNsrMonthStates, INsrMonthStates> {
  public:
    explicit TNsrMonthStates(std::vector<NsrMonthStateData> states) : states_(std::move(states)) {}

    int GetCount() override { return static_cast<int>(states_.size()); }
    Ref<INsrMonthState> GetState(int index) override;
    Ref<INsrMonthState> FindBySDYF(const std::string& month) override;

  private:
    std::vector<NsrMonthStateData> states_;
};

}  // namespace kwo
