#pragma once
// The same tag values set on many rows. Setting a value rewrites the whole tag text, and the rows of one
// operation mostly carry the same tag: the text made for one row's tag is given to the next row whose
// tag reads the same, so that the tag is rewritten once per distinct text rather than once per row.

#include <string>
#include <utility>
#include <vector>

namespace kwo {

class RowTags {
  public:
    // The values in the order they are set.
    explicit RowTags(std::vector<std::pair<std::string, std::string>> values) : values_(std::move(values)) {}

    // Any row with a tag text (the withholding and the non-resident rows alike).
    template <class Row>
    void Apply(Row* row) {
        row->SetTag(Next(row->GetTag()));
    }

  private:
    const std::string& Next(std::string tag);

    std::vector<std::pair<std::string, std::string>> values_;
    bool made_ = false;
    std::string before_, after_;
};

}  // namespace kwo
