#include "nonresident/screens/FJMKindEditors.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"

namespace kwo::fjmscreens {

TfrmEditJCLDHTYCXBC::TfrmEditJCLDHTYCXBC(ui::ITaxListSource* source, QWidget* parent)
    : ui::TfrmTaxEditBase(source, parent) {
    Amount average;
    try {
        average = GetZHCSCodeDict()->GetNPJGZ();
    } catch (const std::exception& e) {
        TraceError(std::string("[TfrmEditJCLDHTYCXBC]") + e.what());
    }
    ceiling_ = average * 3;
    auto* tips =
        new QLabel(QString::fromStdString("温馨提示：本地年平均工资为：" + average.Format(2) + "元"), Body());
    tips->setObjectName(QStringLiteral("lblTips"));
    tips->setStyleSheet(QString::fromUtf8("background: #F4F6F9; color: #666666; padding: 4px 12px;"));
    static_cast<QVBoxLayout*>(Body()->layout())->insertWidget(0, tips);
}

bool TfrmEditJCLDHTYCXBC::CheckBeforeSave(std::string& message) {
    IBusinessObject* row = Working();
    const std::optional<Amount> exempt = row ? Amount::Parse(row->GetPropTextByName("MSSD")) : std::nullopt;
    if (exempt && *exempt > ceiling_) {
        message = "免税收入不能大于年平均工资的3倍！";
        return false;
    }
    return true;
}

ui::TaxEditorFactory EditorFactoryOf(const FJMScreenKind& kind) {
    if (std::string(kind.name) == "JCLDHTYCXBC")
        return [](ui::ITaxListSource* source, QWidget* parent) -> std::unique_ptr<ui::TfrmTaxEditBase> {
            return std::make_unique<TfrmEditJCLDHTYCXBC>(source, parent);
        };
    return [](ui::ITaxListSource* source, QWidget* parent) {
        return std::make_unique<ui::TfrmTaxEditBase>(source, parent);
    };
}

}  // namespace kwo::fjmscreens
