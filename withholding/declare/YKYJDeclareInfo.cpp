#include "withholding/declare/YKYJDeclareInfo.h"

namespace kwo {

std::string TYKYJDeclareInfo::MakeWYSBH(const std::string& kjywrbm, DateTime at, int sblx, int sbcs) {
    return kwo::MakeWYSBH(kBBLB, kjywrbm, at, sblx, sbcs);
}

}  // namespace kwo
