#include "declaring/screens/DeclareRoutines.h"

#include <QHeaderView>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "declaring/DeclaringTexts.h"
#include "declaring/screens/TaxListRows.h"
#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/Paths.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/module/Trace.h"
#include "framework/records/ColumnInfos.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "ui/kit/FieldFit.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ViewRoutines.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

QStringList SummaryTypeEntries() {
    return {QStringLiteral("－请选择－"), QString::fromUtf8(kListedGroupName),
            QString::fromUtf8(kCreditCoopName)};
}

QComboBox* SummaryTypeBox(const char* objectName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(objectName));
    box->addItems(SummaryTypeEntries());
    box->setMinimumWidth(200);
    return box;
}

std::string SummaryTypePayeeId(int entry) {
    if (entry == 1) {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        return GetZZLXCodeDict()->GetListedGroupNsrID(agent ? agent->GetKJYWRBM() : std::string());
    }
    return entry == 2 ? GetZZLXCodeDict()->GetCreditCoopNsrID() : std::string();
}

QString MonthCaption(const std::string& month) {
    if (month.size() < 6)
        return QString::fromStdString(month);
    return QString::fromStdString(month.substr(0, 4)) + QStringLiteral("年") +
           QString::fromStdString(month.substr(4, 2)) + QStringLiteral("月");
}

QColor StatusTextColor(const QString&) {
    return QColor(0x33, 0x33, 0x33);
}

QColor DeclareTypeColor(const QString& text) {
    if (text == QStringLiteral("更正申报"))
        return QColor(0x00, 0xBB, 0xF2);
    if (text == QStringLiteral("正常申报"))
        return QColor(0x31, 0xC3, 0x7C);
    return QColor(0x33, 0x33, 0x33);
}

QColor DeclareStateColor(const QString& text) {
    if (text == QStringLiteral("未申报"))
        return QColor(0x99, 0x9D, 0xA6);
    if (text.startsWith(QStringLiteral("申报成功")))
        return QColor(0x31, 0xC3, 0x7C);
    if (text == QStringLiteral("申报失败"))
        return QColor(0xFC, 0x55, 0x41);
    if (text == QString::fromUtf8(kDeclarationInProcessText) || text == QString::fromUtf8(kVoidingText) ||
        text == QStringLiteral("更正处理中"))
        return QColor(0x00, 0xBB, 0xF2);
    return QColor(0x33, 0x33, 0x33);
}

QString WordUnderPointer(int x, const QString& text, int left, int width, const QFontMetrics& metrics) {
    if (text == QStringLiteral("--") || text.isEmpty())
        return {};
    const qsizetype split = text.indexOf(QStringLiteral("  "));
    if (split < 0)
        return x > left && x < left + width ? text.trimmed() : QString();
    const QString leftWord = text.left(split);
    const QString rightWord = text.mid(split + 2);
    const int whole = metrics.horizontalAdvance(text);
    const int leftWidth = metrics.horizontalAdvance(leftWord);
    const int blanks = metrics.horizontalAdvance(QStringLiteral("  "));
    const int divide = left + (width - whole) / 2 + leftWidth + blanks / 2;
    if (x > left && x < divide)
        return leftWord.trimmed();
    if (x >= divide && x < left + width)
        return rightWord.trimmed();
    return {};
}

QString OperationWordAt(QTreeWidget& grid, const QPoint& at, int column) {
    QTreeWidgetItem* row = grid.itemAt(at);
    const QString word =
        row && grid.columnAt(at.x()) == column
            ? WordUnderPointer(at.x(), row->text(column), grid.header()->sectionViewportPosition(column),
                               grid.columnWidth(column), grid.fontMetrics())
            : QString();
    grid.viewport()->setCursor(word.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    return word;
}

void ApplyGridLayout(QTreeWidget& grid, const std::string& layoutName,
                     const std::vector<std::string>& props) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (!app)
        return;
    Ref<IColumnInfos> layout(new TColumnInfos);
    std::string error;
    if (!layout->Init(app->GetColumnInfoPath() + layoutName + ".dat", &error)) {
        TraceError("[ApplyGridLayout]" + layoutName + ":" + error);
        return;
    }
    for (int i = 0; i < static_cast<int>(props.size()) && i < grid.columnCount(); ++i) {
        const int at = layout->IndexOfPropName(props[static_cast<size_t>(i)]);
        Ref<IColumnInfo> c = at >= 0 ? layout->GetItem(at) : nullptr;
        if (!c)
            continue;
        grid.headerItem()->setText(i, QString::fromStdString(c->GetCaption()));
        if (c->GetWidth() > 0)
            grid.setColumnWidth(i, c->GetWidth());
    }
}

bool BuildGridColumns(TVSTGridViewer& grid, const std::string& layoutName,
                      const std::vector<TGridColumnDef>& known,
                      const std::function<void(TVSTColumn& column, const TGridColumnDef& def)>& finish,
                      const std::vector<std::string>& omitted) {
    auto isOmitted = [&](const std::string& prop) {
        return std::find(omitted.begin(), omitted.end(), prop) != omitted.end();
    };
    auto add = [&](const TGridColumnDef& def, IColumnInfo* info) {
        TVSTColumn* column = grid.Columns().Add();
        column->Caption = QString::fromUtf8(def.caption);
        column->PropName = QString::fromUtf8(def.prop);
        column->Width = def.width;
        column->Alignment = def.alignment;
        if (info) {
            column->Caption = QString::fromStdString(info->GetCaption());
            if (info->GetWidth() > 0)
                column->Width = info->GetWidth();
            column->Visible = info->GetVisible();
        }
        if (finish)
            finish(*column, def);
    };
    std::vector<std::pair<const TGridColumnDef*, Ref<IColumnInfo>>> taken;
    Ref<ISubAppInfo> app = layoutName.empty() ? nullptr : GetSubAppInfo();
    if (app) {
        Ref<IColumnInfos> layout(new TColumnInfos);
        std::string error;
        if (!layout->Init(app->GetColumnInfoPath() + layoutName + ".dat", &error))
            TraceError("[BuildGridColumns]" + layoutName + ":" + error);
        for (int i = 0; i < layout->GetCount(); ++i) {
            Ref<IColumnInfo> info = layout->GetItem(i);
            if (!info || !(info->GetVisible() || info->GetIsExport()))
                continue;
            const std::string prop = info->GetPropName();
            if (isOmitted(prop))
                continue;
            auto def = std::find_if(known.begin(), known.end(),
                                    [&](const TGridColumnDef& d) { return prop == d.prop; });
            if (def == known.end()) {
                TraceError("[BuildGridColumns]" + layoutName + ":" + prop + "不是本表格能显示的列。");
                continue;
            }
            taken.emplace_back(&*def, info);
        }
    }
    grid.Columns().Clear();
    for (const auto& [def, info] : taken)
        add(*def, info.get());
    if (!taken.empty())
        return true;
    for (const TGridColumnDef& def : known)
        if (!isOmitted(def.prop))
            add(def, nullptr);
    return false;
}

QTreeWidget* NewDeclareGrid(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns) {
    auto* grid = new QTreeWidget(parent);
    grid->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const auto& [title, width] : columns)
        titles << QString::fromUtf8(title);
    grid->setHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        grid->setColumnWidth(i, columns[static_cast<size_t>(i)].second);
    grid->setRootIsDecorated(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setMouseTracking(true);
    grid->header()->setSectionsClickable(false);
    // Built on the heap: Qt's font cache outlives the module, and must not keep the module's literals.
    grid->setStyleSheet(QString::fromUtf8(
        "QTreeWidget { border: 1px solid #E0E0E0; font-family: '微软雅黑'; font-size: 14px; color: #333333; }"
        "QTreeWidget::item { min-height: 36px; }"
        "QTreeWidget::item:selected { background: white; color: #333333; }"
        "QHeaderView { font-size: 13px; }"
        "QHeaderView::section { height: 30px; background: #F4F6F9; border: none; "
        "border-right: 1px solid #E0E0E0; padding-left: 6px; }"));
    // The figures stay in sight on a narrow page: the columns narrow to what they read first.
    ShareListWidth(*grid->header());
    return grid;
}

std::string FormatRowErrors(const std::string& json, IColumnInfos* layout) {
    std::string result;
    if (json.empty())
        return result;
    try {
        const nlohmann::json entries = nlohmann::json::parse(json);
        for (const nlohmann::json& entry : entries) {
            if (entry.value("Type", std::string()) == "Hint")
                continue;
            const std::string prop = entry.value("PropName", std::string());
            std::string label = layout ? layout->GetCaptionByPropName(prop) : std::string();
            if (label.empty())
                label = prop;
            result += "[" + label + "]错误：" + entry.value("ErrorMsg", std::string());
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxItemBaseErrorValueObject.FormatErrorMsg]") + e.what());
    }
    return result;
}

std::vector<QPushButton*> AddBarButtons(Tfrm_DlgBase& dialog, std::initializer_list<const char*> captions) {
    std::vector<QPushButton*> buttons;
    dialog.ButtonLayout()->addStretch();
    for (const char* caption : captions) {
        auto* b = new QPushButton(QString::fromUtf8(caption), dialog.pnl_Bottom);
        b->setMinimumSize(88, 32);
        b->setAutoDefault(false);
        dialog.ButtonLayout()->addWidget(b);
        buttons.push_back(b);
    }
    dialog.ButtonLayout()->addStretch();
    return buttons;
}

void ShowErrorRecord(const std::string& caption, IErrorInfo* error, const std::string& button) {
    if (!error)
        return;
    Ref<ISubAppInfo> app;
    try {
        app = GetSubAppInfo();
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowErrorInfo]") + e.what());
    }
    const std::string file = error->GetErrorCode() == 2 ? error->GetErrorMsg() : std::string();
    ShowErrorInfo(caption, error, button,
                  app ? std::filesystem::path(app->GetTempPath()) : std::filesystem::path());
    // The managers write their reports where the base functions keep temporary files.
    if (!file.empty())
        RemoveFileInside(file, TempFolder());
}

void TellRowSaved(bool update, IBusinessObject* listed, IBusinessObject* saved,
                  const std::function<void(bool)>& onSaved) {
    if (update && listed && saved)
        listed->AssignFrom(saved);
    ShowInfoMessage(update ? "修改成功！" : "新增成功！");
    if (onSaved)
        onSaved(update);
}

Ref<IMenuManager> GetMenuManager() noexcept {
    static CacheCell<IMenuManager> cell;
    try {
        return Ref<IMenuManager>(GetCachedService(cell.service, kMenuManagerUnavailableText));
    } catch (const std::exception& e) {
        TraceError(std::string("[MenuManager]") + e.what());
        return {};
    }
}

void CallFunc(const std::string& code, const std::string& params, QWidget* caller,
              const std::string& traceName) {
    TraceScope scope(traceName);
    try {
        Ref<IMenuManager> menus = GetMenuManager();
        if (!menus) {
            ShowInfoMessage(kMenuManagerUnavailableText);
            return;
        }
        const std::string key = menus->GetMenuCode(code);
        std::string text = SetParamValue(params, "Handle", std::to_string(ViewHandle(caller)));
        Ref<IStageBridge> bridge = GetStageBridge();
        if (bridge && !bridge->SelectMenu(ViewHandle(caller), key, text))
            ShowInfoMessage(GetParamValue(text, "ExecuteMsg"));
    } catch (const std::exception& e) {
        TraceError("[" + traceName + "]" + e.what());
    }
}

std::vector<TTaxListPayee> ListPayees(INsrItems* list, const std::string& traceName) {
    std::vector<TTaxListPayee> payees;
    Ref<IZZLXCodeDict> kinds;
    try {
        kinds = GetZZLXCodeDict();
    } catch (const std::exception& e) {
        TraceError("[" + traceName + "]" + e.what());
    }
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (Ref<INsrItem> p = list->GetNsrItem(i))
            payees.push_back({p->GetNSRID(), p->GetXM(),
                              kinds ? kinds->GetNameByCode(p->GetZZLX()) : p->GetZZLX(), p->GetZZHM(),
                              p->GetGH(), p->GetSearchKey()});
    return payees;
}

}  // namespace kwo::ui
