#include "shell/newshell/MainViewCell.h"

#include <vector>

#include "declaring/DeclaringTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

struct CellSpec {
    CellKind kind;
    const char* title;
    const char* picture;  // the cell's name; its badge colour below
    std::vector<const char*> lines;
    const char* key;  // "300-…" under the sub-application code; "@Clerk"/"@PayTax": the menu's role
};

const std::vector<CellSpec>& Specs() {
    static const std::vector<CellSpec> specs = {
        {CellKind::Title, "常用功能", "", {}, ""},
        {CellKind::Plain, "", "", {}, ""},
        {CellKind::SingleSub, "", "", {""}, ""},
        {CellKind::NaturalPerson,
         kPayeeCollectionTitle,
         "Clerk",
         {kPayeeCollectionHint, "%1人身份验证未通过", "%1人未报送"},
         "@Clerk"},
        {CellKind::DeductionCollection,
         "专项附加扣除信息采集",
         "IncomeFill",
         {kDeductionCollectionHint},
         "300-08-03-00-00"},
        {CellKind::IntegratedDeclare,
         "综合所得申报",
         "Declare",
         {"工资薪金、劳务报酬、稿酬、特许权使用费等月度申报"},
         "300-06-01-00-00"},
        {CellKind::ClassifiedDeclare,
         kClassifiedDeclarationName,
         "Suffix",
         {"利息股息红利、财产租赁、财产转让等月度申报"},
         "300-05-01-00-00"},
        {CellKind::NonResidentDeclare,
         kNonresidentDeclarationName,
         "Suffix",
         {"工资薪金、劳务报酬、稿酬、特许权使用费等月度申报"},
         "300-09-01-00-00"},
        {CellKind::PayTax, "税款缴纳", "PayTax", {kOnlinePaymentHint}, "@PayTax"},
    };
    return specs;
}

const CellSpec& SpecOf(CellKind kind) {
    for (const CellSpec& spec : Specs())
        if (spec.kind == kind)
            return spec;
    return Specs().front();
}

QColor BadgeColour(const std::string& picture) {
    static const std::pair<const char*, QColor> colours[] = {
        {"Clerk", QColor(0x3D, 0x8B, 0xF0)},   {"IncomeFill", QColor(0x2E, 0xB8, 0x8A)},
        {"Declare", QColor(0xF5, 0x9A, 0x23)}, {"Suffix", QColor(0x8E, 0x6B, 0xE8)},
        {"PayTax", QColor(0xE6, 0x43, 0x40)},
    };
    for (const auto& [name, colour] : colours)
        if (picture == name)
            return colour;
    return QColor(0x99, 0x99, 0x99);
}

const QColor kLineGrey(0x99, 0x99, 0x99);
const QColor kPendingRed(0xE6, 0x43, 0x40);

Ref<IMenuManager> Menus() {
    return CachedShellService<IMenuManager>(kMenuManagerUnavailableText);
}

}  // namespace

THomeCell::THomeCell(CellKind kind, QWidget* parent) : TFlowGridCell(parent), kind_(kind) {
    const CellSpec& spec = SpecOf(kind);
    TFlowCell& cell = GetFlowCell();
    cell.Name = spec.picture;
    cell.Title = spec.title;
    setObjectName(*spec.picture ? QString::fromUtf8(spec.picture) : QStringLiteral("cell"));
    setAccessibleName(QString::fromUtf8(spec.title));  // the caption is painted, not a label
    for (const char* line : spec.lines) {
        auto e = std::make_shared<TSubElement>();
        e->Text = line;
        e->FontColor = kLineGrey;
        e->HotTrack = false;
        cell.SubList->Add(e);
    }
    if (*spec.picture) {
        const QColor colour = BadgeColour(spec.picture);
        const QString letter = QString::fromUtf8(spec.title).left(1);
        cell.OnDrawIcon = [colour, letter](QPainter& painter, const std::string&, QRect& strip) {
            DrawBadge(painter, strip, colour, letter);
        };
    }
    if (*spec.key)
        cell.OnClick = [this](QWidget*) { Open(); };
    else
        cell.Border = cell.HandCursor = false;
    if (kind == CellKind::NaturalPerson)
        SetCounts(0, 0);
}

std::string THomeCell::FunctionKey() const {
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

void THomeCell::SetCounts(int unverified, int unreported) {
    TSubList& list = *GetFlowCell().SubList;
    if (kind_ != CellKind::NaturalPerson || list.Count() < 3)
        return;
    const CellSpec& spec = SpecOf(kind_);
    const bool pending = unverified != 0 || unreported != 0;
    list.Get(0)->Visible = !pending;
    for (int i : {1, 2}) {
        auto e = list.Get(i);
        e->Text = QString::fromUtf8(spec.lines[i]).arg(i == 1 ? unverified : unreported).toStdString();
        e->FontColor = kPendingRed;
        e->Visible = pending;
    }
    update();
}

void THomeCell::Open() {
    const std::string key = FunctionKey();
    if (key.empty())
        return;
    if (kind_ == CellKind::NaturalPerson)
        TraceMessage("TNaturalPersonCell.OnClerkCellClick");
    std::string params;
    if (!SelectMenu(key, params))
        TraceError(kFunctionFailurePrefix + key);
}

}  // namespace kwo::shell
