#include "payees/screens/FrmNsrEditView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <exception>
#include <vector>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/CommuniIntf.h"
#include "payees/manager/PayeeTexts.h"
#include "payees/screens/CredentialSection.h"
#include "payees/screens/FrmAddRyPzxx.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/kit/FieldColumns.h"
#include "ui/views/ClosingGuardDlg.h"
#include "ui/views/FormFields.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

// The narrowest an input of the form is made before its column goes under the other.
constexpr int kLeastInputWidth = 220;

template <class F>
void Guarded(const char* name, F&& body) {
    payeescreens::Guarded("TfrmNsrEditView", name, std::forward<F>(body));
}

// Kinds whose nationality is fixed, and the groups the nationality choices follow.
bool IsChineseKind(const std::string& k) {
    return k == "201" || k == "203" || k == "30" || k == "40" || k == "227";
}
bool IsTaiwanKind(const std::string& k) {
    return k == "220" || k == "213" || k == "238";
}
bool IsSecondNameKind(const std::string& k) {
    return k == "208" || k == "233" || k == "239" || k == "240" || k == "241";
}

void SelectName(ui::TKWOComboBox* combo, const QString& name) {
    const int index = combo->findText(name);
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

std::string CodeOf(IBaseCodeDict* dict, ui::TKWOComboBox* combo) {
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty() || text == kChoosePrompt)
        return {};
    return dict->GetCodeByName(text.toStdString());
}

void FillSearch(ui::TIntelligentSearch* search, const QString& lines) {
    search->ClearItems();
    for (const QString& line : lines.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        search->AddItem(line);
}

// Whether the save goes on after a check's answer: 1 is a notice shown before it does, 4 a question the
// clerk answers; any other code goes on silently when |passes|, else is refused with the message shown.
bool SaveGoesOn(int result, const std::string& message, bool passes) {
    if (result == 4)
        return ui::AskQuestion(message);
    if (result == 1 || !passes)
        ui::ShowInfoMessage(message);
    return result == 1 || passes;
}

}  // namespace

TfrmNsrEditView::TfrmNsrEditView(INsrItem* source, int mode, QWidget* parent)
    : Tfrm_CustomedDlg(parent), mode_(mode) {
    setObjectName(QStringLiteral("frmNsrEditView"));
    manager_ = Ref<ITaxNsrManager>(ui::GetTaxNsrManager());
    if (!manager_)
        throw std::runtime_error(kPayeeManagerUnavailableText);
    edited_ = manager_->NewNsrItem();
    if (mode == 1 && source) {
        edited_->AssignFrom(source);
        source_ = Ref<INsrItem>(source);
    }
    foreign_ = manager_->GetQueryCondition()->GetSFWJR() == 1;
    BuildLayout();
}

TfrmNsrEditView::~TfrmNsrEditView() {
    for (int font : rareFonts_)
        QFontDatabase::removeApplicationFont(font);
}

QString TfrmNsrEditView::GetSpzFontPath() {
    try {
        return Q(GetSubAppInfo()->GetPath()) + QStringLiteral("Fonts/");
    } catch (const std::exception&) {
        return {};
    }
}

std::string GetPortalAddress() {
    try {
        Ref<IStageBridge> bridge = GetStageBridge();
        Ref<ICommuniConfig> config =
            bridge ? bridge->GetCommuniConfig("GRSDSFSJSCOMMUNICATION", GetSubAppInfo()->GetCode()) : nullptr;
        Ref<ICommuniServer> server = config ? config->GetServer() : nullptr;
        if (!server || server->GetServerIP().empty())
            return {};
        std::string host = server->GetServerIP();
        for (const char* scheme : {"https://", "http://"})
            if (host.rfind(scheme, 0) == 0)
                host = host.substr(std::string(scheme).size());
        return "https://" + host + (server->GetPort() > 0 ? ":" + std::to_string(server->GetPort()) : "");
    } catch (const std::exception& e) {
        TraceError(std::string("[GetPortalAddress]") + e.what());
        return {};
    }
}

void TfrmNsrEditView::OpenRareCharacters() {
    Guarded("labSPZClick", [this] {
        if (rareFonts_.empty())
            for (const char* file : {"RareGlyph_SIP.TTF", "RareGlyph_K.TTF"}) {
                const int id = QFontDatabase::addApplicationFont(GetSpzFontPath() + QLatin1String(file));
                if (id >= 0)
                    rareFonts_.push_back(id);
            }
        QFont font = edtEdtXM->font();
        font.setFamily(QStringLiteral("生僻字扩充字体"));
        edtEdtXM->setFont(font);
        const std::string ini = GetSubAppInfo()->GetPath() + "SpzConfig.ini";
        std::string url = GetBaseFuncs()->ReadIniValue(ini, "spz", "url", "");
        if (url.empty())
            return;
        if (url.rfind("http", 0) != 0)
            url = GetPortalAddress() + url;
        TraceMessage("生僻字URL:" + url);
        // The page is not embedded: a secure address is handed to the browser, anything else refused.
        const QUrl address(Q(url));
        if (address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
            ui::ShowInfoMessage("生僻字页面地址无效，请联系服务开发商。");
            return;
        }
        QDesktopServices::openUrl(address);
    });
}

namespace {

constexpr const char* kFormStyle =
    "QLineEdit:disabled { background: #f5f5f5; color: #999999; }"
    "QLabel { color: #333333; font-size: 13px; }"
    "QLabel[section=\"1\"] { font-size: 15px; font-weight: bold; color: #2f6fc4; padding: 8px 0 4px 0;"
    " border-bottom: 1px solid #e3e8ef; }"
    "QLabel[must=\"1\"] { color: #e03c31; }"
    "QLabel#lblTipBar { background: #fff7e6; color: #c26a00; padding: 6px 10px; }"
    "QPushButton#btnZC, QPushButton#btnFZC { border: 1px solid #d0d7e2; border-radius: 4px; padding: 4px "
    "18px;"
    " background: #ffffff; }"
    "QPushButton#btnZC:checked, QPushButton#btnFZC:checked { background: #2f80ed; color: #ffffff;"
    " border-color: #2f80ed; }"
    "QPushButton#btnSave { background: #2f80ed; color: #ffffff; border: none; border-radius: 4px;"
    " padding: 7px 36px; }"
    "QPushButton#btnSave:disabled { background: #b8c7dc; }";

// The form's inputs, each made under its name.
ui::TKWOEdit* NewEdit(const char* name, int max = 0) {
    auto* e = new ui::TKWOEdit;
    e->setObjectName(QLatin1String(name));
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

ui::TKWOComboBox* NewCombo(const char* name) {
    auto* c = new ui::TKWOComboBox;
    c->setObjectName(QLatin1String(name));
    return c;
}

ui::TWendrixDateEdit* NewDate(const char* name) {
    auto* d = new ui::TWendrixDateEdit;
    d->setObjectName(QLatin1String(name));
    d->setPlaceholderText(QString::fromUtf8(ui::kDateHint));
    return d;
}

ui::TIntelligentSearch* NewSearch(const char* name, const char* tag) {
    auto* s = new ui::TIntelligentSearch;
    s->setObjectName(QLatin1String(name));
    s->SetExtraTag(QLatin1String(tag));
    s->SetDefaultText(kChoosePrompt);
    return s;
}

ui::TVertListControl* NewPicker(const char* name) {
    auto* p = new ui::TVertListControl;
    p->setObjectName(QLatin1String(name));
    p->SetDefaultText(kChoosePrompt);
    return p;
}

// A row of widgets side by side without margins, the rest of the row left empty.
QHBoxLayout* NewRow(QWidget* holder) {
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

}  // namespace

// Two columns of "caption: input" per section part where the width holds them, one under the other
// where it does not: the form scrolls up and down only. The sections and their parts follow each other
// in the order they are made, and so do their inputs when the clerk tabs through them.
class TfrmNsrEditView::FormSections {
  public:
    FormSections(QWidget* inner, QVBoxLayout* sections, std::map<std::string, QLabel*>& marks,
                 std::map<std::string, QLabel*>& captions)
        : inner_(inner), sections_(sections), marks_(marks), captions_(captions) {}

    QLabel* Section(const QString& caption) {
        auto* l = new QLabel(caption, inner_);
        l->setProperty("section", QStringLiteral("1"));
        sections_->addWidget(l);
        return l;
    }

    QWidget* NewPart() {
        part_ = new QWidget(inner_);
        grid_ = new ui::TFieldColumns(part_, 2, 16, 10);
        grid_->setContentsMargins(0, 4, 0, 4);
        grids_.push_back(grid_);
        sections_->addWidget(part_);
        return part_;
    }

    // The input under its caption in the current part; `prop`, when given, names the property whose
    // required mark and caption the form finds again.
    void Add(const QString& caption, QWidget* input, const std::string& prop = {},
             QLabel** captionOut = nullptr) {
        auto* captionBox = new QWidget(part_);
        auto* mark = new QLabel(QStringLiteral("*"), captionBox);
        mark->setProperty("must", QStringLiteral("1"));
        mark->setFixedWidth(8);
        QSizePolicy keep = mark->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(keep);
        mark->setVisible(false);
        auto* l = new QLabel(caption, captionBox);
        if (!prop.empty()) {
            marks_[prop] = mark;
            captions_[prop] = l;
        }
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captionBoxes_.push_back(captionBox);
        auto* capBox = new QHBoxLayout(captionBox);
        capBox->setContentsMargins(0, 0, 0, 0);
        capBox->setSpacing(0);
        capBox->addStretch();
        capBox->addWidget(mark);
        capBox->addWidget(l);
        input->setFixedHeight(32);
        grid_->addWidget(ui::NewFieldCell(captionBox, input, part_));
        if (captionOut)
            *captionOut = l;
    }

    // Every caption as wide as the widest, so that the inputs of a column line up; a column is at least
    // a caption and an input of a usable width wide.
    void Finish() {
        sections_->addStretch();
        int captionWidth = 138;
        for (QWidget* c : captionBoxes_)
            captionWidth = std::max(captionWidth, c->sizeHint().width());
        for (QWidget* c : captionBoxes_)
            c->setMinimumWidth(captionWidth);
        for (ui::TFieldColumns* g : grids_)
            g->SetLeastWidth(captionWidth + 8 + kLeastInputWidth);
    }

  private:
    QWidget* inner_;
    QVBoxLayout* sections_;
    std::map<std::string, QLabel*>& marks_;
    std::map<std::string, QLabel*>& captions_;
    ui::TFieldColumns* grid_ = nullptr;
    QWidget* part_ = nullptr;
    std::vector<ui::TFieldColumns*> grids_;
    std::vector<QWidget*> captionBoxes_;
};

void TfrmNsrEditView::BuildLayout() {
    SetClientSize(1005, 688);
    setStyleSheet(QLatin1String(kFormStyle));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    BuildTipBar(body);

    scrSections = new QScrollArea(Body());
    scrSections->setObjectName(QStringLiteral("scrSections"));
    scrSections->setWidgetResizable(true);
    scrSections->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("pnlSections"));
    auto* sections = new QVBoxLayout(inner);
    sections->setContentsMargins(24, 4, 24, 12);
    sections->setSpacing(4);
    scrSections->setWidget(inner);
    QPalette face = inner->palette();
    face.setColor(QPalette::Window, Qt::white);
    inner->setPalette(face);
    inner->setAutoFillBackground(true);
    body->addWidget(scrSections, 1);

    FormSections form(inner, sections, marks_, captions_);
    BuildIdentitySection(form);
    BuildPersonalPart(form);
    BuildEmploymentSection(form);
    BuildContactSection(form);
    BuildInvestmentSection(form);
    form.Finish();
    BuildTaxReasonList();
    BuildSaveAndRules();
}

void TfrmNsrEditView::BuildTipBar(QVBoxLayout* body) {
    auto* tip = new QHBoxLayout;
    auto* tipText =
        new QLabel(QStringLiteral("温馨提示：如果姓名当中包含生僻字的，您可以安装生僻字补丁包，安装完成后"
                                  "即可支持生僻字的录入和显示。"),
                   Body());
    tipText->setObjectName(QStringLiteral("lblTipBar"));
    lblDownload = new QLabel(QStringLiteral("<a href=\"#\">马上下载</a>"), Body());
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    connect(lblDownload, &QLabel::linkActivated, this, [this] { OpenDownload(); });
    tip->setContentsMargins(0, 0, 16, 0);
    tip->addWidget(tipText, 1);
    tip->addWidget(lblDownload);
    body->addLayout(tip);
}

void TfrmNsrEditView::BuildIdentitySection(FormSections& form) {
    form.Section(QStringLiteral("基本信息"));
    form.NewPart();
    auto* status = new QWidget;
    auto* statusBox = NewRow(status);
    btnZC = new QPushButton(QStringLiteral("正常"), status);
    btnZC->setObjectName(QStringLiteral("btnZC"));
    btnFZC = new QPushButton(QStringLiteral("非正常"), status);
    btnFZC->setObjectName(QStringLiteral("btnFZC"));
    for (QPushButton* b : {btnZC, btnFZC}) {
        b->setCheckable(true);
        statusBox->addWidget(b);
    }
    statusBox->addStretch();
    form.Add(QStringLiteral("人员状态："), status, "NSRZT");
    cbbEdtZZLX = NewCombo("cbbEdtZZLX");
    form.Add(QStringLiteral("证照类型："), cbbEdtZZLX, "ZZLX");
    edtEdtZZHM = NewEdit("edtEdtZZHM", 30);
    edtEdtZZHM->setPlaceholderText(QStringLiteral("请输入正确的证照号码"));
    form.Add(QStringLiteral("证照号码："), edtEdtZZHM, "ZZHM");
    auto* nameBox = new QWidget;
    auto* nameLayout = NewRow(nameBox);
    edtEdtXM = NewEdit("edtEdtXM", 74);
    labSPZ = new QLabel(QStringLiteral("<a href=\"#\">生僻字</a>"), nameBox);
    labSPZ->setObjectName(QStringLiteral("labSPZ"));
    connect(labSPZ, &QLabel::linkActivated, this, [this] { OpenRareCharacters(); });
    labSPZ->hide();
    nameLayout->addWidget(edtEdtXM, 1);
    nameLayout->addWidget(labSPZ);
    form.Add(QStringLiteral("姓名："), nameBox, "XM");
    cbbEdtGJ = NewSearch("cbbEdtGJ", "GJ");
    form.Add(QStringLiteral("国籍(地区)："), cbbEdtGJ, "GJ");
    // Whoever the payee is, these say who: always required, always marked.
    for (const char* p : {"ZZLX", "ZZHM", "XM", "GJ"})
        MustMark(p)->setVisible(true);

    pnlBasicMiddle = form.NewPart();
    cbbEdtQTZZLX = NewCombo("cbbEdtQTZZLX");
    form.Add(QStringLiteral("其他证照类型："), cbbEdtQTZZLX, "QTZZLX");
    edtEdtQTZZHM = NewEdit("edtEdtQTZZHM");
    form.Add(QStringLiteral("其他证照号码："), edtEdtQTZZHM, "QTZZHM");
    cbbEdtCSD = NewSearch("cbbEdtCSD", "CSD");
    form.Add(QStringLiteral("出生国家(地区)："), cbbEdtCSD, "CSD");
    edtEdtXMZW = NewEdit("edtEdtXMZW");
    form.Add(QStringLiteral("中文名："), edtEdtXMZW, "XMZW", &lblXMZW);
}

void TfrmNsrEditView::BuildPersonalPart(FormSections& form) {
    form.NewPart();
    cbbEdtXB = NewCombo("cbbEdtXB");
    form.Add(QStringLiteral("性别："), cbbEdtXB, "XB");
    cbbEdtXL = NewCombo("cbbEdtXL");
    form.Add(QStringLiteral("学历："), cbbEdtXL, "XL");
    dtpEdtCSNY = NewDate("dtpEdtCSNY");
    form.Add(QStringLiteral("出生日期："), dtpEdtCSNY, "CSNY");
    edtEdtNSRSBH = NewEdit("edtEdtNSRSBH");
    edtEdtNSRSBH->setReadOnly(true);
    edtEdtNSRSBH->setEnabled(false);
    form.Add(QString::fromUtf8(ui::kTaxNumberCaption), edtEdtNSRSBH, "NSRSBH");
    auto* checks = new QWidget;
    auto* checkBox = NewRow(checks);
    chbEdtSFCJ = new ui::TKWOCheckBox(QStringLiteral("残疾"), checks);
    chbEdtSFCJ->setObjectName(QStringLiteral("chbEdtSFCJ"));
    chbEdtSFLS = new ui::TKWOCheckBox(QStringLiteral("烈属"), checks);
    chbEdtSFLS->setObjectName(QStringLiteral("chbEdtSFLS"));
    chbEdtSFGL = new ui::TKWOCheckBox(QStringLiteral("孤老"), checks);
    chbEdtSFGL->setObjectName(QStringLiteral("chbEdtSFGL"));
    for (QWidget* w : std::initializer_list<QWidget*>{chbEdtSFCJ, chbEdtSFLS, chbEdtSFGL})
        checkBox->addWidget(w);
    checkBox->addStretch();
    form.Add(QStringLiteral("是否存在以下情形："), checks);
    edtEdtCJZH = NewEdit("edtEdtCJZH", 22);
    form.Add(QStringLiteral("残疾证号："), edtEdtCJZH, "CJZH");
    edtEdtLSZH = NewEdit("edtEdtLSZH", 32);
    form.Add(QStringLiteral("烈属证号："), edtEdtLSZH, "LSZH");
    edtEdtBZ = NewEdit("edtEdtBZ", 250);
    form.Add(QStringLiteral("备注："), edtEdtBZ, "NSRBZ");
}

void TfrmNsrEditView::BuildEmploymentSection(FormSections& form) {
    lblEmployment = form.Section(QStringLiteral("任职受雇从业信息"));
    form.NewPart();
    cbbEdtSFGY = NewCombo("cbbEdtSFGY");
    form.Add(QStringLiteral("任职受雇从业类型："), cbbEdtSFGY, "SFGY");
    edtEdtSSSY = NewEdit("edtEdtSSSY");
    edtEdtSSSY->setReadOnly(true);
    form.Add(QStringLiteral("涉税事由："), edtEdtSSSY, "SSSY");
    dtpEdtRZSGRQ = NewDate("dtpEdtRZSGRQ");
    form.Add(QStringLiteral("任职受雇从业日期："), dtpEdtRZSGRQ, "RZSGRQ");
    dtpEdtLZRQ = NewDate("dtpEdtLZRQ");
    form.Add(QStringLiteral("离职日期："), dtpEdtLZRQ, "LZRQ");
    pnlEntry = form.NewPart();
    dtpEdtSCRJSJ = NewDate("dtpEdtSCRJSJ");
    form.Add(QStringLiteral("首次入境时间："), dtpEdtSCRJSJ, "SCRJSJ");
    dtpEdtYJLJSJ = NewDate("dtpEdtYJLJSJ");
    form.Add(QStringLiteral("预计离境时间："), dtpEdtYJLJSJ, "YJLJSJ");
    form.NewPart();
    edtEdtGH = NewEdit("edtEdtGH");
    form.Add(QStringLiteral("工号："), edtEdtGH, "GH");
    cbbEdtZW = NewCombo("cbbEdtZW");
    form.Add(QStringLiteral("职务："), cbbEdtZW, "ZW");
}

void TfrmNsrEditView::BuildContactSection(FormSections& form) {
    form.Section(QStringLiteral("联系方式"));
    form.NewPart();
    edtEdtLXDH = NewEdit("edtEdtLXDH", 11);
    form.Add(QStringLiteral("手机号码："), edtEdtLXDH, "LXDH");
    edtEdtDZYX = NewEdit("edtEdtDZYX", 60);
    form.Add(QStringLiteral("电子邮箱："), edtEdtDZYX, "DZYX");
    vlcEdtLXDZ_SHENG = NewPicker("vlcEdtLXDZ_SHENG");
    form.Add(QStringLiteral("经常居住地："), vlcEdtLXDZ_SHENG, "LXDZ_SHENG");
    edtEdtLXDZ = NewEdit("edtEdtLXDZ", 80);
    form.Add(QStringLiteral("详细地址："), edtEdtLXDZ, "LXDZ");
    vlcEdtNEWLXDZ_SHENG = NewPicker("vlcEdtNEWLXDZ_SHENG");
    form.Add(QStringLiteral("联系地址："), vlcEdtNEWLXDZ_SHENG, "NEWLXDZ_SHENG");
    edtEdtNEWLXDZ_XXDZ = NewEdit("edtEdtNEWLXDZ_XXDZ", 80);
    form.Add(QStringLiteral("详细地址："), edtEdtNEWLXDZ_XXDZ, "NEWLXDZ_XXDZ");
    cbbEdtKHYH = NewSearch("cbbEdtKHYH", "KHYH");
    form.Add(QStringLiteral("开户银行："), cbbEdtKHYH, "KHYH");
    edtEdtYHZH = NewEdit("edtEdtYHZH");
    form.Add(QStringLiteral("银行账号："), edtEdtYHZH, "YHZH");
    vlcEdtHJSZD_SHENG = NewPicker("vlcEdtHJSZD_SHENG");
    form.Add(QStringLiteral("户籍所在地："), vlcEdtHJSZD_SHENG, "HJSZD_SHENG", &lblHJSZD);
    cbbEdtHJSZD_XXDZ = NewEdit("cbbEdtHJSZD_XXDZ", 80);
    form.Add(QStringLiteral("详细地址："), cbbEdtHJSZD_XXDZ, "HJSZD_XXDZ");
}

void TfrmNsrEditView::BuildInvestmentSection(FormSections& form) {
    form.Section(QStringLiteral("投资信息"));
    form.NewPart();
    edtEdtGRGBZE = NewEdit("edtEdtGRGBZE");
    edtEdtGRGBZE->SetInputStyle(ui::TInputStyle::IsCurrency);
    edtEdtGRGBZE->SetDecimalLength(2);
    form.Add(QStringLiteral("个人投资额："), edtEdtGRGBZE, "GRGBZE");
    edtEdtGRTZBL = NewEdit("edtEdtGRTZBL");
    edtEdtGRTZBL->SetInputStyle(ui::TInputStyle::ISNumber);
    edtEdtGRTZBL->SetDecimalLength(4);
    form.Add(QStringLiteral("个人投资比例(%)："), edtEdtGRTZBL, "GRTZBL");
}

void TfrmNsrEditView::BuildTaxReasonList() {
    // The tax-reason check list, below its input.
    lstSSSY = new QListWidget(this);
    lstSSSY->setObjectName(QStringLiteral("lstSSSY"));
    lstSSSY->setWindowFlags(Qt::Popup);
    lstSSSY->setFixedSize(300, 200);
    edtEdtSSSY->installEventFilter(this);
    connect(lstSSSY, &QListWidget::itemChanged, this, [this] {
        QStringList names;
        for (int i = 0; i < lstSSSY->count(); ++i)
            if (lstSSSY->item(i)->checkState() == Qt::Checked)
                names << lstSSSY->item(i)->data(Qt::UserRole).toString();
        edtEdtSSSY->setText(names.join(QLatin1Char(',')));
    });
}

void TfrmNsrEditView::BuildSaveAndRules() {
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (DoSave()) {
            armed_ = false;
            accept();
        }
    });
    connect(btnZC, &QPushButton::clicked, this, [this] { SetAbnormal(false); });
    connect(btnFZC, &QPushButton::clicked, this, [this] { SetAbnormal(true); });
    connect(cbbEdtZZLX, &QComboBox::currentIndexChanged, this, [this] {
        if (prepared_)
            cbbEdtZZLXChange();
    });
    connect(cbbEdtSFGY, &QComboBox::currentIndexChanged, this, [this] { cbbEdtSFGYChange(); });
    connect(cbbEdtZW, &QComboBox::currentIndexChanged, this, [this] { cbbEdtSFGYChange(); });
    connect(chbEdtSFCJ, &QCheckBox::clicked, this, [this] { chbEdtSFCJClick(); });
    connect(chbEdtSFLS, &QCheckBox::clicked, this, [this] { chbEdtSFLSClick(); });
}

void TfrmNsrEditView::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    if (prepared_)
        return;
    InitView();
    DoFormControlsInit();
    prepared_ = true;
    QTimer::singleShot(100, this, [this] {
        btn_Close->setEnabled(false);
        HookExitEvents();
        SetDataToView();
        PreloadAddresses();
    });
}

void TfrmNsrEditView::InitView() {
    Guarded("InitView", [this] {
        lblEmployment->setText(foreign_ ? QStringLiteral("任职受雇和出入境信息")
                                        : QStringLiteral("任职受雇从业信息"));
        edtEdtXMZW->setEnabled(foreign_ && (edited_->GetZZLX() == "208" || edited_->GetZZLX() == "233"));
        Ref<ISysConfig> sys = GetSysConfig();
        MustMark("LXDH")->setVisible(sys->CheckLXDH() || sys->OnlyCheckGYLXDH());
        // The rare-character fonts are not shipped: the link shows only when an installation adds them.
        labSPZ->setVisible(QFileInfo::exists(GetSpzFontPath() + QStringLiteral("RareGlyph_SIP.TTF")));
        if (foreign_) {
            lblHJSZD->hide();
            vlcEdtHJSZD_SHENG->hide();
            cbbEdtHJSZD_XXDZ->hide();
        }
    });
}

void TfrmNsrEditView::DoFormControlsInit() {
    Guarded("DoFormControlsInit", [this] {
        SetTitle(foreign_ ? QStringLiteral("境外人员信息") : QStringLiteral("境内人员信息"));
        pnlBasicMiddle->setVisible(foreign_);
        pnlEntry->setVisible(foreign_);
        edtEdtSSSY->setVisible(foreign_);
        captions_.at("SSSY")->setVisible(foreign_);
        cbbEdtXB->SetItemsText(Q(GetNSRXBCodeDict()->GetNameList()));
        cbbEdtXB->setCurrentIndex(0);
        for (auto [combo, dict] :
             {std::pair{cbbEdtSFGY, Ref<IBaseCodeDict>(GetRZSGCYLXCodeDict().get())},
              std::pair{cbbEdtXL, GetXELICodeDict()}, std::pair{cbbEdtZW, GetZIWUCodeDict()}}) {
            combo->SetItemsText(FormatChoiceList(dict->GetNameList()));
            combo->setCurrentIndex(0);
        }
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        cbbEdtZZLX->SetItemsText(
            FormatChoiceList(foreign_ ? kinds->GetForeignKindNames() : kinds->GetDomesticKindNames()));
        cbbEdtZZLX->setCurrentIndex(foreign_ ? 0 : cbbEdtZZLX->findText(Q(kinds->GetNameByCode("201"))));
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        FillSearch(cbbEdtGJ, FormatChoiceList(countries->GetShortNames()));
        FillSearch(cbbEdtCSD, FormatChoiceList(countries->GetShortNames()));
        FillSearch(cbbEdtKHYH, FormatChoiceList(GetBanksCodeDict()->GetNameList()));
        if (!foreign_)
            cbbEdtGJ->SetText(Q(countries->GetChinaName()));
        if (GetSysConfig()->IsCqwjr()) {
            // A foreign payee's document images are handed in from the form's last section.
            if (!credentials_) {
                credentials_ = new TCredentialSection(
                    edited_.get(), [this] { return CheckDataBeforeUpload(); }, scrSections->widget());
                scrSections->widget()->layout()->addWidget(credentials_);
            }
            credentials_->setVisible(foreign_);
            if (!credentials_->Load())
                return;
        }
        lstSSSY->clear();
        const QStringList reasons =
            Q(GetSSSYCodeDict()->GetNameList())
                .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        for (int i = 0; i < reasons.size(); ++i) {
            auto* item = new QListWidgetItem(QStringLiteral("%1.%2").arg(i + 1).arg(reasons[i]), lstSSSY);
            item->setData(Qt::UserRole, reasons[i]);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        for (ui::TVertListControl* p : {vlcEdtLXDZ_SHENG, vlcEdtNEWLXDZ_SHENG, vlcEdtHJSZD_SHENG})
            AttachAddressLists(p);
    });
}

void TfrmNsrEditView::AttachAddressLists(ui::TVertListControl* picker) {
    auto guarded = [](auto&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            TraceError(std::string("[TfrmNsrEditView.DZClickBlank]") + e.what());
        }
    };
    picker->OnBlankClick = [guarded](ui::TVertListControl*, QString& list) {
        guarded([&] { list = Q(GetJZDZCodeDict()->GetProvincesNameList()); });
    };
    picker->OnListClick1 = [guarded](ui::TVertListControl*, const QString& a, QString& list) {
        guarded([&] { list = Q(GetJZDZCodeDict()->GetCityNameList(S(a))); });
    };
    picker->OnListClick2 = [guarded](ui::TVertListControl*, const QString& a, const QString& b,
                                     QString& list) {
        guarded([&] { list = Q(GetJZDZCodeDict()->GetDistrictNameList(S(a), S(b))); });
    };
    picker->OnListClick3 = [guarded](ui::TVertListControl*, const QString& a, const QString& b,
                                     const QString& c, QString& list) {
        guarded([&] { list = Q(GetJZDZCodeDict()->GetStreetNameList(S(a), S(b), S(c))); });
    };
    picker->OnListClick4 = [this, picker](ui::TVertListControl*, const QString&, const QString&,
                                          const QString&, const QString&) { FieldCheck(picker); };
}

void TfrmNsrEditView::PreloadAddresses() {
    // The dictionary loads its provinces in the worker; the pickers take them in this thread.
    QPointer<TfrmNsrEditView> self(this);
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [self, watcher] {
        watcher->deleteLater();
        if (!self)
            return;
        for (ui::TVertListControl* p :
             {self->vlcEdtLXDZ_SHENG, self->vlcEdtNEWLXDZ_SHENG, self->vlcEdtHJSZD_SHENG})
            p->PreloadLists();
        self->btn_Close->setEnabled(true);
    });
    watcher->setFuture(QtConcurrent::run([] {
        try {
            return Q(GetJZDZCodeDict()->GetProvincesNameList());
        } catch (const std::exception&) {
            return QString();
        }
    }));
}

void TfrmNsrEditView::ShowAddress(ui::TVertListControl* picker, const std::string& prefix) {
    Ref<IJZDZCodeDict> dict = GetJZDZCodeDict();
    const std::string p = edited_->GetPropTextByName(prefix + "_SHENG");
    const std::string c = edited_->GetPropTextByName(prefix + "_SHI");
    const std::string d = edited_->GetPropTextByName(prefix + "_QX");
    const std::string j = edited_->GetPropTextByName(prefix + "_JD");
    picker->SetListName(1, Q(dict->GetProvinceName(p)));
    picker->SetListName(2, Q(p.empty() ? std::string() : dict->GetCityName(p, c)));
    picker->SetListName(3, Q(c.empty() ? std::string() : dict->GetDistrictName(p, c, d)));
    picker->SetListName(4, Q(d.empty() ? std::string() : dict->GetStreetName(p, c, d, j)));
}

void TfrmNsrEditView::ReadAddress(ui::TVertListControl* picker, const std::string& prefix) {
    Ref<IJZDZCodeDict> dict = GetJZDZCodeDict();
    const std::string n1 = S(picker->ListName(1)), n2 = S(picker->ListName(2)), n3 = S(picker->ListName(3)),
                      n4 = S(picker->ListName(4));
    edited_->SetPropTextByName(prefix + "_SHENG", n1.empty() ? "" : dict->GetProvinceCode(n1));
    edited_->SetPropTextByName(prefix + "_SHI", n2.empty() ? "" : dict->GetCityCode(n1, n2));
    edited_->SetPropTextByName(prefix + "_QX", n3.empty() ? "" : dict->GetDistrictCode(n1, n2, n3));
    edited_->SetPropTextByName(prefix + "_JD", n4.empty() ? "" : dict->GetStreetCode(n1, n2, n3, n4));
}

std::vector<std::pair<ui::TKWOEdit*, std::string>> TfrmNsrEditView::TextInputs() const {
    return {{edtEdtQTZZHM, "QTZZHM"},
            {edtEdtNSRSBH, "NSRSBH"},
            {edtEdtCJZH, "CJZH"},
            {edtEdtLSZH, "LSZH"},
            {edtEdtBZ, "NSRBZ"},
            {edtEdtLXDZ, "LXDZ"},
            {cbbEdtHJSZD_XXDZ, "HJSZD_XXDZ"},
            {edtEdtNEWLXDZ_XXDZ, "NEWLXDZ_XXDZ"},
            {edtEdtLXDH, "LXDH"},
            {edtEdtDZYX, "DZYX"},
            {edtEdtYHZH, "YHZH"},
            {edtEdtGH, "GH"}};
}

std::vector<std::pair<ui::TKWOCheckBox*, std::string>> TfrmNsrEditView::FlagInputs() const {
    return {{chbEdtSFCJ, "SFCJ"}, {chbEdtSFLS, "SFLS"}, {chbEdtSFGL, "SFGL"}};
}

bool TfrmNsrEditView::IsCheckedInput(QWidget* w) {
    return qobject_cast<ui::TKWOEdit*>(w) || qobject_cast<ui::TKWOComboBox*>(w) ||
           qobject_cast<ui::TIntelligentSearch*>(w) || qobject_cast<ui::TVertListControl*>(w);
}

void TfrmNsrEditView::SetDataToView() {
    Guarded("SetDataToView", [this] {
        INsrItem* r = edited_.get();
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        SetAbnormal(r->GetNSRZT() != 0);
        for (const auto& [edit, prop] : TextInputs())
            edit->setText(Q(r->GetPropTextByName(prop)));
        for (const auto& [box, prop] : FlagInputs())
            box->setChecked(r->GetPropTextByName(prop) == "1");
        const QString kindName = Q(kinds->GetNameByCode(r->GetZZLX()));
        if (mode_ == 1 && !kindName.isEmpty() && cbbEdtZZLX->findText(kindName) < 0)
            cbbEdtZZLX->addItem(kindName);
        {
            const QSignalBlocker block(cbbEdtZZLX);
            SelectName(cbbEdtZZLX, kindName);
        }
        edtEdtZZHM->setText(Q(r->GetZZHM()));
        edtEdtXM->setText(Q(r->GetPropTextByName("XM")));
        if (foreign_) {
            edtEdtXMZW->setText(Q(r->GetXMZW()));
            cbbEdtGJ->SetText(Q(countries->GetShortNameByCode(r->GetGJ())));
        }
        cbbEdtCSD->SetText(Q(countries->GetShortNameByCode(r->GetCSD())));
        SelectName(cbbEdtXB, Q(GetNSRXBCodeDict()->GetNameByCode(r->GetXB())));
        dtpEdtCSNY->SetDate(ToQDate(r->GetCSNY()));
        SelectName(cbbEdtXL, Q(GetXELICodeDict()->GetNameByCode(r->GetXL())));
        SelectName(cbbEdtZW, Q(GetZIWUCodeDict()->GetNameByCode(r->GetZW())));
        ShowAddress(vlcEdtLXDZ_SHENG, "LXDZ");
        ShowAddress(vlcEdtHJSZD_SHENG, "HJSZD");
        ShowAddress(vlcEdtNEWLXDZ_SHENG, "NEWLXDZ");
        cbbEdtKHYH->SetText(Q(GetBanksCodeDict()->GetNameByCode(r->GetKHYH())));
        dtpEdtRZSGRQ->SetDate(ToQDate(r->GetRZSGRQ()));
        dtpEdtLZRQ->SetDate(ToQDate(r->GetLZRQ()));
        {
            const QSignalBlocker block(cbbEdtSFGY);
            SelectName(cbbEdtSFGY, Q(GetRZSGCYLXCodeDict()->GetNameByCode(std::to_string(r->GetSFGY()))));
        }
        edtEdtGRGBZE->SetAmountValue(r->GetGRGBZE());
        edtEdtGRTZBL->SetAmountValue(r->GetGRTZBL());
        if (pnlEntry->isVisibleTo(this)) {
            dtpEdtSCRJSJ->SetDate(ToQDate(r->GetSCRJSJ()));
            dtpEdtYJLJSJ->SetDate(ToQDate(r->GetYJLJSJ()));
        }
        // The tax reasons: codes stored, names shown.
        Ref<ISSSYCodeDict> reasons = GetSSSYCodeDict();
        QStringList names;
        for (const QString& code : Q(r->GetSSSY()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = Q(reasons->GetNameByCode(code.toStdString()));
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        edtEdtSSSY->setText(names.join(QLatin1Char(',')));
        edtEdtCJZH->setEnabled(chbEdtSFCJ->isChecked());
        MustMark("CJZH")->setVisible(chbEdtSFCJ->isChecked());
        edtEdtLSZH->setEnabled(chbEdtSFLS->isChecked());
        cbbEdtZZLXChange();
        cbbEdtSFGYChange();
        ApplyLocks();
        snapshot_ = Signature();
    });
}

void TfrmNsrEditView::GetDataFromView() {
    Guarded("GetDataFromView", [this] {
        INsrItem* r = edited_.get();
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        r->SetNSRZT(abnormal_ ? 1 : 0);
        for (const auto& [edit, prop] : TextInputs())
            r->SetPropTextByName(prop, S(edit->text()));
        for (const auto& [box, prop] : FlagInputs())
            r->SetPropTextByName(prop, box->isChecked() ? "1" : "0");
        r->SetXM(S(edtEdtXM->text()));
        r->SetXMZW(S(edtEdtXMZW->text()));
        if (foreign_) {
            const QString gj = cbbEdtGJ->Text().trimmed();
            r->SetGJ(gj.isEmpty() || gj == kChoosePrompt ? std::string()
                                                         : countries->GetCodeByAnyName(S(gj)));
        } else {
            r->SetGJ(countries->GetChinaCode());
        }
        r->SetZZLX(CodeOf(GetZZLXCodeDict().get(), cbbEdtZZLX));
        r->SetZZHM(S(edtEdtZZHM->text()));
        r->SetQTZZLX(CodeOf(GetZZLXCodeDict().get(), cbbEdtQTZZLX));
        r->SetXB(CodeOf(GetNSRXBCodeDict().get(), cbbEdtXB));
        r->SetCSNY(FromQDate(dtpEdtCSNY->Date()));
        r->SetXL(CodeOf(GetXELICodeDict().get(), cbbEdtXL));
        r->SetZW(CodeOf(GetZIWUCodeDict().get(), cbbEdtZW));
        ReadAddress(vlcEdtLXDZ_SHENG, "LXDZ");
        ReadAddress(vlcEdtHJSZD_SHENG, "HJSZD");
        ReadAddress(vlcEdtNEWLXDZ_SHENG, "NEWLXDZ");
        const QString bank = cbbEdtKHYH->Text().trimmed();
        r->SetKHYH(bank.isEmpty() || bank == kChoosePrompt ? std::string()
                                                           : GetBanksCodeDict()->GetCodeByName(S(bank)));
        r->SetRZSGRQ(FromQDate(dtpEdtRZSGRQ->Date()));
        r->SetLZRQ(FromQDate(dtpEdtLZRQ->Date()));
        const std::string sfgy = CodeOf(GetRZSGCYLXCodeDict().get(), cbbEdtSFGY);
        int employment = 10;
        try {
            employment = std::stoi(sfgy);
        } catch (const std::exception&) {
        }
        r->SetSFGY(employment);
        r->SetGRGBZE(edtEdtGRGBZE->AmountValue().value_or(Amount()));
        r->SetGRTZBL(edtEdtGRTZBL->AmountValue().value_or(Amount()));
        const QString csd = cbbEdtCSD->Text().trimmed();
        r->SetCSD(csd.isEmpty() || csd == kChoosePrompt ? std::string()
                                                        : countries->GetCodeByAnyName(S(csd)));
        if (pnlEntry->isVisibleTo(this)) {
            r->SetSCRJSJ(FromQDate(dtpEdtSCRJSJ->Date()));
            r->SetYJLJSJ(FromQDate(dtpEdtYJLJSJ->Date()));
        }
        Ref<ISSSYCodeDict> reasons = GetSSSYCodeDict();
        QStringList codes;
        for (const QString& name : edtEdtSSSY->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString code = Q(reasons->GetCodeByName(S(name)));
            if (!code.isEmpty())
                codes << code;
        }
        r->SetSSSY(codes.join(QLatin1Char(',')).toStdString());
        r->SetSFJWRY(foreign_ ? 1 : 0);
        r->SetSBZT(0);
        if (source_ && r->GetRZZT() == 3 && r->GetXM() != source_->GetXM())
            r->SetNameConfirmed(false);
        r->ResetText();
    });
}

std::string TfrmNsrEditView::Signature() {
    return GetFormSignature(*this) + (abnormal_ ? "1" : "0");
}

// ---- Field rules --------------------------------------------------------------------------------------

void TfrmNsrEditView::cbbEdtZZLXChange() {
    Guarded("cbbEdtZZLXChange", [this] {
        const std::string kind = CodeOf(GetZZLXCodeDict().get(), cbbEdtZZLX);
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        cbbEdtXB->setEnabled(true);
        dtpEdtCSNY->setEnabled(kind != "201");
        if (IsChineseKind(kind)) {
            cbbEdtGJ->SetText(Q(countries->GetNameByCode("156")));
            cbbEdtGJ->setEnabled(false);
        } else if (IsTaiwanKind(kind)) {
            cbbEdtGJ->SetText(Q(countries->GetNameByCode("158")));
            cbbEdtGJ->setEnabled(false);
        } else {
            cbbEdtGJ->setEnabled(true);
            if (kind != edited_->GetZZLX())
                cbbEdtGJ->SetText(QString());
        }
        FillGJList();
        const bool second = IsSecondNameKind(kind);
        edtEdtXMZW->setEnabled(second);
        lblXMZW->setText(second ? QStringLiteral("中文名：") : QStringLiteral("英文名："));
        if (!second)
            edtEdtXMZW->clear();
        MustMark("CSD")->setVisible(kind != "201" && kind != "227");
        cbbEdtQTZZLX->clear();
        QStringList others;
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        for (const QString& code : Q(kinds->GetOtherKinds(kind)).split(QLatin1Char(','), Qt::SkipEmptyParts))
            others << Q(kinds->GetNameByCode(code.toStdString()));
        cbbEdtQTZZLX->SetItemsText(FormatChoiceList(others.join(QStringLiteral("\r\n"))));
        cbbEdtQTZZLX->setCurrentIndex(0);
        edtEdtQTZZHM->clear();
    });
}

void TfrmNsrEditView::FillGJList() {
    Guarded("FillGJList", [this] {
        const std::string kind = CodeOf(GetZZLXCodeDict().get(), cbbEdtZZLX);
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        QString list;
        if (kind == "210" || kind == "237") {
            list = kChoosePrompt + QStringLiteral("\r\n") + Q(countries->GetNameByCode("344")) +
                   QStringLiteral("\r\n") + Q(countries->GetNameByCode("446"));
        } else if (kind == "233" || kind == "208") {
            QStringList names;
            const QStringList skip = {
                Q(countries->GetShortNameByCode("156")), Q(countries->GetShortNameByCode("158")),
                Q(countries->GetShortNameByCode("344")), Q(countries->GetShortNameByCode("446")),
                Q(countries->GetNameByCode("156")),      Q(countries->GetNameByCode("158")),
                Q(countries->GetNameByCode("344")),      Q(countries->GetNameByCode("446"))};
            for (const QString& n :
                 Q(countries->GetShortNames())
                     .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
                if (!skip.contains(n))
                    names << n;
            list = FormatChoiceList(names.join(QStringLiteral("\r\n")));
        } else {
            list = FormatChoiceList(countries->GetShortNames());
        }
        FillSearch(cbbEdtGJ, list);
    });
}

void TfrmNsrEditView::ApplyLocks() {
    Guarded("ApplyLocks", [this] {
        INsrItem* r = edited_.get();
        const int rzzt = r->GetRZZT();
        edtEdtXM->setEnabled(rzzt != 2);
        cbbEdtZZLX->setEnabled(false);
        edtEdtZZHM->setEnabled(false);
        cbbEdtGJ->setEnabled(false);
        if (rzzt == 0) {
            cbbEdtZZLX->setEnabled(true);
            edtEdtZZHM->setEnabled(true);
            if (foreign_)
                cbbEdtGJ->setEnabled(true);
        }
        const std::string kind = r->GetZZLX();
        Ref<IGJDQCodeDict> countries = GetGJDQCodeDict();
        if (mode_ == 1 && r->CheckGJForZZLX(kind, r->GetGJ()) == -1) {
            if (IsChineseKind(kind)) {
                cbbEdtGJ->SetText(Q(countries->GetNameByCode("156")));
                r->SetGJ("156");
                cbbEdtGJ->setEnabled(false);
            } else if (IsTaiwanKind(kind)) {
                cbbEdtGJ->SetText(Q(countries->GetNameByCode("158")));
                r->SetGJ("158");
                cbbEdtGJ->setEnabled(false);
            } else {
                cbbEdtGJ->setEnabled(true);
                cbbEdtGJ->SetText(kChoosePrompt);
            }
            autoCorrected_ = true;
        }
        if ((IsTaiwanKind(kind) && cbbEdtGJ->Text() == Q(countries->GetNameByCode("158"))) ||
            (IsChineseKind(kind) && cbbEdtGJ->Text() == Q(countries->GetNameByCode("156"))))
            cbbEdtGJ->setEnabled(false);
        FillGJList();
        if (r->GetSBZT() == 1) {
            btnSave->setEnabled(false);
            SetControlEnable(scrSections->widget(), false);
        }
    });
}

void TfrmNsrEditView::SetControlEnable(QWidget* container, bool enabled) {
    for (QWidget* w : container->findChildren<QWidget*>())
        if (IsCheckedInput(w) || qobject_cast<QAbstractButton*>(w))
            w->setEnabled(enabled);
}

void TfrmNsrEditView::cbbEdtSFGYChange() {
    Guarded("cbbEdtSFGYChange", [this] {
        for (const char* p : {"RZSGRQ", "LZRQ", "LXDH", "SCRJSJ", "YJLJSJ"})
            MustMark(p)->setVisible(false);
        const QString type = cbbEdtSFGY->currentText();
        if (type != QStringLiteral("其他")) {
            MustMark("RZSGRQ")->setVisible(true);
            MustMark("LZRQ")->setVisible(abnormal_);
        }
        if (type == QStringLiteral("雇员"))
            for (const char* p : {"LXDH", "SCRJSJ", "YJLJSJ"})
                MustMark(p)->setVisible(true);
    });
}

void TfrmNsrEditView::SetAbnormal(bool abnormal) {
    abnormal_ = abnormal;
    btnZC->setChecked(!abnormal);
    btnFZC->setChecked(abnormal);
    MustMark("LZRQ")->setVisible(abnormal && cbbEdtSFGY->currentText() != QStringLiteral("其他"));
}

void TfrmNsrEditView::chbEdtSFCJClick() {
    const bool on = chbEdtSFCJ->isChecked();
    edtEdtCJZH->setEnabled(on);
    MustMark("CJZH")->setVisible(on);
    if (!on)
        edtEdtCJZH->clear();
}

void TfrmNsrEditView::chbEdtSFLSClick() {
    const bool on = chbEdtSFLS->isChecked();
    edtEdtLSZH->setEnabled(on);
    if (!on)
        edtEdtLSZH->clear();
}

QLabel* TfrmNsrEditView::MustMark(const std::string& prop) const {
    auto it = marks_.find(prop);
    if (it == marks_.end())
        throw std::out_of_range("no mark of " + prop);
    return it->second;
}

// ---- Checks and saving --------------------------------------------------------------------------------

std::string TfrmNsrEditView::PropOf(QWidget* input) {
    if (auto* s = qobject_cast<ui::TIntelligentSearch*>(input))
        return S(s->ExtraTag());
    const std::string name = input->objectName().toStdString();
    if (name == "edtEdtBZ")
        return "BZ";
    return name.size() > 6 ? name.substr(6) : std::string();
}

QString TfrmNsrEditView::HintOf(QWidget* input) {
    if (auto* e = qobject_cast<ui::TKWOEdit*>(input))
        return e->CustomedHintText();
    if (auto* c = qobject_cast<ui::TKWOComboBox*>(input))
        return c->CustomedHintText();
    if (auto* s = qobject_cast<ui::TIntelligentSearch*>(input))
        return s->CustomedHintText();
    if (auto* p = qobject_cast<ui::TVertListControl*>(input))
        return p->CustomedHintText();
    return {};
}

void TfrmNsrEditView::SetHintOf(QWidget* input, const QString& text) {
    if (auto* e = qobject_cast<ui::TKWOEdit*>(input))
        e->SetCustomedHintText(text);
    else if (auto* c = qobject_cast<ui::TKWOComboBox*>(input))
        c->SetCustomedHintText(text);
    else if (auto* s = qobject_cast<ui::TIntelligentSearch*>(input))
        s->SetCustomedHintText(text);
    else if (auto* p = qobject_cast<ui::TVertListControl*>(input))
        p->SetCustomedHintText(text);
}

void TfrmNsrEditView::HookExitEvents() {
    if (hooked_)
        return;
    hooked_ = true;
    for (QWidget* w : scrSections->widget()->findChildren<QWidget*>()) {
        if (qobject_cast<ui::TKWOEdit*>(w) || qobject_cast<ui::TKWOComboBox*>(w))
            w->installEventFilter(this);
        else if (auto* s = qobject_cast<ui::TIntelligentSearch*>(w))
            connect(s, &ui::TIntelligentSearch::OnCompleteSelect, this, [this, s] { FieldCheck(s); });
    }
}

bool TfrmNsrEditView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtEdtSSSY && event->type() == QEvent::MouseButtonPress && edtEdtSSSY->isEnabled()) {
        for (int i = 0; i < lstSSSY->count(); ++i) {
            const QSignalBlocker block(lstSSSY);
            QListWidgetItem* item = lstSSSY->item(i);
            item->setCheckState(
                edtEdtSSSY->text().split(QLatin1Char(',')).contains(item->data(Qt::UserRole).toString())
                    ? Qt::Checked
                    : Qt::Unchecked);
        }
        lstSSSY->move(edtEdtSSSY->mapToGlobal(QPoint(0, edtEdtSSSY->height())));
        lstSSSY->show();
        return true;
    }
    if (event->type() == QEvent::FocusOut && hooked_)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isEnabled())
            FieldCheck(w);
    return Tfrm_CustomedDlg::eventFilter(watched, event);
}

void TfrmNsrEditView::FieldCheck(QWidget* input) {
    Guarded("FieldCheck", [this, input] {
        const std::string prop = PropOf(input);
        if (prop.empty())
            return;
        Ref<IBaseFuncs> base = GetBaseFuncs();
        std::string params = base->SetParamValue("", "VERIFY_PROP", prop);
        GetDataFromView();
        if (qobject_cast<ui::TKWOEdit*>(input) && prop == "ZZHM" && edited_->GetZZLX() == "201") {
            const std::string old = source_ ? source_->GetZZHM() : std::string();
            if (mode_ == 0 || edited_->GetZZHM() != old) {
                params = base->SetParamValue(params, "COL_USERCHANGE", "ZZHM");
                edited_->DeriveFromProp("ZZHM");
                SelectName(cbbEdtXB, Q(GetNSRXBCodeDict()->GetNameByCode(edited_->GetXB())));
                dtpEdtCSNY->SetDate(ToQDate(edited_->GetCSNY()));
            }
        }
        const int result = edited_->Verify(params);
        SetHintOf(input, result == -1 ? Q(edited_->GetErrorInfo()->GetErrorMsg()) : QString());
        if (auto* s = qobject_cast<ui::TIntelligentSearch*>(input); s && s->Text() == kChoosePrompt)
            s->SetText(QString());
    });
}

bool TfrmNsrEditView::DoCheckViewData() {
    int failures = 0;
    Guarded("DoCheckViewData", [this, &failures] {
        QWidget* firstRefused = nullptr;
        for (QWidget* w : scrSections->widget()->findChildren<QWidget*>()) {
            if (!IsCheckedInput(w) || !w->isEnabled() || PropOf(w).empty())
                continue;
            FieldCheck(w);
            if (!HintOf(w).isEmpty() && ++failures == 1)
                firstRefused = w;
        }
        // The first refused field in view and focused, however far down the form it lies.
        ui::BringIntoView(firstRefused);
        if (edited_->Verify("") == -1)
            ui::ShowInfoMessage(edited_->GetErrorInfo()->GetErrorMsg());
    });
    return failures == 0;
}

bool TfrmNsrEditView::CheckData() {
    bool ok = false;
    Guarded("CheckData", [this, &ok] {
        Ref<IBaseFuncs> base = GetBaseFuncs();
        std::string params = mode_ == 0 ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;";
        INsrItem* r = edited_.get();
        if (mode_ == 0) {
            if (manager_->GetAllNsrItems()->FindByDocument(r->GetZZLX(), r->GetZZHM()) >= 0) {
                ui::ShowInfoMessage(
                    "保存失败，人员 [证照类型:" + GetZZLXCodeDict()->GetNameByCode(r->GetZZLX()) +
                    "] [证照号码:" + r->GetZZHM() + "]已存在。");
                return;
            }
        }
        if (source_) {
            if (r->GetZZLX() != source_->GetZZLX())
                params = base->SetParamValue(params, "COL_USERCHANGE", "ZZLX");
            if (r->GetZZHM() != source_->GetZZHM())
                params = base->SetParamValue(params, "COL_USERCHANGE", "ZZHM");
        }
        const bool editedGH = source_ ? r->GetGH() != source_->GetGH() : !S(Q(r->GetGH())).empty();
        params = base->SetParamValue(params, "EDITGH", base->BoolToText(editedGH));
        lastCheckParams_ = params;
        std::string text;
        const int result = manager_->CheckNsrItem(r, text, params);
        const std::string message = manager_->GetErrorInfo()->GetErrorMsg();
        ok = SaveGoesOn(result, message, result == 0);
    });
    return ok;
}

std::string OtherDocumentQuestion(const std::string& kind, const std::string& number) {
    struct Rule {
        std::vector<std::string> kinds;
        size_t length;
        bool digitsOnly;
        const char* question;
    };
    static const Rule rules[] = {
        {{"210"}, 9, false, "[%s]的号码长度只能为9位，且只能出现数字和字母，是否确认无误？"},
        {{"213"}, 8, true, "[%s]的号码只能为8位数字，是否确认无误？"},
        {{"237", "238"}, 18, false, "[%s]的号码长度只能为18位，且只能出现数字和字母，是否确认无误？"},
        {{"233"}, 15, false, "[%s]的号码长度只能为15位，且只能出现数字和字母，是否确认无误？"},
    };
    for (const Rule& rule : rules) {
        if (std::find(rule.kinds.begin(), rule.kinds.end(), kind) == rule.kinds.end())
            continue;
        const bool fits = Q(number).size() == static_cast<int>(rule.length) &&
                          (rule.digitsOnly ? number.find_first_not_of("0123456789") == std::string::npos
                                           : IsAlphaNumeric(number));
        if (fits)
            return {};
        QString q = QString::fromUtf8(rule.question);
        q.replace(QStringLiteral("%s"), Q(GetZZLXCodeDict()->GetNameByCode(kind)));
        return q.toStdString();
    }
    return {};
}

bool TfrmNsrEditView::DoSave() {
    bool saved = false;
    Guarded("DoSave", [this, &saved] {
        if (!DoCheckViewData())
            return;
        GetDataFromView();
        if (!CheckData())
            return;
        if (cbbEdtSFGY->currentText() == kChoosePrompt) {
            ui::ShowInfoMessage(kPayeeEmploymentKindMissingText);
            cbbEdtSFGY->SetCustomedHintText(QString::fromUtf8(kPayeeEmploymentKindMissingText));
            return;
        }
        INsrItem* r = edited_.get();
        const std::string question = OtherDocumentQuestion(r->GetQTZZLX(), r->GetQTZZHM());
        if (!question.empty() && !ui::AskQuestion(question))
            return;
        std::string oldXM, oldZZLX, oldZZHM;
        if (source_) {
            oldXM = source_->GetXM();
            oldZZLX = source_->GetZZLX();
            oldZZHM = source_->GetZZHM();
        }
        Ref<INsrItems> list = manager_->NewNsrItems();
        list->AddNsrItem(r);
        const int result = manager_->SaveNsrItems(
            list.get(), mode_ == 0 ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;", nullptr, 0);
        ShowSaveResult("", manager_->GetErrorInfo().get(), "关闭");
        if (result == -1)
            return;
        if (mode_ == 0) {
            manager_->GetCurrentNsrItems()->AddNsrItem(r);
        } else {
            if (r->GetXM() != oldXM)
                GetGlobalVars()->WriteDKDJLog("纳税人：【" + oldXM + "】（" +
                                              GetZZLXCodeDict()->GetNameByCode(oldZZLX) + "-" + oldZZHM +
                                              "）的姓名改为【" + r->GetXM() + "】");
            source_->AssignFrom(r);
        }
        saved = true;
    });
    return saved;
}

bool TfrmNsrEditView::CheckDataBeforeUpload() {
    bool ok = false;
    Guarded("CheckDataBeforeUpload", [this, &ok] {
        if (edtEdtZZHM->text().trimmed().isEmpty() ||
            edtEdtZZHM->text().trimmed() == QStringLiteral("请输入正确的证照号码")) {
            ui::ShowInfoMessage("纳税人[证照号码]未填写。");
            edtEdtZZHM->setFocus();
            return;
        }
        if (abnormal_) {
            ui::ShowInfoMessage("纳税人[人员状态]不能为非正常。");
            return;
        }
        if (CheckExistHZ(edtEdtXM->text().trimmed())) {
            ui::ShowInfoMessage("纳税人[姓名]不能包含中文，请修改。");
            edtEdtXM->setFocus();
            return;
        }
        GetDataFromView();
        const int result = edited_->Verify(mode_ == 0 ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;");
        const std::string message = edited_->GetErrorInfo()->GetErrorMsg();
        ok = SaveGoesOn(result, message, result != -1);
    });
    return ok;
}

// ---- Closing ------------------------------------------------------------------------------------------

bool TfrmNsrEditView::CloseQuestion() {
    if (!armed_)
        return true;
    // A nationality corrected on opening counts as a change. The snapshot takes the form as it is when
    // the question is asked, so that a later close asks again only about later edits.
    const std::string signature = Signature();
    if (!autoCorrected_ && signature == snapshot_)
        return true;
    snapshot_ = signature;
    autoCorrected_ = false;
    Ref<IUIService> ui = GetUIService();
    const int answer =
        ui->AskWithButtons("提示消息", ui::kUnsavedChangesQuestion, ui::kSaveDiscardCancelButtons);
    if (answer == 1) {
        if (DoSave()) {
            armed_ = false;
            setResult(QDialog::Accepted);
            return true;
        }
        return false;
    }
    return answer == 2;
}

void TfrmNsrEditView::done(int result) {
    if (result != QDialog::Accepted && !CloseQuestion())
        return;
    if (!armed_)
        result = QDialog::Accepted;
    Tfrm_CustomedDlg::done(result);
}

void TfrmNsrEditView::OpenDownload() {
    try {
        const std::string ini = GetSubAppInfo()->GetPath() + "SpzConfig.ini";
        const std::string address = GetBaseFuncs()->ReadIniValue(ini, "spz", "down", "");
        const QUrl url(Q(address));
        if (address.empty()) {
            ui::ShowInfoMessage("生僻字补丁包下载地址为空下载失败，请联系服务开发商。");
            return;
        }
        // Only a secure web address is handed to the browser; nothing is downloaded or run here.
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
            ui::ShowInfoMessage("生僻字补丁包下载失败，请联系服务开发商。");
            return;
        }
        QDesktopServices::openUrl(url);
    } catch (const std::exception& e) {
        ui::ShowFailure("TfrmNsrEditView.OpenDownload",
                        std::string("生僻字补丁包下载失败，请联系服务开发商。") + e.what());
    }
}

int ShowNsrEditView(INsrItem* record, int mode) {
    TfrmNsrEditView dialog(record, mode);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace kwo::payeescreens
