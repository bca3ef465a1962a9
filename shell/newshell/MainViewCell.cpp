#include "shell/newshell/MainViewCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "shell/common/ShellServices.h"

namespace kwo::shell {

namespace {

struct CellSpec {
    CellKind kind;
    const char* title;
    const char* icon;
    std::vector<const char*> lines;
    const char* key;  // "300-…" under the sub-application code; "@Clerk"/"@PayTax": the menu's role
};

const std::vector<CellSpec>& Specs() {
    static const std::vector<CellSpec> specs = {
        {CellKind::Title, "常用功能", "", {}, ""},
        {CellKind::Plain, "", "", {}, ""},
        {CellKind::SingleSub, "", "", {""}, ""},
        {CellKind::NaturalPerson,
         "人员信息采集",
         "Clerk",
         {"自然人基础信息登记、报送和公安系统身份验证", "%1人身份验证未通过", "%1人未报送"},
         "@Clerk"},
        {CellKind::DeductionCollection,
         "专项附加扣除信息采集",
         "IncomeFill",
         {"子女教育支出，住房租金支出等信息采集"},
         "300-08-03-00-00"},
        {CellKind::IntegratedDeclare,
         "综合所得申报",
         "Declare",
         {"工资薪金、劳务报酬、稿酬、特许权使用费等月度申报"},
         "300-06-01-00-00"},
        {CellKind::ClassifiedDeclare,
         "分类所得申报",
         "Suffix",
         {"利息股息红利、财产租赁、财产转让等月度申报"},
         "300-05-01-00-00"},
        {CellKind::NonResidentDeclare,
         "非居民所得申报",
         "Suffix",
         {"工资薪金、劳务报酬、稿酬、特许权使用费等月度申报"},
         "300-09-01-00-00"},
        {CellKind::PayTax, "税款缴纳", "PayTax", {"个人所得税税款在线缴纳"}, "@PayTax"},
    };
    return specs;
}

const CellSpec& SpecOf(CellKind kind) {
    for (const CellSpec& spec : Specs())
        if (spec.kind == kind)
            return spec;
    return Specs().front();
}

Ref<IMenuManager> Menus() {
    static IMenuManager* cell = nullptr;
    return CachedShellService(cell, "创建代理版管理接口失败！");
}

}  // namespace

TFlowGridCell::TFlowGridCell(CellKind kind, QWidget* parent) : QFrame(parent), kind_(kind) {
    const CellSpec& spec = SpecOf(kind);
    setObjectName(QString::fromUtf8(spec.icon).isEmpty() ? QStringLiteral("cell")
                                                         : QString::fromUtf8(spec.icon));
    icon_ = QString::fromUtf8(spec.icon);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(96, 18, 12, 12);
    v->setSpacing(6);
    if (*spec.title) {
        title_ = new QLabel(QString::fromUtf8(spec.title), this);
        QFont f = title_->font();
        f.setPixelSize(kind == CellKind::Title ? 20 : 18);
        f.setBold(true);
        title_->setFont(f);
        title_->setStyleSheet(QStringLiteral("color: #333333;"));
        v->addWidget(title_);
    }
    for (const char* line : spec.lines) {
        auto* label = new QLabel(QString::fromUtf8(line), this);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #999999;"));  // 10066329
        v->addWidget(label);
        lines_.push_back(label);
    }
    v->addStretch();
    if (kind == CellKind::Title)
        v->setContentsMargins(24, 18, 12, 12);
    if (kind == CellKind::NaturalPerson)
        SetCounts(0, 0);
    if (*spec.key)
        setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QString TFlowGridCell::Title() const {
    return title_ ? title_->text() : QString();
}

std::string TFlowGridCell::FunctionKey() const {
    const std::string key = SpecOf(kind_).key;
    if (key.empty())
        return {};
    if (key == "@Clerk" || key == "@PayTax") {
        Ref<IMenuManager> menus = Menus();
        return !menus            ? std::string()
               : key == "@Clerk" ? menus->GetClerkFuncCode()
                                 : menus->GetPayTaxFuncCode();
    }
    Ref<ISubAppInfo> app;
    try {
        app = GetSubAppInfo();
    } catch (...) {
    }
    return (app ? app->GetCode() : std::string("KWOKHD")) + key;
}

void TFlowGridCell::SetCounts(int unverified, int unreported) {
    if (kind_ != CellKind::NaturalPerson || lines_.size() < 3)
        return;
    const CellSpec& spec = SpecOf(kind_);
    lines_[1]->setText(QString::fromUtf8(spec.lines[1]).arg(unverified));
    lines_[2]->setText(QString::fromUtf8(spec.lines[2]).arg(unreported));
    const bool pending = unverified != 0 || unreported != 0;
    lines_[0]->setVisible(!pending);
    lines_[1]->setVisible(pending);
    lines_[2]->setVisible(pending);
    for (QLabel* line : {lines_[1], lines_[2]})
        line->setStyleSheet(QStringLiteral("color: #E64340;"));
    update();
}

void TFlowGridCell::Open() {
    const std::string key = FunctionKey();
    if (key.empty())
        return;
    if (kind_ == CellKind::NaturalPerson)
        TraceMessage("TNaturalPersonCell.OnClerkCellClick");
    std::string params;
    if (!SelectMenu(key, params))
        TraceError("执行代扣代缴功能点失败：" + key);
}

void TFlowGridCell::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Open();
}

void TFlowGridCell::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (icon_.isEmpty())
        return;
    // The cell's icon: a round badge with the first letter of its name, in the cell's colour.
    static const std::pair<const char*, QColor> colours[] = {
        {"Clerk", QColor(0x3D, 0x8B, 0xF0)},   {"IncomeFill", QColor(0x2E, 0xB8, 0x8A)},
        {"Declare", QColor(0xF5, 0x9A, 0x23)}, {"Suffix", QColor(0x8E, 0x6B, 0xE8)},
        {"PayTax", QColor(0xE6, 0x43, 0x40)},
    };
    QColor colour(0x99, 0x99, 0x99);
    for (const auto& [name, c] : colours)
        if (icon_ == QLatin1String(name))
            colour = c;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect badge(24, 22, 56, 56);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(badge, Qt::AlignCenter, title_ ? title_->text().left(1) : icon_.left(1));
}

}  // namespace kwo::shell
