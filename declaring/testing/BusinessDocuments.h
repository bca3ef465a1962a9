#pragma once
// The business documents of a month's declaration written alone, and timed: the benchmarks measure the
// documents, not the envelope that packs them for sending (the generator stops before it).

#include "framework/services/ProgressViewIntf.h"
#include "testing/BenchSupport.h"

namespace kwo_bench {

// A module's generator `Base` that times its business documents and stops before the envelope.
template <class Base>
class TDocumentsOnly : public Base {
  public:
    double seconds = 0;
    bool written = false;

  protected:
    bool GenerateBusinessReportFile(kwo::IProgressView* progress) override {
        const Clock::time_point start = Clock::now();
        written = Base::GenerateBusinessReportFile(progress);
        seconds = Seconds(start);
        return false;
    }
};

}  // namespace kwo_bench
