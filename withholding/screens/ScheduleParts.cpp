#include "withholding/screens/ScheduleParts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/UIServiceIntf.h"
#include "ui/kit/GdiCanvas.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewRoutines.h"
#include "withholding/screens/ScreenParts.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

constexpr int kPicture = 16;
constexpr int kPictureGap = 2;
constexpr int kPictureLeft = 6;
// Rows still to complete, on the house's light orange.
constexpr ui::TColor kHighlight = 13364476;

// The pictures are drawn here so that nothing is read from the install folder.
QPixmap Picture(CellPicture kind) {
    QPixmap pixmap(kPicture, kPicture);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = kind == CellPicture::Add      ? QColor(0x2E, 0xA0, 0x4A)
                          : kind == CellPicture::Delete ? QColor(0xE0, 0x4B, 0x3A)
                                                        : QColor(0x1E, 0x7F, 0xE0);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (kind == CellPicture::Fill) {
        // A pen writing on a line: the clerk fills the row in.
        p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(4.5, 11.5), QPointF(12, 4));
        p.setPen(QPen(colour, 1.2));
        p.drawLine(QPointF(2.5, 13.5), QPointF(4, 12));
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
    } else {
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
        if (kind == CellPicture::Add)
            p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
    }
    return pixmap;
}

// Picture rectangles relative to the cell.
QRect PictureInCell(const QRect& cell, CellPicture kind) {
    const int top = (cell.height() - kPicture) / 2;
    const int left = kind == CellPicture::Delete ? kPictureLeft + kPicture + kPictureGap : kPictureLeft;
    return QRect(left, top, kPicture, kPicture);
}

class PictureDelegate : public QStyledItemDelegate {
  public:
    PictureDelegate(QObject* parent, bool addAndDelete, const bool& shown)
        : QStyledItemDelegate(parent), addAndDelete_(addAndDelete), shown_(shown) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!shown_)
            return;
        const CellPicture first = addAndDelete_ ? CellPicture::Add : CellPicture::Fill;
        painter->drawPixmap(PictureInCell(option.rect, first).translated(option.rect.topLeft()),
                            Picture(first));
        if (addAndDelete_)
            painter->drawPixmap(
                PictureInCell(option.rect, CellPicture::Delete).translated(option.rect.topLeft()),
                Picture(CellPicture::Delete));
    }

  private:
    bool addAndDelete_;
    const bool& shown_;
};

}  // namespace

QTableWidget* ScheduleTable(QWidget* parent, const QStringList& captions, const std::vector<int>& widths,
                            bool multiSelect) {
    QTableWidget* table = ListTable(parent, captions, widths, 0);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    if (multiSelect)
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return table;
}

void SetScheduleCell(QTableWidget& table, int row, int column, const QString& text, bool right,
                     bool highlighted) {
    auto* item = table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table.setItem(row, column, item);
    }
    item->setText(text);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    item->setBackground(highlighted ? QBrush(ui::ToQColor(kHighlight)) : QBrush(Qt::white));
}

PictureColumn::PictureColumn(QTableWidget& table, int column, bool addAndDelete)
    : QObject(&table), table_(table), column_(column), addAndDelete_(addAndDelete) {
    table.setItemDelegateForColumn(column, new PictureDelegate(&table, addAndDelete, shown_));
    table.viewport()->installEventFilter(this);
}

void PictureColumn::SetShown(bool shown) {
    shown_ = shown;
    table_.viewport()->update();
}

QRect PictureColumn::PictureRect(int row, CellPicture picture) const {
    if (!shown_ || row < 0 || row >= table_.rowCount() || picture == CellPicture::None)
        return {};
    const QRect cell = table_.visualRect(table_.model()->index(row, column_));
    return PictureInCell(cell, picture).translated(cell.topLeft());
}

CellPicture PictureColumn::PictureAt(QPoint pos) const {
    const QModelIndex index = table_.indexAt(pos);
    if (!shown_ || !index.isValid() || index.column() != column_)
        return CellPicture::None;
    for (CellPicture kind :
         addAndDelete_ ? std::vector{CellPicture::Add, CellPicture::Delete} : std::vector{CellPicture::Fill})
        if (PictureRect(index.row(), kind).contains(pos))
            return kind;
    return CellPicture::None;
}

bool PictureColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_.viewport())
        return false;
    if (event->type() == QEvent::MouseMove) {
        hovered_ = PictureAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        table_.viewport()->setCursor(hovered_ == CellPicture::None ? Qt::ArrowCursor
                                                                   : Qt::PointingHandCursor);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = table_.indexAt(pos);
        if (!index.isValid()) {
            // A click below the rows keeps the focused row alone selected.
            if (QModelIndex current = table_.currentIndex(); current.isValid() && table_.rowCount() > 0) {
                table_.clearSelection();
                table_.selectRow(current.row());
            }
            return false;
        }
        hovered_ = PictureAt(pos);
        if (hovered_ != CellPicture::None && OnPicture) {
            table_.setCurrentCell(index.row(), index.column());
            OnPicture(index.row(), hovered_);
        } else if (OnCellClick) {
            OnCellClick(index.row(), index.column());
        }
    }
    return false;
}

QVBoxLayout* SummaryEditParts::PlaceHead(QWidget* parent, int perLine,
                                         std::initializer_list<std::pair<QLabel*, QLabel*>> fields) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(20, 12, 20, 8);
    auto* head = new QGridLayout;
    head->setHorizontalSpacing(12);
    int at = 0;
    for (const auto& [caption, value] : fields) {
        head->addWidget(caption, at / perLine, at % perLine * 2);
        head->addWidget(value, at / perLine, at % perLine * 2 + 1);
        ++at;
    }
    head->setColumnStretch(perLine * 2 - 1, 1);
    layout->addLayout(head);
    return layout;
}

void SummaryEditParts::PlaceDetailGrid(
    QWidget* parent, QBoxLayout* layout, const QStringList& captions, const std::vector<int>& widths,
    bool multiSelect, const std::function<void(int row, int column, CellPicture picture)>& click) {
    VSTEdit = ScheduleTable(parent, captions, widths, multiSelect);
    layout->addWidget(VSTEdit, 1);
    const int column = static_cast<int>(captions.size()) - 1;
    pictures = new PictureColumn(*VSTEdit, column, true);
    pictures->OnPicture = [click, column](int row, CellPicture picture) { click(row, column, picture); };
    pictures->OnCellClick = [click](int row, int cell) { click(row, cell, CellPicture::None); };
}

void SummaryEditParts::PlaceEditButtons(ui::Tfrm_DlgBase& dialog,
                                        const std::function<void(bool forward)>& navigate) {
    const auto buttons = AddBarButtons(dialog, {"上一条", "下一条", "保存", "取消"});
    btnBtnPrev = buttons[0];
    btnBtnNext = buttons[1];
    btnSave = buttons[2];
    btnCancel = buttons[3];
    QObject::connect(btnBtnPrev, &QPushButton::clicked, &dialog, [navigate] { navigate(false); });
    QObject::connect(btnBtnNext, &QPushButton::clicked, &dialog, [navigate] { navigate(true); });
    QObject::connect(btnCancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

ui::TPopControl* ImportDropDown(QWidget* parent, std::function<void()> import,
                                std::function<void()> download) {
    auto* dropDown = new ui::TPopControl(parent);
    dropDown->SetText(QStringLiteral("导入"));
    dropDown->setFixedSize(80, 30);
    dropDown->OnPopSelect = [import = std::move(import), download = std::move(download)](
                                ui::TPopControl&, const ui::TPopRec& rec) {
        if (rec.CommandName == QStringLiteral("pmImportFile"))
            import();
        else if (rec.CommandName == QStringLiteral("pmDownload"))
            download();
    };
    return dropDown;
}

void FillImportDropDown(ui::TPopControl& dropDown, bool editable) {
    dropDown.ClearItems();
    dropDown.AddItem({QStringLiteral("导入数据"), QStringLiteral("pmImportFile"), true, editable});
    dropDown.AddItem({QStringLiteral("模板下载"), QStringLiteral("pmDownload"), true, true});
}

int StepListFocus(QTableWidget& table, bool forward, bool& atLast, bool& atFirst) {
    if (forward) {
        atLast = !ui::VSTSelectNextNode(table);
        atFirst = false;
    } else {
        atFirst = !ui::VSTSelectPrevNode(table);
        atLast = false;
    }
    return table.currentRow();
}

Ref<IProgressView> UIProgress() {
    Ref<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : Ref<IProgressView>();
}

std::string AskWorkbookTarget(const std::string& title, const std::string& proposed) {
    Ref<IUIService> ui = GetUIService();
    std::string file = proposed;
    if (!ui || !ui->SaveFileDialog(file, title, "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx") || file.empty())
        return {};
    file = WithWorkbookSuffix(file);
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    if (funcs && !funcs->CheckExportFile(file))
        return {};
    if (funcs && funcs->IsFileInUse(file)) {
        ShowInfo(FileInUseText(std::filesystem::path(file).filename().string()));
        return {};
    }
    return file;
}

void ReportExport(int result, IErrorInfo* error) {
    if (result == 0)
        ShowInfo("导出成功。");
    else if (error && !error->GetErrorMsg().empty())
        ShowErrorRecord("导出结果", error, "关闭");
    else
        ShowInfo("导出失败。");
}

std::string AskImportWorkbook() {
    Ref<IUIService> ui = GetUIService();
    std::string file;
    if (!ui || !ui->OpenFileDialog(file, "打开", 0, "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx"))
        return {};
    return file;
}

bool ConfirmImport(IErrorInfo* report) {
    Ref<IUIService> ui = GetUIService();
    Ref<IFileHelper> viewer = ui ? ui->GetFileHelper() : Ref<IFileHelper>();
    if (!viewer || !report)
        return false;
    if (report->GetErrorCode() != 2)
        return viewer->ShowText(report->GetErrorMsg(), "结果", ui::kContinueImportButtons) == 1;
    const std::string file = report->GetErrorMsg();
    const int button = viewer->ShowFile(file, "结果", ui::kContinueImportButtons);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return button == 1;
}

void DownloadHelpTemplate(const std::string& templateName, const std::string& proposed) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    const std::filesystem::path source =
        std::filesystem::path(app ? app->GetHelpPath() : std::string()) / "zy" / templateName;
    std::error_code ec;
    if (!std::filesystem::exists(source, ec)) {
        ShowInfo(kTemplateMissingText);
        return;
    }
    Ref<IUIService> ui = GetUIService();
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    std::string file = proposed;
    if (!ui || !ui->SaveFileDialog(file, "保存", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx") || file.empty())
        return;
    if (funcs && !funcs->CheckExportFileEx(file, ".xlsx"))
        return;
    file = WithWorkbookSuffix(file);
    if (funcs && funcs->IsFileInUse(file)) {
        ShowInfo(FileInUseText(std::filesystem::path(file).filename().string()));
        return;
    }
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        TraceError("[DownloadHelpTemplate]" + ec.message());
    else
        ShowInfo(ui::kTemplateDownloadedText);
}

}  // namespace kwo::ykyjscreens
