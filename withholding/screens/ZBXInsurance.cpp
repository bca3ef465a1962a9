#include "withholding/screens/ZBXInsurance.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/services/UIServiceIntf.h"
#include "ui/views/PropValue.h"
#include "ui/views/SBMMEdit.h"
#include "ui/views/SearchBar.h"
#include "ui/views/VSTUtils.h"
#include "withholding/declare/ZBXZDDKManagerIntf.h"
#include "withholding/declare/platform/ZBXSYJKBXManagerIntf.h"
#include "withholding/declare/platform/ZBXSYYLBXManagerIntf.h"
#include "withholding/screens/ScheduleParts.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/WithholdingScreenTexts.h"

namespace kwo::ykyjscreens {

const PlatformKind& HealthPlatformKind() {
    static const PlatformKind kind{
        "TTfrmZBXSYJKBX",
        "ShowSYJKBX",
        kHealthInsuranceMenuCaption,
        "下载保单信息",
        0,
        "系统已下载到%d位纳税人的商业健康保险信息，您可在列表中查看。",
        "本月已申报，无法扣除商业健康保险费。",
        "商业健康保险扣除导出",
        "_商业健康保险扣除信息",
        "请先选择要导出保单信息。",
        "请先选择要打印的保单信息。",
        "[Tfrm_ZBXInsurance.LoadData]",
        nullptr,
        {{"姓名：", "XM", 50}, {"税优识别码：", "SYSBM", 18}},
        "00",
        {{"工号", "GH", 80},
         {"姓名", "XM", 100},
         {"国籍", "GJ", 100, PlatformCell::Country},
         {"证照类型", "ZZLX", 130, PlatformCell::Document},
         {"证照号码", "ZZHM", 145},
         {kTaxCodeColumn, "SYSBM", 145},
         {"年度保费", "NDBF", 103, PlatformCell::Amount},
         {"年度可抵扣保费", "NDKDKBF", 103, PlatformCell::Amount},
         {"月度保费", "YDBF", 100, PlatformCell::Amount},
         {"月度可抵扣保费", "YDKDKBF", 100, PlatformCell::Amount},
         {kPolicyStartColumn, "BDSXRQ", 100},
         {"抵扣状态", "DKZT", 100, PlatformCell::State},
         {"更新时间", "SJXGSJ", 100}},
    };
    return kind;
}

const PlatformKind& PensionPlatformKind() {
    static const PlatformKind kind{
        "TTfrmZBXSYYLBX",
        "ShowSYYLBX",
        kDeferredPensionMenuCaption,
        "下载凭证信息",
        1,
        "系统已下载到%d位纳税人的税延养老保险信息，您可在列表中查看。",
        "本月已申报，无法扣除税延养老保险费。",
        "税延养老保险扣除导出",
        "_税延养老保险扣除信息",
        "请先选择要导出凭证信息。",
        "请先选择要打印的凭证信息。",
        "[TfrmZBXSYYLBX.LoadData]",
        "“月度平均保费”仅出现于年度凭证下每月抵扣参考，默认为年度保费/（交费止期-交费起期+1），如需调整，"
        "可在自动扣除后进入税延养老保险附表页面自行修改“月度保费”。",
        {{"姓名：", "XM", 50}, {"税延养老账户编号：", "SYYLZHBH", 18}, {"报税校验码：", "BSJYM", 18}},
        nullptr,
        {{"工号", "GH", 100},
         {"姓名", "XM", 100},
         {"国籍", "GJ", 100, PlatformCell::Country},
         {"证照类型", "ZZLX", 130, PlatformCell::Document},
         {"证照号码", "ZZHM", 145},
         {"税延养老账户编号", "SYYLZHBH", 145},
         {kCheckCodeColumn, "BSJYM", 100},
         {"月度保费", "YDBF", 100, PlatformCell::Amount},
         {"年度保费", "NDBF", 100, PlatformCell::Amount},
         {"月度平均保费", "YDPJBF", 100, PlatformCell::Amount},
         {"交费起期", "JFQQ", 100},
         {"交费止期", "JFQZ", 100},
         {kDeductionMonthColumn, "SBKCYF", 100},
         {"抵扣状态", "DKZT", 100, PlatformCell::State},
         {"更新时间", "SJXGSJ", 100}},
    };
    return kind;
}

std::string DeclarationPasswordDigest(const std::string& password) {
    std::string bytes = Utf8ToGbk(password).value_or(password);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const bool done = EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) == 1;
    WipeSecret(bytes);
    if (!done)
        return {};
    static const char* const kHex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    OPENSSL_cleanse(digest, sizeof digest);
    return text;
}

void WipeSecret(std::string& secret) {
    if (!secret.empty())
        OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

namespace {

// A platform book over a kind's manager; `download` is the manager's call that fetches the kind's records.
template <class Manager, class Items, auto download>
class PlatformBookOf : public PlatformBook {
  public:
    explicit PlatformBookOf(Ref<Manager> manager) : manager_(std::move(manager)) {}

    int Download() override {
        Ref<Items> items;
        if ((manager_.get()->*download)(items, UIProgress().get()) != 0 || !items)
            return -1;
        return items->GetCount();
    }

    IErrorInfo* Error() override {
        error_ = manager_->GetErrorInfo();
        return error_.get();
    }
    Ref<IBusinessObject> NewQuery() override { return manager_->NewQueryCondition(); }
    int Load(IBusinessObject* query, std::vector<Ref<IInterface>>& records) override {
        Ref<Items> items;
        using Condition = std::remove_reference_t<decltype(*manager_->NewQueryCondition())>;
        const int result = manager_->LoadObjects(items, Query<Condition>(query).get(), UIProgress().get());
        records.clear();
        for (int i = 0; result == 0 && items && i < items->GetCount(); ++i)
            records.push_back(items->GetItem(i));
        return result;
    }
    int Apply(const std::vector<IInterface*>& records, const std::string& sdxm) override {
        return manager_->ImportToDKDJ(ListOf(records).get(), sdxm, UIProgress().get());
    }
    int Export(const std::vector<IInterface*>& records, const std::string& file) override {
        return manager_->ExportObjects(ListOf(records).get(), file, nullptr);
    }
    int Print(const std::vector<IInterface*>& records) override {
        return manager_->PrintObjects(ListOf(records).get());
    }
    std::string StateCaption(const std::string& dkzt) override {
        return manager_->GetDKZTCaptionByCode(dkzt);
    }

  protected:
    Ref<Items> ListOf(const std::vector<IInterface*>& records) {
        Ref<Items> list = manager_->NewItems();
        for (IInterface* r : records)
            list->Add(r);
        return list;
    }
    Ref<Manager> manager_;
    Ref<IErrorInfo> error_;
};

using HealthPlatform = PlatformBookOf<IKWO_YKYJ_ZBXSYJKBXManager, IKWO_YKYJ_ZBXSYJKBXItems,
                                      &IKWO_YKYJ_ZBXSYJKBXManager::DownLoadSYJKBXXX>;
using PensionPlatform = PlatformBookOf<IKWO_YKYJ_ZBXSYYLBXManager, IKWO_YKYJ_ZBXSYYLBXItems,
                                       &IKWO_YKYJ_ZBXSYYLBXManager::DownLoadSYYLBXXX>;

QPushButton* Button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setMinimumSize(96, 30);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

std::unique_ptr<PlatformBook> MakePlatformBook(const PlatformKind& kind) {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    if (!category)
        return nullptr;
    if (&kind == &HealthPlatformKind()) {
        Ref<IKWO_YKYJ_ZBXSYJKBXManager> manager = category->GetZBXSYJKBXManager();
        return manager ? std::make_unique<HealthPlatform>(manager) : nullptr;
    }
    Ref<IKWO_YKYJ_ZBXSYYLBXManager> manager = category->GetZBXSYYLBXManager();
    return manager ? std::make_unique<PensionPlatform>(manager) : nullptr;
}

TTfrmZBXInsurance::TTfrmZBXInsurance(const PlatformKind& kind, const std::string& sdxm)
    : kind_(kind), sdxm_(sdxm), book_(MakePlatformBook(kind)) {
    if (!book_)
        throw std::runtime_error("no insurance platform manager");
    setObjectName(QString::fromUtf8(kind.className));
    setWindowTitle(QString::fromUtf8(kind.title));
    SetTitle(QString::fromUtf8(kind.title));
    SetClientSize(1160, 600);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(16, 10, 16, 8);

    auto* bar = new QHBoxLayout;
    btnAutoFill = Button(QStringLiteral("自动扣除"), Body());
    btnDownload = Button(QString::fromUtf8(kind.downloadCaption), Body());
    btnExport = Button(QStringLiteral("导出"), Body());
    btnPrint = Button(QStringLiteral("打印"), Body());
    btnQuery = Button(QString::fromUtf8(ui::kUnfoldSearchCaption), Body());
    for (QPushButton* b : {btnAutoFill, btnDownload, btnExport, btnPrint})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnQuery);
    layout->addLayout(bar);

    ui::TSearchBarLook look;
    for (const PlatformQueryField& f : kind.query)
        look.fields.push_back(
            {.caption = QString::fromUtf8(f.caption), .width = 160, .maxLength = f.maxLength});
    look.button = [](const QString& caption, QWidget* parent) { return Button(caption, parent); };
    look.resetButton = false;
    pnlQuery = new ui::TSearchBar(look, Body());
    pnlQuery->UseToggle(btnQuery);
    for (size_t i = 0; i < kind.query.size(); ++i)
        queryEdits_.emplace_back(kind.query[i].prop, pnlQuery->Text(i));
    btnSearch = pnlQuery->SearchButton();
    layout->addWidget(pnlQuery);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(0);
    btnAll = Button(QStringLiteral("全部"), Body());
    btnDone = Button(QStringLiteral("本月已扣除"), Body());
    btnUnDone = Button(QStringLiteral("本月未扣除"), Body());
    int tag = 70;
    for (QPushButton* b : {btnAll, btnDone, btnUnDone}) {
        b->setProperty("tag", tag++);
        filters->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { ApplyFilter(b->property("tag").toInt() - 70); });
    }
    if (kind.hint) {
        auto* hint = new QLabel(QString::fromUtf8(kind.hint), Body());
        hint->setWordWrap(true);
        hint->setStyleSheet(QStringLiteral("color: #666666; padding-left: 12px;"));
        filters->addWidget(hint, 1);
    } else {
        filters->addStretch();
    }
    layout->addLayout(filters);

    grid_ = std::make_unique<ui::TVSTGridViewer>(Body());
    layout->addWidget(grid_->Frame(), 1);
    ui::TVstUtils::InitVst(grid_.get(), true, false);
    grid_->SetFooterHeight(0);
    grid_->Options().Sortable = true;
    grid_->Options().ShowSelectAll = true;
    grid_->ApplyOptions();
    grid_->SetValueObject(Ref<ui::IPropValueObject>(new ui::TBusinessValueObject).get());
    InitColumns();
    grid_->BuildGrid();
    PaintFilterButtons();

    connect(pnlQuery, &ui::TSearchBar::Searched, this, &TTfrmZBXInsurance::btnSearchClick);
    connect(btnAutoFill, &QPushButton::clicked, this, &TTfrmZBXInsurance::btnAutoFillClick);
    connect(btnDownload, &QPushButton::clicked, this, &TTfrmZBXInsurance::btnDownloadClick);
    connect(btnExport, &QPushButton::clicked, this, &TTfrmZBXInsurance::btnExportClick);
    connect(btnPrint, &QPushButton::clicked, this, &TTfrmZBXInsurance::btnPrintClick);
}

TTfrmZBXInsurance::~TTfrmZBXInsurance() = default;

void TTfrmZBXInsurance::InitColumns() {
    grid_->Columns().Clear();
    ui::TVSTColumn* tick = grid_->Columns().Add();
    tick->Fixed = true;
    tick->Width = 35;
    int index = 0;
    for (const PlatformColumn& c : kind_.columns) {
        ui::TVSTColumn* column = grid_->Columns().Add();
        column->Caption = QString::fromUtf8(c.caption);
        column->PropName = QString::fromUtf8(c.prop);
        column->Width = c.width;
        column->Fixed = index++ < 3;
        const bool amount = c.cell == PlatformCell::Amount;
        column->Alignment = amount ? 1 : 0;
        column->SortKind = amount ? 0 : 1;
        column->ShowKind = amount ? 1 : 0;
    }
    Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
    Ref<IZZLXCodeDict> documents = GetZZLXCodeDict();
    grid_->Events().OnGetText = [this, countries, documents](IInterface*, IInterface* row, QString& text,
                                                             int column, int) {
        if (column <= 0 || column > static_cast<int>(kind_.columns.size()))
            return;
        const PlatformColumn& c = kind_.columns[static_cast<size_t>(column - 1)];
        Ref<IBusinessObject> record = Query<IBusinessObject>(row);
        if (!record) {
            text = QStringLiteral("error");
            return;
        }
        const std::string value = record->GetPropTextByName(c.prop);
        switch (c.cell) {
            case PlatformCell::Amount: {
                char formatted[64];
                std::snprintf(formatted, sizeof formatted, "%.2f",
                              Amount::Parse(value).value_or(Amount()).ToDouble());
                text = QString::fromUtf8(formatted);
                break;
            }
            case PlatformCell::Country:
                text = QString::fromStdString(countries ? countries->GetNameByCode(value) : value);
                break;
            case PlatformCell::Document:
                text = QString::fromStdString(documents ? documents->GetNameByCode(value) : value);
                break;
            case PlatformCell::State:
                text = QString::fromStdString(book_->StateCaption(value));
                break;
            case PlatformCell::Text:
                text = QString::fromStdString(value);
                break;
        }
    };
}

void TTfrmZBXInsurance::showEvent(QShowEvent* event) {
    ui::Tfrm_CustomedDlg::showEvent(event);
    // The check runs once the dialog is on the screen, so that its message stands over it.
    QTimer::singleShot(0, this, &TTfrmZBXInsurance::CheckDeclared);
    PaintFilterButtons();
    if (!LoadData())
        ShowInfo(kLoadFailureText);
}

void TTfrmZBXInsurance::CheckDeclared() {
    if (MonthDeclared()) {
        ShowInfo(kind_.declared);
        btnAutoFill->setEnabled(false);
    } else {
        btnAutoFill->setEnabled(true);
    }
}

QLineEdit* TTfrmZBXInsurance::QueryEdit(const std::string& prop) const {
    for (const auto& [name, edit] : queryEdits_)
        if (name == prop)
            return edit;
    return nullptr;
}

bool TTfrmZBXInsurance::LoadData() {
    try {
        if (!query_)
            query_ = book_->NewQuery();
        grid_->DataList().clear();
        for (const auto& [prop, edit] : queryEdits_)
            query_->SetPropTextByName(prop, edit->text().trimmed().toStdString());
        if (kind_.queryState)
            query_->SetPropTextByName("BDZT", kind_.queryState);
        if (book_->Load(query_.get(), records_) != 0) {
            ShowInfo(book_->Error()->GetErrorMsg());
            grid_->LoadData();
            return false;
        }
        ShowRows(0);
        return true;
    } catch (const std::exception& e) {
        TraceError(kind_.loadTrace + std::string(e.what()));
        return false;
    }
}

void TTfrmZBXInsurance::ShowRows(int filter) {
    grid_->BeginUpdate();
    grid_->DataList().clear();
    for (const Ref<IInterface>& r : records_) {
        Ref<IBusinessObject> record = Query<IBusinessObject>(r);
        const std::string dkzt = record ? record->GetPropTextByName("DKZT") : std::string();
        if (filter == 0 || (filter == 1 && dkzt == "1") || (filter == 2 && dkzt == "0"))
            grid_->DataList().push_back(r);
    }
    grid_->LoadData();
    grid_->EndUpdate();
}

void TTfrmZBXInsurance::ApplyFilter(int filter) {
    filter_ = filter;
    PaintFilterButtons();
    ShowRows(filter);
}

void TTfrmZBXInsurance::PaintFilterButtons() {
    int index = 0;
    for (QPushButton* b : {btnAll, btnDone, btnUnDone}) {
        const bool down = index++ == filter_;
        b->setStyleSheet(
            down ? QStringLiteral(
                       "QPushButton { font-size: 14px; background: #437EC4; color: white; border: 1px solid "
                       "#437EC4; }")
                 : QStringLiteral(
                       "QPushButton { font-size: 14px; background: white; color: #666666; border: 1px solid "
                       "#D1D3D8; }"));
    }
}

void TTfrmZBXInsurance::btnSearchClick() {
    if (!LoadData())
        ShowInfo(kLoadFailureText);
    if (filter_ != 0)
        ApplyFilter(0);
}

std::vector<IInterface*> TTfrmZBXInsurance::Ticked() const {
    // The ticks follow the selection; the records go in the grid's order.
    std::vector<IInterface*> selected = grid_->GetSelectedList();
    std::vector<IInterface*> ordered;
    for (const Ref<IInterface>& r : grid_->DataList())
        if (std::find(selected.begin(), selected.end(), r.get()) != selected.end())
            ordered.push_back(r.get());
    return ordered;
}

void TTfrmZBXInsurance::btnAutoFillClick() {
    const std::vector<IInterface*> ticked = Ticked();
    if (ticked.empty()) {
        ShowInfo("请选择需要自动扣除的数据项。");
        return;
    }
    if (book_->Apply(ticked, sdxm_) != 0) {
        ShowInfo(book_->Error()->GetErrorMsg());
        return;
    }
    const std::string report = book_->Error()->GetErrorMsg();
    if (!LoadData())
        ShowInfo(kLoadFailureText);
    ShowRows(filter_);
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowResultText(report, "关闭", "结果");
}

void TTfrmZBXInsurance::btnDownloadClick() {
    btnDownload->setEnabled(false);
    struct Reenable {
        QPushButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{btnDownload};
    std::string digest;
    Ref<ICAManager> ca = GetCAManager();
    if (ca && ca->GetCurrentCrypt() == "0006") {
        std::string password;
        if (ui::InputSBMM(password) != 1) {
            WipeSecret(password);
            return;
        }
        digest = DeclarationPasswordDigest(password);
        WipeSecret(password);
    }
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    Ref<IKWO_YKYJ_ZBXZDDKManager> vouchers =
        category ? category->GetZBXZDDKManager() : Ref<IKWO_YKYJ_ZBXZDDKManager>();
    // The digest stands for the password: it goes to the request alone and is wiped after it.
    const int voucher = vouchers ? vouchers->DownLoadSFPZInfo(digest, kind_.voucherKind, nullptr) : -1;
    WipeSecret(digest);
    if (voucher == -1) {
        ShowInfo(vouchers ? vouchers->GetErrorInfo()->GetErrorMsg() : std::string("系统异常。"));
        return;
    }
    const int received = book_->Download();
    if (received < 0) {
        ShowInfo(book_->Error()->GetErrorMsg());
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, kind_.downloaded, received);
    ShowInfo(text);
    if (!LoadData())
        ShowInfo(kLoadFailureText);
}

void TTfrmZBXInsurance::btnExportClick() {
    const std::vector<IInterface*> ticked = Ticked();
    if (ticked.empty()) {
        ShowInfo(kind_.nothingToExport);
        return;
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string name = (agent ? agent->GetKJYWRMC() : std::string()) + "(" +
                             (agent ? agent->GetKJYWRBM() : std::string()) + ")_" + IncomeMonth() +
                             kind_.exportName;
    const std::string file = AskWorkbookTarget(kind_.exportTitle, name);
    if (file.empty())
        return;
    if (book_->Export(ticked, file) == -1)
        ShowInfo("导出失败。" + book_->Error()->GetErrorMsg());
    else
        ShowInfo("导出成功");
}

void TTfrmZBXInsurance::btnPrintClick() {
    const std::vector<IInterface*> ticked = Ticked();
    if (ticked.empty()) {
        ShowInfo(kind_.nothingToPrint);
        return;
    }
    if (book_->Print(ticked) == -1)
        ShowInfo("打印失败。" + book_->Error()->GetErrorMsg());
}

namespace {

int ShowPlatform(const PlatformKind& kind, const std::string& sdxm) {
    try {
        TTfrmZBXInsurance dialog(kind, sdxm);
        dialog.exec();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + kind.entry + "]" + e.what());
        return -1;
    }
}

}  // namespace

int ShowSYJKBX(const std::string& sdxm) {
    return ShowPlatform(HealthPlatformKind(), sdxm);
}

int ShowSYYLBX(const std::string& sdxm) {
    return ShowPlatform(PensionPlatformKind(), sdxm);
}

}  // namespace kwo::ykyjscreens
