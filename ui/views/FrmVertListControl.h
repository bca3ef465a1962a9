#pragma once
// The drop-down of the four-level cascading picker (province, city, district, street): up to four
// columns side by side, each a list of entries. A click on an entry asks the picker for the next level;
// when there is none the path is complete, its names are kept and the list closes.
//
//   TFrmVertListControl list(&picker);    // picker implements TVertListPicker
//   list.LoadFirstLevel(provinces);       // lines of text, shown sorted
//   list.move(...); list.show();

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/WendrixSclBar.h"
#include "ui/views/ControlMsgHint.h"

namespace kwo::ui {

// What the list needs of the picker that drops it down.
class TVertListPicker {
  public:
    virtual ~TVertListPicker() = default;
    // The picker's own control: it gets the focus back, and a click inside it does not close the list.
    virtual QWidget* PickerControl() = 0;
    virtual int ItemHeight() const = 0;
    // Whether the picker has the click event of a level (1 to 4).
    virtual bool HasListClick(int level) const = 0;
    // Levels 1 to 3: the entries of the next level (one a line) for the names of levels 1 to |level|.
    // Level 4: a complete path was chosen; |list| is not read. |sender| is the entry, or null on a reload.
    virtual void ListClick(int level, QWidget* sender, const QStringList& names, QString& list) = 0;
    // Called when a path is complete, for its last level and the deeper ones (with an empty text).
    virtual void SetListName(int level, const QString& name) = 0;
    virtual void CloseUp() = 0;
};

// One entry of a column: its text with a right-pointing arrow, the whole text in a balloon when it
// does not fit.
class TMyPanel : public QWidget {
    Q_OBJECT
  public:
    TMyPanel(const QString& text, int tag, QWidget* parent);

    QString Hint() const { return hint_; }
    int Tag() const { return tag_; }
    TColor TextColor() const { return textColor_; }
    void SetTextColor(TColor color);
    void SetBackColor(TColor color);
    TColor BackColor() const { return backColor_; }
    TControlMsgHint* Balloon() const { return balloon_; }
    QTimer& ShowTimer() { return showTimer_; }
    QTimer& HideTimer() { return hideTimer_; }

    static constexpr TColor kChosenColor = 12425601;
    static constexpr TColor kHotColor = 16381684;

  signals:
    void Clicked();
    void Hovered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QFont EntryFont() const;
    void ReleaseBalloon();

    QString hint_;
    int tag_;
    TColor textColor_ = 0;
    TColor backColor_ = clWhite;
    QPointer<TControlMsgHint> balloon_;
    QTimer showTimer_;
    QTimer hideTimer_;
};

class TFrmVertListControl : public QWidget {
    Q_OBJECT
  public:
    explicit TFrmVertListControl(TVertListPicker* picker);
    ~TFrmVertListControl() override;

    static constexpr int kLevels = 4;
    static constexpr int kColumnWidth = 150;
    static constexpr int kVisibleRows = 6;

    // A fresh first level: every choice is cleared; the stored names stay until a path is completed.
    void LoadFirstLevel(const QString& text);
    // The first level, and the deeper ones opened again along the stored names.
    void ReloadSelection(const QString& text);

    QString ListName(int level) const { return names_[Slot(level)]; }
    void SetListName(int level, const QString& name) { names_[Slot(level)] = name; }

    // Levels count from 1.
    const QStringList& Entries(int level) const { return entries_[Slot(level)]; }
    int ChosenIndex(int level) const { return chosen_[Slot(level)]; }
    const std::vector<TMyPanel*>& Panels(int level) const { return panels_[Slot(level)]; }
    QWidget* Column(int level) const { return boxes_[Slot(level)]; }
    TWendrixScrollBar* ScrollBar(int level) const { return bars_[Slot(level)]; }
    // What a click on an entry of a level does.
    void ClickEntry(int level, TMyPanel* entry);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    static size_t Slot(int level) { return static_cast<size_t>(level - 1); }
    int ItemHeight() const;
    // Steps 1 to 3 of a fill: the sorted entries, the old panels gone, the scroll bar as the count asks.
    void FillEntries(int level, const QString& text);
    void MakePanels(int level, int scrollOffset);
    void FillLevel(int level, const QString& text);
    void ReloadLevel(int level, const QString& text);
    void ShowColumns(int deepest);
    void LayoutColumns();
    void SizeForm();
    void PlacePanels(int level);
    void HotTrack(int level, TMyPanel* hot);
    void Choose(int level, int index);
    QString ChosenName(int level) const;
    void CompletePath(int level, const QString& name);

    TVertListPicker* picker_;
    std::array<QWidget*, kLevels> boxes_{};
    std::array<TWendrixScrollBar*, kLevels> bars_{};
    std::array<QWidget*, kLevels - 1> separators_{};
    std::array<QStringList, kLevels> entries_;
    std::array<int, kLevels> chosen_{-1, -1, -1, -1};
    std::array<QString, kLevels> names_;
    std::array<std::vector<TMyPanel*>, kLevels> panels_;
    bool completing_ = false;
};

}  // namespace kwo::ui
