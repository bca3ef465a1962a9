#include "ui/views/FrmImportExcelRole.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/DelimitedText.h"
#include "ui/views/ExcelDataEncode.h"
#include "ui/views/SettingsMatchMemory.h"
#include "ui/views/VSTEditLink.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

namespace {

const char* const kEmpty = "<空>";

std::string Clean(std::string text) {
    std::erase(text, '*');
    return std::string(Trim(text));
}

}  // namespace

int32_t HeaderHash(const std::vector<std::string>& cells) {
    std::string joined;
    for (const auto& c : cells)
        joined += Trim(c);
    std::erase(joined, '*');
    const std::string gbk = Utf8ToGbk(joined).value_or(joined);
    uint32_t h = 0;
    for (unsigned char b : gbk)
        h = h * 131u + b;
    return static_cast<int32_t>(h);
}

TfrmImportExcelRole::TfrmImportExcelRole(ImportContext context, QWidget* parent)
    : Tfrm_CustomedDlg(parent),
      context_(context),
      excel_(NewExcelService()),
      caption_(new QLabel(Body())),
      missing_(new QLabel(Body())),
      grid_(new QTableWidget(0, 4, Body())) {
    SetTitle(QStringLiteral("导入规则设置"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(20, 12, 20, 12);
    auto* line = new QHBoxLayout;
    caption_->setWordWrap(true);
    missing_->setStyleSheet(QStringLiteral("color: #FC5541"));
    missing_->setWordWrap(true);
    line->addWidget(caption_, 1);
    line->addWidget(missing_, 1);
    layout->addLayout(line);
    layout->addWidget(grid_, 1);
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("标准模板数据列"),
                                      QStringLiteral("Excel数据列"), QStringLiteral("内容举例")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(30);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 220);
    grid_->setColumnWidth(2, 220);
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    grid_->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: #D8D3D1; }"
                       "QHeaderView::section { background: #F9F6F4; border: none;"
                       " border-bottom: 1px solid #D8D3D1; border-right: 1px solid #D8D3D1; }"));
    auto* reset = AddBarButton(QStringLiteral("重新设置"), TModalButtonKind::mbkCancel, {100, 32});
    auto* next = AddBarButton(QStringLiteral("下一步"), TModalButtonKind::mbkNormal, {100, 32});
    connect(reset, &TKWOSpeedButton::OnClick, this, &TfrmImportExcelRole::Reset);
    connect(next, &TKWOSpeedButton::OnClick, this, [this] {
        if (Next())
            accept();
    });
    SetClientSize(780, 520);
}

std::string TfrmImportExcelRole::CellOf(int col, int row) const {
    return sheet_ ? std::string(Trim(sheet_->GetCellText(col, row))) : std::string();
}

std::string TfrmImportExcelRole::HeaderOf(int col) const {
    return Clean(CellOf(col, keyRow_));
}

std::vector<std::string> TfrmImportExcelRole::HeaderTexts() const {
    std::vector<std::string> out;
    for (int c = 0; sheet_ && c < sheet_->GetColCount(); ++c)
        if (auto h = HeaderOf(c); !h.empty())
            out.push_back(h);
    return out;
}

bool TfrmImportExcelRole::FindKeyRow() {
    keyRow_ = -1;
    if (!std::filesystem::exists(fileName_) || !excel_->LoadFromFile(fileName_))
        return false;
    auto sheets = excel_->GetSheets();
    auto isKey = [](const std::string& text) {
        return text.find("证照号码") != std::string::npos || text.find("姓名") != std::string::npos;
    };
    for (int s = 0; sheets && s < sheets->GetCount(); ++s) {
        auto sheet = sheets->GetSheet(s);
        for (int row = 0; sheet && row < 10; ++row) {
            if (sheet->IsRowEmpty(row))
                continue;
            for (int col = 0; col < sheet->GetColCount(); ++col)
                if (isKey(std::string(Trim(sheet->GetCellText(col, row))))) {
                    excel_->SetActiveSheet(s);
                    sheet_ = sheet;
                    keyRow_ = row;
                    InstallColumnEditor();
                    return true;
                }
        }
    }
    return false;
}

void TfrmImportExcelRole::FillFromTemplate() {
    records_.clear();
    for (int c = 0; c < sheet_->GetColCount(); ++c) {
        const std::string header = HeaderOf(c);
        if (header.empty())
            continue;
        const int t = templateColumns_->IndexOfCaption(header);
        if (t < 0)
            continue;
        auto info = templateColumns_->GetItem(t);
        records_.push_back({info->GetPropName(), header, c, info->GetCaption(), info->GetIsMust() ? 1 : 0,
                            CellOf(c, exampleRow_)});
    }
}

bool TfrmImportExcelRole::UseRememberedRule() {
    caption_->setText(QStringLiteral("系统已为您自动匹配，请确认"));
    missing_->clear();
    missing_->hide();
    std::vector<std::string> cells;
    for (int c = 0; c < sheet_->GetColCount(); ++c)
        cells.push_back(CellOf(c, keyRow_));
    const std::string hash = std::to_string(HeaderHash(cells));
    const std::string last = context_.settings.ReadValue(settingName_, "LastImportExcel", "");
    if (last.empty() || last != hash)
        return false;
    const std::string rule = context_.settings.ReadValue("DRXXGZ", hash, "");
    if (rule.empty())
        return false;
    records_.clear();
    for (const auto& entry : SplitQuoted(rule, '|', false)) {
        const auto f = SplitQuoted(entry, ',', false);
        TExcelColumnInfoRec rec;
        rec.FieldName = f[0];
        if (f.size() == 4) {
            rec.ExcelCaption = f[1];
            rec.TemplateCaption = f[2];
            rec.Required = f[3] == "1" ? 1 : 0;
            for (int c = 0; c < sheet_->GetColCount(); ++c)
                if (!rec.ExcelCaption.empty() && HeaderOf(c) == rec.ExcelCaption) {
                    rec.Column = c;
                    rec.Example = CellOf(c, exampleRow_);
                    break;
                }
        }
        records_.push_back(rec);
    }
    return true;
}

bool TfrmImportExcelRole::AutoMatch() {
    caption_->setText(QStringLiteral(
        "系统检测到您导入的文件非系统导入模板，请先设置excel数据列与标准模板数据列之间的导入匹配关系"));
    missing_->clear();
    missing_->hide();
    try {
        std::string mapping;
        for (int i = 0; i < templateColumns_->GetCount(); ++i)
            if (auto info = templateColumns_->GetItem(i); info && info->GetIsImport())
                mapping += info->GetCaption() + "=" + info->GetPropName() + ",";
        Ref<IProgressView> view = context_.progress;
        if (!view)
            if (Ref<IUIService> ui = GetUIService())
                view = ui->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        view->Start("正在处理文件，请稍等", 100, "进度");
        FinishOnExit finish(view.get());
        TExcelDataEncode reader(context_.settings, context_.agentId);
        if (reader.LoadExcel(fileName_, context_.configsPath + "DKDJInfoDict.xml;", mapping) != 0) {
            ShowWarningMessage(
                "所选文件中缺少 [证照号码]列或无数据行，请确认导入文件是否采用了系统内置模板！");
            return false;
        }
        records_.clear();
        for (int i = 0; i < templateColumns_->GetCount(); ++i) {
            auto info = templateColumns_->GetItem(i);
            if (!info || !info->GetIsImport())
                continue;
            TExcelColumnInfoRec rec{info->GetPropName(),       {}, -1, info->GetCaption(),
                                    info->GetIsMust() ? 1 : 0, {}};
            for (const auto& item : reader.GetColumnItems())
                if (item->ZDM == rec.FieldName) {
                    rec.ExcelCaption = item->Caption;
                    rec.Column = item->ColumnIndex;
                    rec.Example =
                        std::string(Trim(reader.GetCellText(item->ColumnIndex, reader.GetDataStartRow())));
                    break;
                }
            records_.push_back(rec);
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmImportExcelRole.AutoMatch]") + e.what());
        return false;
    }
}

bool TfrmImportExcelRole::InitConfigForm(const std::string& fileName, const std::string& settingName,
                                         IColumnInfos* templateColumns, const std::string& templateFile,
                                         std::string& message) {
    TraceScope trace("TfrmImportExcelRole.InitConfigForm");
    fileName_ = fileName;
    settingName_ = settingName;
    templateColumns_ = Ref<IColumnInfos>(templateColumns);
    message.clear();
    if (!templateColumns || !FindKeyRow()) {
        message = "所选文件缺少[姓名]列或无数据行，请确认导入文件是否采用了系统内置模板！";
        return false;
    }
    exampleRow_ = -1;
    for (int row = keyRow_ + 1; row < sheet_->GetRowCount(); ++row)
        if (!sheet_->IsRowEmpty(row)) {
            exampleRow_ = row;
            break;
        }
    if (exampleRow_ < 0) {
        message = "所选文件缺少[证照号码]列或无数据行，请确认导入文件是否采用了系统内置模板！";
        return false;
    }
    std::vector<std::string> cells;
    for (int c = 0; c < sheet_->GetColCount(); ++c)
        cells.push_back(CellOf(c, keyRow_));
    int32_t templateHash = 0;
    if (auto templ = NewExcelService(); templ->LoadFromFile(templateFile)) {
        auto first = templ->GetActiveSheet();
        std::vector<std::string> header;
        for (int c = 0; first && c < first->GetColCount(); ++c)
            header.push_back(first->GetCellText(c, 0));
        templateHash = HeaderHash(header);
    }
    identical_ = templateHash != 0 && templateHash == HeaderHash(cells);
    if (identical_) {
        FillFromTemplate();
        return true;
    }
    if (!UseRememberedRule() && !AutoMatch())
        return false;
    RefreshGrid();
    return true;
}

void TfrmImportExcelRole::RefreshGrid() {
    grid_->setRowCount(static_cast<int>(records_.size()));
    for (int i = 0; i < static_cast<int>(records_.size()); ++i) {
        const auto& rec = records_[static_cast<size_t>(i)];
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        auto* templ =
            new QTableWidgetItem(QString::fromStdString((rec.Required ? "*" : "") + rec.TemplateCaption));
        if (rec.Required)
            templ->setForeground(QColor(0xFC, 0x55, 0x41));
        auto* excel = new QTableWidgetItem(
            rec.ExcelCaption.empty() ? QString::fromUtf8(kEmpty) : QString::fromStdString(rec.ExcelCaption));
        auto* example = new QTableWidgetItem(QString::fromStdString(rec.Example));
        for (auto* item : {number, templ, example})
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(i, 0, number);
        grid_->setItem(i, 1, templ);
        grid_->setItem(i, 2, excel);
        grid_->setItem(i, 3, example);
    }
}

void TfrmImportExcelRole::InstallColumnEditor() {
    // The file column is picked from "<空>" and the sheet's header texts; a text typed that names no
    // column leaves the cell as it was.
    QString choices = QString::fromUtf8(kEmpty);
    const std::vector<std::string> headers = HeaderTexts();
    for (const std::string& h : headers)
        choices += QLatin1Char('\n') + QString::fromStdString(h);
    auto* link = new TExcelRoleVstEditLink(2, 3, 0, 0, choices, grid_);
    link->SetCommit([this, headers](int row, int, const QString& text, INsrItem*) {
        const std::string chosen = text.trimmed().toStdString();
        if (chosen.empty() || chosen == kEmpty) {
            SetExcelColumn(row, "");
            return true;
        }
        if (std::find(headers.begin(), headers.end(), chosen) == headers.end())
            return false;
        SetExcelColumn(row, chosen);
        return true;
    });
    delete grid_->itemDelegateForColumn(2);
    grid_->setItemDelegateForColumn(2, link);
}

void TfrmImportExcelRole::SetExcelColumn(int record, const std::string& headerText) {
    if (record < 0 || record >= static_cast<int>(records_.size()))
        return;
    auto& rec = records_[static_cast<size_t>(record)];
    rec.ExcelCaption.clear();
    rec.Example.clear();
    rec.Column = -1;
    for (int c = 0; sheet_ && c < sheet_->GetColCount(); ++c)
        if (HeaderOf(c) == headerText) {
            rec.ExcelCaption = headerText;
            rec.Column = c;
            rec.Example = CellOf(c, exampleRow_);
            break;
        }
    RefreshGrid();
}

std::string TfrmImportExcelRole::RuleText() const {
    std::string out;
    for (size_t i = 0; i < records_.size(); ++i) {
        const auto& r = records_[i];
        const std::string entry = QuoteField(r.FieldName, ',') + "," + QuoteField(r.ExcelCaption, ',') + "," +
                                  QuoteField(r.TemplateCaption, ',') + "," + (r.Required ? "1" : "0");
        out += (i ? "|" : "") + QuoteField(entry, '|');
    }
    return out;
}

void TfrmImportExcelRole::RememberCaptions() {
    // The captions the user confirmed match their fields first in the next file of another layout.
    Ref<TInterLigentMatchDict> dict(new TInterLigentMatchDict());
    dict->SetMemory(Ref<IMatchMemory>(new TSettingsMatchMemory(context_.settings)).get());
    if (!dict->LoadFromFile(context_.configsPath + "DKDJInfoDict.xml"))
        return;
    dict->SetMemorySection(std::to_string(context_.agentId));
    for (const auto& r : records_) {
        auto item = dict->FindByFieldName(r.FieldName);
        if (!item || r.ExcelCaption.empty() || r.ExcelCaption == item->GetBaseCaption())
            continue;
        dict->Remember(r.ExcelCaption, r.FieldName, r.ExcelCaption);
    }
    dict->SaveMemory();
}

bool TfrmImportExcelRole::Next() {
    QString list;
    for (const auto& r : records_)
        if (r.Required && r.ExcelCaption.empty())
            list += (list.isEmpty() ? QStringLiteral("【%1】") : QStringLiteral("，【%1】"))
                        .arg(QString::fromStdString(r.TemplateCaption));
    if (!list.isEmpty()) {
        caption_->setText(QStringLiteral("如下系统必导项尚未关联Excel数据列，请先进行匹配"));
        missing_->setText(list);
        missing_->show();
        return false;
    }
    std::vector<std::string> cells;
    for (int c = 0; c < sheet_->GetColCount(); ++c)
        cells.push_back(CellOf(c, keyRow_));
    const std::string hash = std::to_string(HeaderHash(cells));
    context_.settings.WriteValue("DRXXGZ", hash, RuleText());
    context_.settings.WriteValue(settingName_, "LastImportExcel", hash);
    RememberCaptions();
    return true;
}

void TfrmImportExcelRole::Reset() {
    if (AutoMatch())
        RefreshGrid();
}

bool GetExcelRoleText(ImportContext context, const std::string& fileName, const std::string& settingName,
                      IColumnInfos* templateColumns, const std::string& templateFile, std::string& message,
                      std::vector<TExcelColumnInfoRec>& records) {
    TraceScope trace("GetExcelRoleText");
    TfrmImportExcelRole dialog(context);
    if (!dialog.InitConfigForm(fileName, settingName, templateColumns, templateFile, message))
        return false;
    if (!dialog.IdenticalToTemplate() && dialog.exec() != QDialog::Accepted)
        return false;
    records = dialog.Records();
    return true;
}

}  // namespace kwo::ui
