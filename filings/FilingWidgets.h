#pragma once
// What the filing screens build alike: their white faces, their tool-bar buttons, the month in their
// heading, a payee's document kind by name, and whether a record moved off what a screen showed.

#include <QString>
#include <QStringList>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QMargins;
class QHBoxLayout;
class QLabel;
class QLayout;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace kwo {
class IBusinessObject;
class IErrorInfo;
class INsrItem;
}  // namespace kwo

namespace kwo::ui {

class TKWOSpeedButton;

// A white face named `name`; with `frameFont` its text in the frames' font (12 px).
void FilingFace(QWidget* widget, const char* name, bool frameFont = true);
// A button of a tool or button bar, added to `layout`.
TKWOSpeedButton* FilingButton(QWidget* parent, QLayout* layout, const char* name, const char* caption,
                              int width, int height = 32);
// The tool-bar buttons the filing screens share, each with its own name, caption and width.
enum class FilingTool { Add, Modify, Delete, View, Export, Print, Save, Return, Exit, Send, Fetch, Find };
TKWOSpeedButton* FilingToolButton(QWidget* parent, QLayout* layout, FilingTool tool);
// The buttons, added to `layout` in the order given and answered in it.
template <class... Tools>
auto FilingTools(QWidget* parent, QLayout* layout, Tools... tools) {
    return std::tuple{FilingToolButton(parent, layout, tools)...};
}
// A bar of the screen's head: a panel named `name`, `height` high, added to `into`; answers its row.
QHBoxLayout* FilingBar(QWidget* parent, QBoxLayout* into, const char* name, int height);
// The list screens' one white panel "pnlMain" filling `screen`, answered in `panel`; answers the column
// the screen lays its parts in (20 px from the sides, 12 from the top, `bottom` from the bottom).
QVBoxLayout* FilingMainPanel(QWidget* screen, int bottom, QWidget*& panel);
// The list screens' heading "pnlUintInfo" added to `into`: the month label "lblSDYF" (answered) and the
// bold title named `titleName` beside it.
QLabel* FilingHeading(QWidget* parent, QBoxLayout* into, const char* titleName, const QString& title);
// The list screens' button bar "pnl_Operater" added to `into`; answers its row.
QHBoxLayout* FilingButtonBar(QWidget* parent, QBoxLayout* into);
// The list screens' grid "vstData": multi-select rows under a light header `height` high, white and grey
// rows, the columns captioned and sized as given; the column `stretch` (-1: the last) takes the room
// left.
QTreeWidget* FilingGrid(QWidget* parent, const QStringList& captions, const std::vector<int>& widths,
                        int stretch = -1);
// The page area "pnlPageArea" under a list, added to `into`: the record count "lblPageRecCount"
// (answered) at its right.
QLabel* FilingRecordCount(QWidget* parent, QBoxLayout* into);
// A section of an editor laid out in `widget`: a column with `margins` holding the heading (its style
// sheet `style`, named `name` when given) over a grid of label and control pairs, `spacing` across
// and `lineSpacing` down (-1: the style's).
struct FilingSectionLayout {
    QVBoxLayout* column;
    QGridLayout* grid;
};
FilingSectionLayout FilingSection(QWidget* widget, const QMargins& margins, const QString& heading,
                                  const QString& style, const char* name = nullptr, int spacing = 8,
                                  int lineSpacing = 6);
// A bold heading of the screen's head.
QLabel* FilingTitle(QWidget* parent, const char* name, const QString& text = {});
// The description of one of the three instalment kinds; null for any other kind.
template <class T>
const T* FilingKindOf(int kind, const T& stockOptions, const T& equity, const T& capital) {
    return kind == 1 ? &stockOptions : kind == 2 ? &equity : kind == 3 ? &capital : nullptr;
}
// The description among `kinds` of the deferral filing kind `balb` ("DYBA01"...); null for none.
template <class Kinds>
auto FilingKindOfBalb(const Kinds& kinds, const std::string& balb) -> decltype(&*std::begin(kinds)) {
    for (const auto& kind : kinds)
        if (balb == kind.balb)
            return &kind;
    return nullptr;
}
// "yyyy年MM月" of an income month "yyyyMM".
QString FilingMonthText(const std::string& sdyf);
// Closes the host's online help window as a filing screen comes up; nothing without a platform bridge.
void FilingCloseOnlineHelps();
// The filing service's report: a result file in the text window under `caption` (then deleted), else
// its message in the information box; nothing when there is neither.
void FilingShowResult(const std::string& caption, IErrorInfo* error);
// The names of a dictionary's name list, one per line, trimmed.
QStringList FilingNames(const std::string& nameList);
// The name of the payee's document kind; its code when the dictionary has none.
std::string FilingDocumentKind(INsrItem* payee);
// The texts of a record's properties as a screen showed them.
using FilingSnapshot = std::vector<std::pair<std::string, std::string>>;
// True when a property of the snapshot reads otherwise in the record now; false without a record.
bool FilingChanged(IBusinessObject* record, const FilingSnapshot& snapshot);

}  // namespace kwo::ui
