#include "withholding/declare/documents/RowLayout.h"

#include <stdexcept>
#include <string_view>

#include "declaring/DocumentContext.h"
#include "declaring/TaxmlWriter.h"

namespace kwo {

namespace {

std::vector<Ref<IDBValue>> BindColumns(IDBQuery* page, const std::vector<std::string>& names) {
    Ref<IDBFields> fields = page->GetFields();
    std::vector<Ref<IDBValue>> values;
    values.reserve(names.size());
    for (const std::string& name : names) {
        const int index = fields->IndexOfField(name);
        if (index < 0)
            throw std::runtime_error("查询结果中没有列【" + name + "】。");
        values.push_back(fields->GetField(index));
    }
    return values;
}

}  // namespace

TRowLayout::TRowLayout(std::span<const TLayoutCell> cells, int kind) {
    for (const TLayoutCell& layout : cells) {
        const std::string_view value = layout.values[static_cast<size_t>(kind)];
        Cell cell{layout.element, Op::Empty, {}, -1};
        if (value.empty()) {
            cell.op = Op::Empty;
        } else if (value.front() == '\'') {
            cell.op = Op::Literal;
            cell.text = value.substr(1);
        } else if (value.starts_with("#int:")) {
            cell.op = Op::Integer;
            cell.column = ColumnSlot(std::string(value.substr(5)));
        } else if (value.starts_with("#pos:")) {
            cell.op = Op::Positive;
            cell.column = ColumnSlot(std::string(value.substr(5)));
        } else if (value == "#xh") {
            cell.op = Op::RowNumber;
        } else if (value == "#sdxmdm") {
            cell.op = Op::Sdxmdm;
        } else if (value == "#sdxmmc") {
            cell.op = Op::Sdxmmc;
        } else if (value == "#rate") {
            cell.op = Op::Rate;
        } else if (value == "#nsrxm") {
            cell.op = Op::PayeeName;
        } else if (value.front() == '#') {
            cell.op = Op::PayeeField;
            cell.text = value.substr(1);
        } else if (value.ends_with("?0")) {
            cell.op = Op::ColumnOrZero;
            cell.column = ColumnSlot(std::string(value.substr(0, value.size() - 2)));
        } else {
            cell.op = Op::Column;
            cell.column = ColumnSlot(std::string(value));
        }
        cells_.push_back(std::move(cell));
    }
}

int TRowLayout::ColumnSlot(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return static_cast<int>(i);
    names_.push_back(name);
    return static_cast<int>(names_.size() - 1);
}

void TRowLayout::Bind(IDBQuery* page) {
    values_ = BindColumns(page, names_);
}

void TRowLayout::Append(std::string& out, const char* rowElement, const TRowValues& values,
                        TDocumentContext& context) const {
    out += '<';
    out += rowElement;
    out += '>';
    INsrItem* payee = values.payee;
    std::string scratch;
    for (const Cell& cell : cells_) {
        IDBValue* column = cell.column >= 0 ? values_[static_cast<size_t>(cell.column)].get() : nullptr;
        std::string_view text;
        switch (cell.op) {
            case Op::Empty:
                break;
            case Op::Literal:
                text = cell.text;
                break;
            case Op::Column:
                text = scratch = column->AsString();
                break;
            case Op::ColumnOrZero:
                text = column->IsNull() ? std::string_view("0") : (scratch = column->AsString());
                break;
            case Op::Integer:
                text = scratch = std::to_string(column->AsInteger());
                break;
            case Op::Positive:
                text = column->AsCurrency() > Amount() ? std::string_view(scratch = column->AsString())
                                                       : std::string_view("0");
                break;
            case Op::RowNumber:
                text = scratch = std::to_string(values.xh);
                break;
            case Op::Sdxmdm:
                text = values.sdxmdm;
                break;
            case Op::Sdxmmc:
                text = values.sdxmmc;
                break;
            case Op::Rate:
                text = values.rate;
                break;
            case Op::PayeeName:
                if (payee)
                    text = scratch = payee->GetXM();
                break;
            case Op::PayeeField:
                if (payee)
                    text = scratch = context.PayeeText(cell.text, payee);
                break;
        }
        AppendTextElement(out, cell.element, text);
    }
    out += "</";
    out += rowElement;
    out += '>';
}

TTotalsLayout::TTotalsLayout(std::span<const TLayoutCell> cells, int kind) {
    for (size_t total = 0; total < cells.size(); ++total) {
        std::string_view value = cells[total].values[static_cast<size_t>(kind)];
        if (value.empty())
            continue;
        const bool positiveOnly = value.starts_with("#pos:");
        if (positiveOnly)
            value.remove_prefix(5);
        names_.emplace_back(value);
        terms_.push_back({total, static_cast<int>(names_.size() - 1), positiveOnly});
    }
}

void TTotalsLayout::Bind(IDBQuery* page) {
    values_ = BindColumns(page, names_);
}

void TTotalsLayout::AddTo(std::span<Amount> totals) const {
    for (const Term& term : terms_) {
        const Amount value = values_[static_cast<size_t>(term.column)]->AsCurrency();
        if (!term.positiveOnly || value > Amount())
            totals[term.total] += value;
    }
}

}  // namespace kwo
