#pragma once
// The payee panel of the filing editors: the bold heading "基本信息" over the job number, name,
// document kind and number and the income period, three label and control pairs a line, with the
// payee search on its edits. The document kind is shown only; the period's dates are not editable.

#include <QMargins>

class QWidget;

namespace kwo::ui {

class TKWOEdit;
class TWendrixDateEdit;
class TFilingPayeeSearch;

// How an editor names and lays out its panel.
struct FilingPayeeLook {
    const char* panelName;
    const char* headingName;    // null: the heading has none
    const char* headingColour;  // "#rrggbb"
    // The controls' names: job number, name, document kind, document number, period start and end.
    const char* names[6];
    const char* const* hints;  // the labels' tool tips in the same order, or null
    QMargins margins;          // round the heading and the pairs
    int horizontalSpacing;     // between the pairs' columns; -1 the style's
    int kindMaxLength;         // of the document kind's edit; 0 the edit's own
    int fixedHeight;           // 0 as its contents ask
};

struct FilingPayeePanel {
    QWidget* panel = nullptr;
    TKWOEdit* gh = nullptr;
    TKWOEdit* xm = nullptr;
    TKWOEdit* zzlx = nullptr;
    TKWOEdit* zzhm = nullptr;
    TWendrixDateEdit* from = nullptr;
    TWendrixDateEdit* to = nullptr;
    TFilingPayeeSearch* search = nullptr;
};

// The panel, a child of `parent` (not yet in a layout), its search opening in `dialog`.
FilingPayeePanel MakeFilingPayeePanel(QWidget* dialog, QWidget* parent, const FilingPayeeLook& look);

}  // namespace kwo::ui
