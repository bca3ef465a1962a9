#include "withholding/managers/RowTags.h"

#include "framework/core/ParamText.h"

namespace kwo {

void RowTags::Apply(IKWO_YKYJ_TaxItem* row) {
    std::string tag = row->GetTag();
    if (!made_ || tag != before_) {
        // As SetTagValue would, one value after the other.
        after_ = tag;
        for (const auto& [name, value] : values_)
            after_ = SetParamValue(after_, name, value);
        before_ = std::move(tag);
        made_ = true;
    }
    row->SetTag(after_);
}

}  // namespace kwo
