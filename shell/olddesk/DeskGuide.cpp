#include "shell/olddesk/DeskGuide.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <pugixml.hpp>

#include "framework/module/Trace.h"
#include "shell/olddesk/DeskStartup.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::olddesk {

namespace fs = std::filesystem;

bool LoadGuide(const fs::path& file, TGuide& guide, std::string& error) {
    guide = {};
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        error = "向导文件[" + file.string() + "]无法读取：" + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.child("Guide");
    guide.caption = QString::fromUtf8(root.attribute("Caption").as_string("功能向导"));
    for (pugi::xml_node step : root.children("Step")) {
        TGuideStep s{QString::fromUtf8(step.attribute("Title").as_string()),
                     QString::fromUtf8(step.child_value()).trimmed()};
        if (!s.title.isEmpty() || !s.text.isEmpty())
            guide.steps.push_back(std::move(s));
    }
    if (guide.steps.empty()) {
        error = "向导文件[" + file.string() + "]中没有向导步骤。";
        return false;
    }
    return true;
}

TDeskGuideWindow::TDeskGuideWindow(TGuide guide, QWidget* parent)
    : QDialog(parent), guide_(std::move(guide)) {
    setObjectName("TDeskGuideWindow");
    setWindowTitle(guide_.caption);
    setStyleSheet("QDialog{background:white;}");
    lblTitle = new QLabel(this);
    lblTitle->setStyleSheet("font-size:18px;font-weight:bold;color:rgb(65,139,202);");
    lblText = new QLabel(this);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setStyleSheet("font-size:14px;color:rgb(51,51,51);");
    lblPage = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblPage->setObjectName("lblPage");
    lblPage->setStyleSheet("color:rgb(153,153,153);");
    btnPrev = new QPushButton(QStringLiteral("上一步"), this);
    btnNext = new QPushButton(QStringLiteral("下一步"), this);
    btnDone = new QPushButton(QStringLiteral("完成"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblPage);
    buttons->addStretch();
    for (QPushButton* b : {btnPrev, btnNext, btnDone})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 20);
    layout->addWidget(lblTitle);
    layout->addSpacing(12);
    layout->addWidget(lblText, 1);
    layout->addLayout(buttons);
    connect(btnPrev, &QPushButton::clicked, this, [this] { ShowStep(current_ - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { ShowStep(current_ + 1); });
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
    ShowStep(0);
}

void TDeskGuideWindow::ShowStep(int index) {
    const int count = static_cast<int>(guide_.steps.size());
    if (count == 0)
        return;
    current_ = std::clamp(index, 0, count - 1);
    lblTitle->setText(guide_.steps[current_].title);
    lblText->setText(guide_.steps[current_].text);
    lblPage->setText(QStringLiteral("%1/%2").arg(current_ + 1).arg(count));
    btnPrev->setEnabled(current_ > 0);
    btnNext->setEnabled(current_ + 1 < count);
    btnDone->setDefault(current_ + 1 == count);
    btnNext->setDefault(current_ + 1 < count);
}

TDeskNavigation::TDeskNavigation(std::string kind, Ref<IUserConfig> userConfig,
                                 std::function<void()> onClosed)
    : kind_(std::move(kind)), userConfig_(std::move(userConfig)), onClosed_(std::move(onClosed)) {}

bool TDeskNavigation::HasShown() {
    return userConfig_ && userConfig_->ReadValue("FunNavigation", kind_, "0") == "1";
}

bool TDeskNavigation::LoadFile(const std::string& folder, const std::string& relativePath) {
    error_.clear();
    loaded_ = LoadGuide(fs::path(folder) / relativePath, guide_, error_);
    return loaded_;
}

void TDeskNavigation::Show() {
    if (!loaded_)
        return;
    QWidget* main = ui::ViewFromHandle(mainForm_);
    if (!main)
        main = QApplication::activeWindow();
    TDeskGuideWindow window(guide_, main);
    if (main)
        window.setGeometry(main->geometry());
    window.exec();
    if (userConfig_)
        userConfig_->WriteValue("FunNavigation", kind_, "1");
    if (onClosed_)
        onClosed_();
}

void ShowDKDJGuid(IFunNavigation* navigation, const fs::path& subAppFolder, const std::string& guideFileName,
                  intptr_t mainForm) {
    if (!navigation || navigation->HasShown())
        return;
    const fs::path file = DKDJGuideFile(subAppFolder, guideFileName);
    if (file.empty())
        return;
    navigation->SetMainForm(mainForm);
    navigation->LoadFile(subAppFolder.string(), (fs::path("Guide") / file.filename()).string());
    TraceMessage("DKDJGuidXmlFile:" + file.string());
    navigation->Show();
    TraceMessage("DKDJGuidError:" + navigation->GetErrorText());
}

bool ShowUpdateSteps(const fs::path& subAppFolder, IUserConfig& userConfig, intptr_t mainForm,
                     std::function<void()> onClosed) {
    const fs::path file = subAppFolder / "help" / "updateStep.xml";
    std::error_code ec;
    if (!fs::exists(file, ec))
        return false;
    Ref<TDeskNavigation> guide(
        new TDeskNavigation("update", Ref<IUserConfig>(&userConfig), std::move(onClosed)));
    guide->SetMainForm(mainForm);
    if (!guide->LoadFile(subAppFolder.string(), "help/updateStep.xml")) {
        TraceError("[Tfrm_MainViewer.ShowUpdateSteps]" + guide->GetErrorText());
        return false;
    }
    userConfig.WriteValue("StartUpgrade", "DKDJUpdateShowed", "1");
    guide->Show();
    return true;
}

}  // namespace kwo::olddesk
