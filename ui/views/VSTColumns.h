#pragma once
// The column definitions of a grid: what each column shows (a row property), how it sorts, shows and
// is edited, and the footer value it carries.

#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "ui/kit/GdiCanvas.h"

namespace kwo::ui {

class TVSTColumn;

// What a footer cell holds: nothing, a number, an exact amount, a date or a text.
using SummaryValue = std::variant<std::monostate, double, Amount, DateTime, std::string>;

enum class TSummaryKind : int { None = 0, Sum = 1, Min = 2, Max = 3, Count = 4, Average = 5 };

class TVSTFooterColumn {
  public:
    explicit TVSTFooterColumn(TVSTColumn* column) : column_(column) {}
    virtual ~TVSTFooterColumn() = default;

    QString Format;
    TSummaryKind SummaryKind = TSummaryKind::None;
    int Alignment = 0;
    TVSTColumn* Column() const { return column_; }

    // The footer text of a value: its format, or the default format for the value's type.
    virtual QString FormatValue(const SummaryValue& value) const;
    // The format of a kind for a value type (0 other, 1 amount, 2 date).
    virtual QString DefaultFormat(int valueType) const;

  private:
    TVSTColumn* column_;
};

class TVSTColumn {
  public:
    TVSTColumn();

    bool Fixed = false;
    bool NotImport = false;
    QString Tag;
    int Width = 120;
    QString PropName;
    QString Caption;
    int Alignment = 0;  // 0 left, 1 right, 2 centre
    TColor Color = clWindow;
    bool Visible = true;
    // A column a clerk must see (a payee's or a record's state): shown within the list's first width
    // (ShownColumnOrder) however long the layout is. The columns' own order (exports, indices) stays
    // as defined.
    bool KeepInSight = false;
    int SortKind = 0;  // 0 number, 1 text without case, 2 the compare event, 3 and up not sortable
    int ShowKind = 0;  // 0 text, 1 number, 2 date, 3 yes/no
    bool Editable = false;
    int EditorKind = 0;  // the in-cell editor's kind when the column is edited
    void* Data = nullptr;
    std::optional<QFont> Font;

    TVSTFooterColumn& FooterColumn() { return *footer_; }
    const TVSTFooterColumn& FooterColumn() const { return *footer_; }

  private:
    std::unique_ptr<TVSTFooterColumn> footer_;
};

class TVSTColumns {
  public:
    TVSTColumn* Add();
    void Clear() { columns_.clear(); }
    int Count() const { return static_cast<int>(columns_.size()); }
    // Nothing for an index outside the list.
    TVSTColumn* GetItem(int index) const;
    TVSTColumn& operator[](int index) const { return *columns_[static_cast<size_t>(index)]; }
    // The first column whose caption equals the text exactly; -1 when none.
    int IndexOfCaption(const QString& caption) const;
    int IndexOfPropName(const QString& propName) const;

  private:
    std::vector<std::unique_ptr<TVSTColumn>> columns_;
};

// The one way an amount reads on screen, in rows, sums and the totals above and below a list: thousands
// grouped, two decimals, the sign in front ("20,000.00", "-0.50").
QString FormatAmountText(Amount amount);
// A number text written as amounts are ("-20000.00") grouped the same way; any other text as it is.
QString GroupedNumberText(const QString& text);

// The width from the list's left edge within which the columns kept in sight are shown: the list's width
// on the smallest screen the client is laid out for (a 1280 x 720 screen at scale 1.5).
inline constexpr int kSightWidth = 750;

// The order in which columns show, given their widths (0 for a hidden one), which of them are kept in
// sight and the length of the frozen run. When one kept column would end beyond `sight`, the kept
// columns move together, in their order, to the latest place where they all end within it (never into
// the frozen run); every other column keeps its order. Without such a column the order is as defined.
std::vector<int> ShownColumnOrder(const std::vector<int>& widths, const std::vector<bool>& keep,
                                  int fixedCount, int sight = kSightWidth);

// The row states a clerk decides by (人员状态, 身份验证状态, 报送状态, 填写状态, 抵扣状态): the
// columns of these properties are kept in sight.
bool IsStateProperty(const QString& propName);

// Delphi-style number formats: "0.00;-0.00", ",0.00", "MIN=0.00", literal texts in apostrophes.
QString FormatFloatText(const QString& format, double value);

}  // namespace kwo::ui
