#include "ui/views/FrmYKYJShowExcelContent.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/module/Trace.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/VSTUtils.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

namespace {

constexpr TColor kBlue = 16024898;

// A label that reports clicks (the tabs).
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLabel::mousePressEvent(event);
        if (onClick)
            onClick();
    }
};

TKWOSpeedButton* Button(QWidget* parent, const QString& caption, TModalButtonKind kind, int width = 120) {
    auto* b = new TKWOSpeedButton(parent);
    b->SetCaption(caption);
    b->SetButtonKind(kind);
    b->setFixedSize(width, 32);
    return b;
}

}  // namespace

TfrmYKYJShowExcelContent::TfrmYKYJShowExcelContent(const std::string& fileName, Ref<TBaseVSTMgr> correct,
                                                   Ref<TBaseVSTMgr> faulty, ImportResultHandlers handlers,
                                                   std::vector<TExcelColumnInfoRec> mapping, QWidget* parent)
    : Tfrm_CustomedViewer(parent),
      fileName_(fileName),
      correct_(std::move(correct)),
      faulty_(std::move(faulty)),
      handlers_(std::move(handlers)),
      mapping_(std::move(mapping)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);

    auto* tip = new TQombPanel(this);
    tip->SetColor(RGBColor(0xEA, 0xF4, 0xFF));
    tip->SetBorderOuter(TFrameStyleEx::fsFlat);
    tip->SetFlatColor(RGBColor(0xD2, 0xE7, 0xFB));
    auto* tipLayout = new QVBoxLayout(tip);
    tipLayout->setContentsMargins(12, 8, 12, 8);
    summary_ = new QLabel(tip);
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    tipLayout->addWidget(summary_);
    for (const char* line :
         {"正确数据您可点击【提交数据】按钮直接导入。",
          "错误数据您可直接在本地原文件修改后，点击【重新校验本地文件】，系统会对该文件重新进行校验，"
          "无需再次上传。您也可以点击【导出错误数据】，修改后重新导入系统。"}) {
        auto* l = new QLabel(QString::fromUtf8(line), tip);
        l->setWordWrap(true);
        tipLayout->addWidget(l);
    }
    layout->addWidget(tip);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(12);
    faultyCaption_ = Tab(QStringLiteral("信息有误"), faultyTab_, faultyCount_, faultyBar_);
    correctCaption_ = Tab(QStringLiteral("信息正确"), correctTab_, correctCount_, correctBar_);
    tabs->addWidget(faultyTab_);
    tabs->addWidget(correctTab_);
    tabs->addStretch(1);
    recheck_ = Button(this, QStringLiteral("修改后重新校验"), TModalButtonKind::mbkCancel, 140);
    export_ = Button(this, QStringLiteral("导出错误数据"), TModalButtonKind::mbkCancel);
    submit_ = Button(this, QStringLiteral("提交数据"), TModalButtonKind::mbkNormal);
    auto* cancel = Button(this, QStringLiteral("取消"), TModalButtonKind::mbkCancel, 88);
    for (auto* b : {recheck_, export_, submit_, cancel})
        tabs->addWidget(b);
    layout->addLayout(tabs);

    pages_ = new QStackedWidget(this);
    correctPanel_ = new QWidget(pages_);
    faultyPanel_ = new QWidget(pages_);
    finishPanel_ = new QWidget(pages_);
    resultPanel_ = pages_;
    for (QWidget* p : {correctPanel_, faultyPanel_, finishPanel_})
        pages_->addWidget(p);
    correctGrid_ = new TVSTGridViewer(correctPanel_);
    faultyGrid_ = new TVSTGridViewer(faultyPanel_);
    for (TVSTGridViewer* g : {correctGrid_, faultyGrid_}) {
        TVstUtils::InitVst(g, false, false);
        g->BuildGrid();
    }
    auto* finishLayout = new QVBoxLayout(finishPanel_);
    auto* picture = new QLabel(finishPanel_);
    picture->setPixmap(QPixmap::fromImage(FinishImage()));
    picture->setAlignment(Qt::AlignCenter);
    finish_ = Button(finishPanel_, QStringLiteral("完成"), TModalButtonKind::mbkNormal, 160);
    finishLayout->addStretch(1);
    finishLayout->addWidget(picture);
    finishLayout->addWidget(finish_, 0, Qt::AlignHCenter);
    finishLayout->addStretch(1);
    layout->addWidget(pages_, 1);

    auto* pager = new QHBoxLayout;
    pager->addStretch(1);
    auto* prior = Button(this, QStringLiteral("<"), TModalButtonKind::mbkCancel, 32);
    auto* next = Button(this, QStringLiteral(">"), TModalButtonKind::mbkCancel, 32);
    pageLabel_ = new QLabel(this);
    countLabel_ = new QLabel(this);
    pageSize_ = new TKWOEdit(this);
    pageSize_->SetInputStyle(TInputStyle::ISNumber);
    pageSize_->setFixedWidth(70);
    auto* apply = Button(this, QStringLiteral("确定"), TModalButtonKind::mbkCancel, 60);
    pager->addWidget(prior);
    pager->addWidget(pageLabel_);
    pager->addWidget(next);
    pager->addWidget(countLabel_);
    pager->addWidget(new QLabel(QString::fromUtf8(ui::kPageSizeCaption), this));
    pager->addWidget(pageSize_);
    pager->addWidget(apply);
    layout->addLayout(pager);

    connect(prior, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::PriorPage);
    connect(next, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::NextPage);
    connect(apply, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::ApplyPageSize);
    connect(submit_, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::Submit);
    connect(export_, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::ExportFaulty);
    connect(recheck_, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::Recheck);
    connect(finish_, &TKWOSpeedButton::OnClick, this, &TfrmYKYJShowExcelContent::Finish);
    connect(cancel, &TKWOSpeedButton::OnClick, this, [this] { close(); });
}

QLabel* TfrmYKYJShowExcelContent::Tab(const QString& caption, QWidget*& tabWidget, QLabel*& countLabel,
                                      QWidget*& bar) {
    tabWidget = new QWidget(this);
    auto* v = new QVBoxLayout(tabWidget);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* h = new QHBoxLayout;
    auto* label = new ClickLabel(caption, tabWidget);
    auto* count = new ClickLabel(tabWidget);
    h->addWidget(label);
    h->addWidget(count);
    h->addStretch(1);
    bar = new QWidget(tabWidget);
    bar->setFixedHeight(3);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, ToQColor(kBlue));
    bar->setPalette(pal);
    v->addLayout(h);
    v->addWidget(bar);
    countLabel = count;
    const bool faulty = caption == QStringLiteral("信息有误");
    auto click = [this, faulty] { ShowFaulty(faulty); };
    label->onClick = click;
    count->onClick = click;
    return label;
}

int TfrmYKYJShowExcelContent::Count(const Ref<TBaseVSTMgr>& m) const {
    return m && m->GetData() ? m->GetData()->GetCount() : 0;
}

void TfrmYKYJShowExcelContent::ShowForm() {
    TraceScope trace("TfrmYKYJShowExcelContent.ShowForm");
    if (correct_)
        correct_->AttachViewer(correctGrid_);
    if (faulty_)
        faulty_->AttachViewer(faultyGrid_);
    faultyShown_ = Count(faulty_) > 0;
    read_ = Count(correct_) + Count(faulty_);
    RefreshData();
    RefreshCaption();
    RefreshForm();
}

void TfrmYKYJShowExcelContent::RefreshData() {
    if ((faultyShown_ ? faulty_ : correct_) == nullptr)
        return;
    Shown().GetPageInfo()->SetPageIndex(1);
    Shown().RefreshPage();
}

void TfrmYKYJShowExcelContent::RefreshCaption() {
    const int good = Count(correct_), bad = Count(faulty_);
    // Once saved, the count is of what was read and saved: the importing screen may have taken the
    // saved records out of the list.
    if (saved_)
        summary_->setText(QStringLiteral("共读取【%1】条信息,其中【%2】条信息已保存,【%3】条信息有误")
                              .arg(std::max(read_, savedCount_ + bad))
                              .arg(savedCount_)
                              .arg(bad));
    else
        summary_->setText(QStringLiteral("共读取【%1】条信息,其中【%2】条信息正确,【%3】条信息有误")
                              .arg(good + bad)
                              .arg(good)
                              .arg(bad));
    if ((faultyShown_ ? faulty_ : correct_) == nullptr)
        return;
    auto info = Shown().GetPageInfo();
    pageLabel_->setText(QStringLiteral("%1/%2").arg(info->GetPageIndex()).arg(info->GetPageCount()));
    countLabel_->setText(QStringLiteral("共%1条记录").arg(info->GetRecordCount()));
    pageSize_->SetValue(info->GetPageSize());
}

void TfrmYKYJShowExcelContent::RefreshForm() {
    const int good = Count(correct_), bad = Count(faulty_);
    faultyCount_->setText(QStringLiteral("(%1)").arg(bad));
    correctCount_->setText(QStringLiteral("(%1)").arg(good));
    auto digits = [](int n) { return static_cast<int>(QString::number(n).size()); };
    faultyTab_->setFixedWidth(104 + 8 * digits(bad));
    correctTab_->setFixedWidth(104 + 8 * digits(good));
    auto colour = [](QLabel* l, bool active) {
        l->setStyleSheet(active ? QStringLiteral("color: #4285F4") : QStringLiteral("color: #666666"));
    };
    colour(faultyCaption_, faultyShown_);
    colour(faultyCount_, faultyShown_);
    colour(correctCaption_, !faultyShown_);
    colour(correctCount_, !faultyShown_);
    faultyBar_->setVisible(faultyShown_);
    correctBar_->setVisible(!faultyShown_);
    export_->setVisible(faultyShown_);
    recheck_->setVisible(faultyShown_);
    submit_->setVisible(!faultyShown_);
    if (faultyShown_) {
        faultyTab_->show();
        correctTab_->setVisible(good > 0 || saved_);
        pages_->setCurrentWidget(faultyPanel_);
    } else {
        faultyTab_->setVisible(bad > 0);
        correctTab_->show();
        pages_->setCurrentWidget(saved_ ? finishPanel_ : correctPanel_);
    }
}

void TfrmYKYJShowExcelContent::ShowFaulty(bool faulty) {
    faultyShown_ = faulty;
    RefreshData();
    RefreshCaption();
    RefreshForm();
}

void TfrmYKYJShowExcelContent::PriorPage() {
    Shown().GetPageInfo()->PriorPage();
    Shown().RefreshPage();
    RefreshCaption();
}

void TfrmYKYJShowExcelContent::NextPage() {
    Shown().GetPageInfo()->NextPage();
    Shown().RefreshPage();
    RefreshCaption();
}

void TfrmYKYJShowExcelContent::ApplyPageSize() {
    const auto size = TKWOEdit::ReadNumber(pageSize_->text());
    const int pageSize = size && *size >= 1 ? static_cast<int>(*size) : TBaseVSTMgr::kPageSize;
    for (const auto& m : {correct_, faulty_})
        if (m)
            m->GetPageInfo()->SetPageSize(pageSize);
    RefreshData();
    RefreshCaption();
}

void TfrmYKYJShowExcelContent::Submit() {
    if (Count(correct_) == 0 || !handlers_.save)
        return;
    const int submitted = Count(correct_);
    correctGrid_->BeginUpdate();
    const int result = handlers_.save(correct_->GetData().get());
    correctGrid_->EndUpdate();
    if (result == 0) {
        saved_ = true;
        savedCount_ += submitted;
        RefreshCaption();
        RefreshForm();
    }
}

void TfrmYKYJShowExcelContent::ExportFaulty() {
    if (Count(faulty_) > 0 && handlers_.exportFaulty)
        handlers_.exportFaulty(faulty_->GetData().get(), faulty_->GetColumnInfos().get());
}

void TfrmYKYJShowExcelContent::Recheck() {
    if (Count(faulty_) == 0 || !handlers_.recheck)
        return;
    faultyGrid_->BeginUpdate();
    const int result = handlers_.recheck(fileName_, correct_ ? correct_->GetData().get() : nullptr, mapping_,
                                         faulty_->GetData().get());
    faultyGrid_->EndUpdate();
    if (result != 0)
        return;
    for (const auto& m : {correct_, faulty_})
        if (m)
            m->SetData(m->GetData().get());
    faultyShown_ = Count(faulty_) > 0;
    saved_ = saved_ && Count(correct_) == 0;
    read_ = std::max(read_, savedCount_ + Count(correct_) + Count(faulty_));
    RefreshData();
    RefreshCaption();
    RefreshForm();
}

void TfrmYKYJShowExcelContent::Finish() {
    if (Count(faulty_) == 0) {
        close();
        return;
    }
    saved_ = false;
    ShowFaulty(true);
}

TfrmYKYJShowExcelContent* ShowImportExcelResult(QWidget* parent, const std::string& fileName,
                                                Ref<TBaseVSTMgr> correct, ImportResultHandlers handlers,
                                                std::vector<TExcelColumnInfoRec> mapping,
                                                Ref<TBaseVSTMgr> faulty) {
    TraceScope trace("ShowImportExcelResult");
    auto* screen = new TfrmYKYJShowExcelContent(fileName, std::move(correct), std::move(faulty),
                                                std::move(handlers), std::move(mapping));
    screen->ShowForm();
    screen->Embed(parent);
    return screen;
}

}  // namespace kwo::ui
