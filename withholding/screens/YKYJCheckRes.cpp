#include "withholding/screens/YKYJCheckRes.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <fstream>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/WholeFile.h"
#include "ui/views/GbkEncoder.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

void SetBold(QWidget* w) {
    QFont font = w->font();
    font.setBold(true);
    w->setFont(font);
}

}  // namespace

std::filesystem::path CheckListFileName(const std::filesystem::path& chosen) {
    // Only the last suffix goes: the folders and the rest of the name stay as the clerk wrote them.
    std::filesystem::path name = chosen;
    return name.replace_extension(".txt");
}

Tfrm_YKYJCheckRes::Tfrm_YKYJCheckRes(const QStringList& lines, QWidget* parent)
    : ui::Tfrm_CustomedDlg(parent) {
    setObjectName(QStringLiteral("Tfrm_YKYJCheckRes"));
    setWindowTitle(QStringLiteral("提示："));
    SetTitle(QStringLiteral("提示："));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(20, 12, 20, 8);
    Label1 = new QLabel(QStringLiteral("以下人员的专项附加扣除信息存在重复采集，请选择您需要的处理方式："),
                        Body());
    layout->addWidget(Label1);
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(0);
    rbJX = new QRadioButton(QStringLiteral("继续预填，"), Body());
    rbQX = new QRadioButton(QStringLiteral("取消预填，"), Body());
    SetBold(rbJX);
    SetBold(rbQX);
    lb1 = new QLabel(QStringLiteral("某个月份存在重复信息的，以纳税人采集的为准，房租和房贷同时采集的，"),
                     Body());
    lb3 = new QLabel(QStringLiteral("则两项都不预填。"), Body());
    lb2 = new QLabel(QStringLiteral("先确认并处理完重复采集的信息后再预填。"), Body());
    choices->addWidget(rbJX, 0, 0);
    choices->addWidget(lb1, 0, 1);
    choices->addWidget(lb3, 1, 1);
    choices->addWidget(rbQX, 2, 0);
    choices->addWidget(lb2, 2, 1);
    choices->setColumnStretch(2, 1);
    layout->addLayout(choices);
    memoRes = new QPlainTextEdit(Body());
    memoRes->setObjectName(QStringLiteral("memoRes"));
    memoRes->setReadOnly(true);
    memoRes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoRes->setPlainText(lines.join(QLatin1Char('\n')));
    layout->addWidget(memoRes, 1);
    for (QLabel* l : {lb1, lb2, lb3}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    const auto buttons = AddBarButtons(*this, {"保存", "确定"});
    btnSave = buttons[0];
    btnCanle = buttons[1];
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_YKYJCheckRes::btnSaveClick);
    connect(btnCanle, &QPushButton::clicked, this, &Tfrm_YKYJCheckRes::btnCanleClick);
    SetClientSize(640, 420);
}

bool Tfrm_YKYJCheckRes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lb1 || watched == lb3)
            rbJX->setChecked(true);
        else if (watched == lb2)
            rbQX->setChecked(true);
    }
    return ui::Tfrm_CustomedDlg::eventFilter(watched, event);
}

void Tfrm_YKYJCheckRes::btnCanleClick() {
    if (!rbJX->isChecked() && !rbQX->isChecked()) {
        ShowInfo("请先选择处理方式后，再点击【确定】按钮。");
        return;
    }
    accept();
}

void Tfrm_YKYJCheckRes::reject() {
    rbQX->setChecked(true);
    ui::Tfrm_CustomedDlg::reject();
}

void Tfrm_YKYJCheckRes::btnSaveClick() {
    Ref<IUIService> ui = GetUIService();
    if (!ui)
        return;
    std::string file = std::filesystem::current_path().root_path().string();
    if (!ui->SaveFileDialog(file, "保存", "txt", "*.txt|*.txt") || file.empty())
        return;
    const std::filesystem::path target = CheckListFileName(file);
    try {
        ui::TGbkEncoder gbk;
        std::string text;
        const QStringList lines = memoRes->toPlainText().split(QLatin1Char('\n'));
        for (const QString& line : lines)
            text += gbk(line.toStdString()) + "\r\n";
        WriteWholeFile(target, text);
        ShowInfo("保存成功");
    } catch (const std::exception&) {
        ShowInfo("保存失败");
    }
}

bool ShowYKYJCheckRes(const QStringList& lines) {
    Tfrm_YKYJCheckRes dialog(lines, QApplication::activeWindow());
    dialog.exec();
    return dialog.GoOn();
}

}  // namespace kwo::ykyjscreens
