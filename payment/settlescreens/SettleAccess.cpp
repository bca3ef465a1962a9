#include "payment/settlescreens/SettleAccess.h"

#include <algorithm>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/UIServiceIntf.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"
#include "ui/views/VSTColumns.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewRoutines.h"

namespace kwo::ui {

ITaxPayR7Manager* GetTaxPayR7Manager() {
    try {
        IServiceFactory* factory = GetServiceFactory();
        if (!factory)
            throw std::runtime_error(kTaxPayManagerUnavailableText);
        Ref<ITaxPayR7Manager> manager = factory->Find<ITaxPayR7Manager>();
        // The screens keep the plain pointer: the factory's registration is what holds the service, so a
        // service made here is registered before the local reference goes (else it would be freed at once).
        if (!manager && (manager = factory->Create<ITaxPayR7Manager>()))
            factory->RegisterService(ITaxPayR7Manager::IID, manager.get());
        if (!manager)
            throw std::runtime_error(kTaxPayManagerUnavailableText);
        return manager.get();
    } catch (const std::exception& e) {
        TraceError(std::string("[TaxPayR7Manager]") + e.what());
        return nullptr;
    }
}

Ref<IProgressView> ScreenProgress() {
    return GetUIService()->GetProgressView();
}

void ShowResultInfo(const std::string& caption, IErrorInfo* error, const std::string& button) {
    ShowErrorInfo(caption, error, button, GetSubAppInfo()->GetTempPath());
}

void ShowInfo(const std::string& message) {
    GetUIService()->ShowInfo(message);
}

bool AskConfirm(const std::string& question) {
    return GetUIService()->ShowConfirm(question);
}

QString MonthText(const std::string& sdyf) {
    return sdyf.size() == 6 ? Utf8(sdyf.substr(0, 4) + "年" + sdyf.substr(4, 2) + "月") : Utf8(sdyf);
}

QString MoneyText(Amount value) {
    return FormatAmountText(value);
}

QString DayText(DateTime value) {
    return value == DateTime() ? QString() : Utf8(value.DateText());
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString FieldText(IBusinessObject* row, std::string_view prop) {
    const int index = row->IndexOfProp(std::string(prop));
    if (index < 0)
        return QString();
    const PropValue value = row->GetPropValue(index);
    if (const Amount* amount = std::get_if<Amount>(&value))
        return MoneyText(*amount);
    if (const DateTime* day = std::get_if<DateTime>(&value))
        return DayText(*day);
    return Utf8(row->GetPropText(index));
}

QString BatchText(ITaxPayR7PCItem* b, std::string_view prop) {
    if (prop == "SDYF")
        return MonthText(b->GetSDYF());
    if (prop == "BBLB")
        return Utf8(GetBBLBName(b->GetBBLB()));
    if (prop == "JKZT")
        return Utf8(b->GetJKZTText(b->GetJKZT()));
    return FieldText(b, prop);
}

QString DetailText(ITaxPayR7ZSPMItem* d, std::string_view prop) {
    if (prop == "ZSPM")
        return Utf8(d->GetZSPMMC());
    return prop == "SL" ? FieldText(d, prop) + "%" : FieldText(d, prop);
}

void AddColumns(TVSTGridViewer* grid, std::initializer_list<SettleColumn> columns) {
    for (const SettleColumn& d : columns) {
        TVSTColumn* c = grid->Columns().Add();
        c->Caption = QString::fromUtf8(d.caption);
        c->PropName = QString::fromLatin1(d.prop);
        c->Width = d.width;
        c->Alignment = d.align;
        c->SortKind = 3;
        c->FooterColumn().SummaryKind = d.summary;
        if (d.summary == TSummaryKind::Count)
            c->FooterColumn().Format = QStringLiteral("记录数：0");
        if (d.summary == TSummaryKind::Sum) {
            c->FooterColumn().Format = QStringLiteral("#,##0.00;-#,##0.00");
            c->FooterColumn().Alignment = 1;
        }
    }
}

void CountAndSum(TVSTGridViewer* grid, std::function<Ref<IItems>()> list) {
    grid->Events().OnSummary = [list](TVSTFooterColumn& footer, SummaryValue& value, bool& handled) {
        handled = true;
        Ref<IItems> rows = list();
        if (footer.SummaryKind == TSummaryKind::Count) {
            value = static_cast<double>(rows ? rows->GetCount() : 0);
            return;
        }
        if (footer.SummaryKind != TSummaryKind::Sum)
            return;
        Amount sum;
        const std::string prop = footer.Column()->PropName.toStdString();
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (Ref<IBusinessObject> row = Query<IBusinessObject>(rows->GetItem(i)))
                sum += Amount::Parse(row->GetPropTextByName(prop)).value_or(Amount());
        value = sum;
    };
}

void ShowList(TVSTGridViewer* grid, IItems* list) {
    grid->BeginUpdate();
    grid->DataList().clear();
    for (int i = 0; list && i < list->GetCount(); ++i)
        grid->DataList().push_back(list->GetItem(i));
    grid->EndUpdate();
    grid->LoadData();
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

TVSTGridViewer* NewTickGrid(QWidget* panel) {
    auto* grid = new TVSTGridViewer(panel);
    TVstUtils::InitVst(grid, true, true);
    grid->Options().ShowSelectAll = false;
    grid->ApplyOptions();
    return grid;
}

QTimer* NewLoadTimer(QObject* parent, int milliseconds) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}

void ExportList(ITaxPayR7Manager* pay, const char* kind, IItems* list, const std::string& caption) {
    const std::string file = AskExportFile(caption, "缴款信息");
    if (file.empty())
        return;
    Ref<IExportInfo> info = NewExportInfo();
    info->SetFileType(1);
    info->SetFileName(file);
    info->SetExportText(kind);
    info->SetItems(list);
    pay->ExprotObjects(info.get(), ScreenProgress().get());
    ShowResultInfo("导出结果", pay->GetErrorInfo().get(), "关闭");
}

std::string AskExportFile(const std::string& caption, const std::string& proposed) {
    std::string file = proposed;
    if (!GetUIService()->SaveFileDialog(file, caption, "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return "";
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".xlsx")
        file += ".xlsx";
    Ref<IBaseFuncs> base = GetBaseFuncs();
    if (base->IsFileInUse(file)) {
        ShowInfo(FileInUseText(std::filesystem::path(file).filename().string()));
        return "";
    }
    return base->CheckTargetFile(file) ? file : "";
}

}  // namespace kwo::ui
