#include "withholding/screens/ZXFJKCHint.h"

#include <QApplication>
#include <QVBoxLayout>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "ui/views/ScreenTexts.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

Tfrm_ZxfjkcHint::Tfrm_ZxfjkcHint(QWidget* parent) : ui::Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("Tfrm_ZxfjkcHint"));
    setWindowTitle(QStringLiteral("提示"));
    SetTitle(QStringLiteral("提示"));
    // Nothing to maximise or restore on a hint.
    for (QWidget* w : {static_cast<QWidget*>(btn_Max), static_cast<QWidget*>(btn_Restore)})
        w->hide();
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(24, 16, 24, 8);
    lbl_SRE =
        new QLabel(QStringLiteral("为避免员工通过其他渠道采集的专项附加扣除信息发生未扣、漏扣的情况，建议通\n"
                                  "过【专项附加扣除信息采集】菜单进行【下载更新】后，再进行【税款计算】。如\n"
                                  "确实无需下载更新的，请忽略本提示。"),
                   Body());
    lbl_SRE->setObjectName(QStringLiteral("lbl_SRE"));
    layout->addWidget(lbl_SRE);
    layout->addStretch();
    chk1 = new ui::TKWOCheckBox(QString::fromUtf8(ui::kNoRemindThisMonthCaption), Body());
    chk1->setObjectName(QStringLiteral("chk1"));
    layout->addWidget(chk1);
    btnSave = AddBarButtons(*this, {"确定"})[0];
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    SetClientSize(568, 222);
}

void ShowZxfjkcHintInZCGZXJ() {
    try {
        IGlobalVars* hub = GetGlobalVars();
        Ref<IUserConfig> config = hub ? hub->GetUserConfig() : Ref<IUserConfig>();
        Ref<ISystemBusinessInfo> business = hub ? hub->GetSystemBusinessInfo() : Ref<ISystemBusinessInfo>();
        if (!config || !business)
            return;
        const std::string month = business->GetSDYF();
        if (config->ReadValue(kZxfjkcHintSection, month, "0") == "1")
            return;
        std::unique_ptr<Tfrm_ZxfjkcHint> dialog;
        try {
            dialog = std::make_unique<Tfrm_ZxfjkcHint>(QApplication::activeWindow());
        } catch (const std::exception& e) {
            TraceError(std::string("[ShowFrmZxfjkcHintInZCGZXJ]") + e.what());
            return;
        }
        // Closed by its title button it asks again next time; only "确定" with the box ticked keeps it away.
        if (dialog->exec() == QDialog::Accepted && dialog->chk1->isChecked())
            config->WriteValue(kZxfjkcHintSection, month, "1");
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowZxfjkcHintInZCGZXJ]") + e.what());
    }
}

}  // namespace kwo::ykyjscreens
