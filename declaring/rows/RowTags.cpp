#include "declaring/rows/RowTags.h"

#include "framework/core/ParamText.h"

namespace kwo {

const std::string& RowTags::Next(std::string tag) {
    if (!made_ || tag != before_) {
        // As SetTagValue would, one value after the other.
        after_ = tag;
        for (const auto& [name, value] : values_)
            after_ = SetParamValue(after_, name, value);
        before_ = std::move(tag);
        made_ = true;
    }
    return after_;
}

}  // namespace kwo
