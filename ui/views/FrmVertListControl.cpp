#include "ui/views/FrmVertListControl.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>

#include "ui/kit/KitDrawing.h"
#include "ui/views/GbkEncoder.h"

namespace kwo::ui {

namespace {

constexpr int kBarWidth = 10;
constexpr TColor kSeparatorColor = 16185078;
constexpr TColor kArrowColor = 10263708;
constexpr TColor kBalloonColor = 14541020;
constexpr TColor kFrameOuter = 15461355;
constexpr TColor kFrameInner = 14210004;

QStringList Lines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks, Qt::SkipEmptyParts);
}

// The order of the system's string lists: case-insensitive, Chinese by their GBK codes.
QStringList SortedLines(const QString& text) {
    QStringList lines = Lines(text);
    TGbkEncoder gbk;
    std::vector<std::pair<std::string, QString>> keyed;
    keyed.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines)
        keyed.emplace_back(gbk(line.toLower().toStdString()), line);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (auto& [key, line] : keyed)
        out << line;
    return out;
}

}  // namespace

TMyPanel::TMyPanel(const QString& text, int tag, QWidget* parent) : QWidget(parent), hint_(text), tag_(tag) {
    setMouseTracking(true);
    setAutoFillBackground(false);
    showTimer_.setInterval(500);
    showTimer_.setSingleShot(true);
    hideTimer_.setInterval(1000);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        ReleaseBalloon();
        balloon_ = new TControlMsgHint(this);
        balloon_->SetFoneSize(12);
        balloon_->SetFontColor(0);
        balloon_->SetBKColor(kBalloonColor);
        balloon_->ShowAtRect(QRect(mapToGlobal(QPoint(0, 0)), size()), hint_, false, 0);
        hideTimer_.start();
    });
    connect(&hideTimer_, &QTimer::timeout, this, &TMyPanel::ReleaseBalloon);
}

void TMyPanel::SetTextColor(TColor color) {
    if (color == textColor_)
        return;
    textColor_ = color;
    update();
}

void TMyPanel::SetBackColor(TColor color) {
    if (color == backColor_)
        return;
    backColor_ = color;
    update();
}

QFont TMyPanel::EntryFont() const {
    QFont font = KitDefaultFont();
    font.setPointSize(9);
    return font;
}

void TMyPanel::ReleaseBalloon() {
    if (balloon_) {
        balloon_->hide();
        balloon_->deleteLater();
    }
    balloon_ = nullptr;
}

void TMyPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(backColor_));
    p.setFont(EntryFont());
    p.setPen(ToQColor(textColor_));
    const int textHeight = QFontMetrics(p.font()).height();
    const QRect box(16, (height() - textHeight) / 2, std::max(0, width() - 14 - 16), textHeight);
    p.setClipRect(box);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, hint_);
    p.setClipping(false);
    p.setPen(ToQColor(kArrowColor));
    const int m = (height() - 10) / 2 + 5;
    for (int i = 0; i <= 4; ++i) {
        p.drawPoint(width() - 8 - i, m - i);
        p.drawPoint(width() - 8 - i, m + i);
    }
}

void TMyPanel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (QFontMetrics(EntryFont()).horizontalAdvance(hint_) > width() - 30)
        showTimer_.start();
}

void TMyPanel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    showTimer_.stop();
    ReleaseBalloon();
}

void TMyPanel::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    emit Hovered();
}

void TMyPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

TFrmVertListControl::TFrmVertListControl(TVertListPicker* picker)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), picker_(picker) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    for (int level = 1; level <= kLevels; ++level) {
        auto* box = new QWidget(this);
        box->setAutoFillBackground(true);
        box->hide();
        boxes_[Slot(level)] = box;
        auto* bar = new TWendrixScrollBar(box);
        bar->SetKind(TScrollBarKind::sbVertical);
        bar->hide();
        bars_[Slot(level)] = bar;
        connect(bar, &TWendrixScrollBar::OnScroll, this, [this, level] { PlacePanels(level); });
        if (level < kLevels) {
            auto* separator = new QWidget(box);
            QPalette sp = separator->palette();
            sp.setColor(QPalette::Window, ToQColor(kSeparatorColor));
            separator->setPalette(sp);
            separator->setAutoFillBackground(true);
            separators_[Slot(level)] = separator;
        }
    }
    resize(709, 243);
    LayoutColumns();
}

TFrmVertListControl::~TFrmVertListControl() = default;

int TFrmVertListControl::ItemHeight() const {
    return picker_ ? picker_->ItemHeight() : 26;
}

void TFrmVertListControl::LayoutColumns() {
    const int h = ItemHeight() * kVisibleRows;
    for (int level = 1; level <= kLevels; ++level) {
        QWidget* box = boxes_[Slot(level)];
        box->setGeometry(2 + kColumnWidth * (level - 1), 2, kColumnWidth, h);
        if (level < kLevels) {
            separators_[Slot(level)]->setGeometry(kColumnWidth - 1, 0, 1, h);
            bars_[Slot(level)]->setGeometry(kColumnWidth - 1 - kBarWidth, 0, kBarWidth, h);
        } else {
            bars_[Slot(level)]->setGeometry(kColumnWidth - kBarWidth, 0, kBarWidth, h);
        }
    }
}

void TFrmVertListControl::SizeForm() {
    LayoutColumns();
    int width = kColumnWidth + 4;
    for (int level = 2; level <= kLevels; ++level)
        if (!boxes_[Slot(level)]->isHidden())
            width += kColumnWidth;
    resize(width, ItemHeight() * kVisibleRows + 4);
}

void TFrmVertListControl::FillEntries(int level, const QString& text) {
    const size_t s = Slot(level);
    entries_[s] = SortedLines(text);
    for (TMyPanel* panel : panels_[s])
        delete panel;
    panels_[s].clear();
    TWendrixScrollBar* bar = bars_[s];
    bar->hide();
    const int count = static_cast<int>(entries_[s].size());
    if (count > kVisibleRows) {
        bar->SetParams(0, count * ItemHeight() - 1, ItemHeight() * kVisibleRows, 0);
        bar->show();
    }
}

void TFrmVertListControl::MakePanels(int level, int scrollOffset) {
    const size_t s = Slot(level);
    TWendrixScrollBar* bar = bars_[s];
    int width = kColumnWidth;
    if (!bar->isHidden())
        width -= kBarWidth;
    else if (level < kLevels)
        width -= 1;
    if (scrollOffset > 0 && !bar->isHidden())
        bar->SetPosition(std::min(scrollOffset, bar->Max()));
    for (int i = 0; i < entries_[s].size(); ++i) {
        auto* panel = new TMyPanel(entries_[s][i], i, boxes_[s]);
        panel->resize(width, ItemHeight());
        if (i == chosen_[s])
            panel->SetTextColor(TMyPanel::kChosenColor);
        connect(panel, &TMyPanel::Hovered, this, [this, level, panel] { HotTrack(level, panel); });
        connect(panel, &TMyPanel::Clicked, this, [this, level, panel] { ClickEntry(level, panel); });
        panel->show();
        panels_[s].push_back(panel);
    }
    PlacePanels(level);
    bar->raise();
}

void TFrmVertListControl::PlacePanels(int level) {
    const size_t s = Slot(level);
    const int offset = bars_[s]->isHidden() ? 0 : bars_[s]->Position();
    for (TMyPanel* panel : panels_[s])
        panel->move(0, panel->Tag() * ItemHeight() - offset);
}

void TFrmVertListControl::ShowColumns(int deepest) {
    for (int level = 1; level <= kLevels; ++level)
        boxes_[Slot(level)]->setVisible(level <= deepest);
}

void TFrmVertListControl::FillLevel(int level, const QString& text) {
    FillEntries(level, text);
    ShowColumns(level);
    for (int deeper = level; deeper <= kLevels; ++deeper)
        chosen_[Slot(deeper)] = -1;
    MakePanels(level, 0);
    SizeForm();
}

void TFrmVertListControl::LoadFirstLevel(const QString& text) {
    FillLevel(1, text);
}

void TFrmVertListControl::ReloadLevel(int level, const QString& text) {
    const size_t s = Slot(level);
    boxes_[s]->show();
    FillEntries(level, text);
    chosen_[s] = names_[s].isEmpty() ? -1 : static_cast<int>(entries_[s].indexOf(names_[s]));
    const int index = chosen_[s];
    MakePanels(level, index > 5 ? ItemHeight() * (index - 5) : 0);
}

void TFrmVertListControl::ReloadSelection(const QString& text) {
    ReloadLevel(1, text);
    for (int level = 1; level < kLevels; ++level) {
        if (names_[Slot(level + 1)].isEmpty() || !picker_ || !picker_->HasListClick(level))
            break;
        QStringList path;
        for (int i = 1; i <= level; ++i)
            path << names_[Slot(i)];
        QString list;
        picker_->ListClick(level, nullptr, path, list);
        if (Lines(list).isEmpty())
            break;
        ReloadLevel(level + 1, list);
    }
    SizeForm();
}

void TFrmVertListControl::HotTrack(int level, TMyPanel* hot) {
    for (TMyPanel* panel : panels_[Slot(level)])
        panel->SetBackColor(panel == hot ? TMyPanel::kHotColor : clWhite);
}

void TFrmVertListControl::Choose(int level, int index) {
    const size_t s = Slot(level);
    for (TMyPanel* panel : panels_[s])
        if (panel->Tag() == chosen_[s])
            panel->SetTextColor(0);
    chosen_[s] = index;
    for (TMyPanel* panel : panels_[s])
        if (panel->Tag() == index)
            panel->SetTextColor(TMyPanel::kChosenColor);
}

QString TFrmVertListControl::ChosenName(int level) const {
    const size_t s = Slot(level);
    for (TMyPanel* panel : panels_[s])
        if (panel->Tag() == chosen_[s])
            return panel->Hint();
    return {};
}

void TFrmVertListControl::ClickEntry(int level, TMyPanel* entry) {
    if (!picker_ || !entry)
        return;
    QStringList path;
    for (int i = 1; i < level; ++i)
        path << ChosenName(i);
    path << entry->Hint();
    if (level < kLevels && picker_->HasListClick(level)) {
        QString list;
        picker_->ListClick(level, entry, path, list);
        if (!Lines(list).isEmpty()) {
            if (entry->Tag() != chosen_[Slot(level)]) {
                Choose(level, entry->Tag());
                FillLevel(level + 1, list);
            }
            return;
        }
    } else if (level == kLevels && picker_->HasListClick(level)) {
        QString unused;
        picker_->ListClick(level, entry, path, unused);
    }
    CompletePath(level, entry->Hint());
}

void TFrmVertListControl::CompletePath(int level, const QString& name) {
    for (int i = 1; i < level; ++i)
        names_[Slot(i)] = ChosenName(i);
    names_[Slot(level)] = name;
    for (int deeper = level + 1; deeper <= kLevels; ++deeper)
        names_[Slot(deeper)].clear();
    picker_->SetListName(level, name);
    for (int deeper = level + 1; deeper <= kLevels; ++deeper)
        picker_->SetListName(deeper, QString());
    completing_ = true;
    hide();
    completing_ = false;
    picker_->CloseUp();
    if (QWidget* control = picker_->PickerControl())
        control->setFocus();
}

void TFrmVertListControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutColumns();
}

void TFrmVertListControl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (completing_ || !picker_)
        return;
    // A click on the picker itself closes the list through the picker.
    QWidget* control = picker_->PickerControl();
    if (control && control->rect().contains(control->mapFromGlobal(QCursor::pos())))
        return;
    picker_->CloseUp();
}

void TFrmVertListControl::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!picker_)
        return;
    QPainter p(this);
    p.setPen(ToQColor(kFrameOuter));
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(ToQColor(kFrameInner));
    p.drawRect(1, 1, width() - 3, height() - 3);
}

void TFrmVertListControl::wheelEvent(QWheelEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int level = 1; level <= kLevels; ++level) {
        QWidget* box = boxes_[Slot(level)];
        if (box->isHidden() || !box->geometry().contains(at))
            continue;
        TWendrixScrollBar* bar = bars_[Slot(level)];
        if (bar->isHidden())
            break;
        const int last = (static_cast<int>(entries_[Slot(level)].size()) - kVisibleRows) * ItemHeight();
        bar->SetPosition(std::clamp(bar->Position() - event->angleDelta().y() / 20, 0, std::max(0, last)));
        PlacePanels(level);
        break;
    }
    event->accept();
}

}  // namespace kwo::ui
