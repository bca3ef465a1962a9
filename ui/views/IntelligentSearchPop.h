#pragma once
// The pop-up of the search box: an edit over the box and the list of matching entries below it.

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

#include "ui/views/ControlMsgHint.h"
#include "ui/views/KWOPublic.h"

namespace kwo::ui {

// What the pop-up asks of the box it opens over: the box's widget (its place, size and font), its
// text, frame colour and picture, how many matches to list, and the choice to hand on.
class IIntelligentSearchBox {
  public:
    virtual QWidget* SearchBoxWidget() = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual TColor BorderColor() const = 0;
    virtual const QImage& BitMap() const = 0;
    virtual int ShowMaxCount() const = 0;
    // An entry was chosen and its text written into the box: hands the entry's data to the screen.
    virtual void ChoiceMade(const QVariant& payload) = 0;

  protected:
    ~IIntelligentSearchBox() = default;
};

class Tfrm_IntelligentSearchPop : public QWidget {
    Q_OBJECT
  public:
    explicit Tfrm_IntelligentSearchPop(IIntelligentSearchBox* box);

    // Only the first entries get a pinyin key of their own: computing more would slow a long list.
    static constexpr int kKeyedEntries = 1000;

    struct Entry {
        QString text;
        QString key;  // upper-case search key; empty when the entry has none
        QVariant data;
    };

    void AddItem(const QString& text, const QVariant& payload);
    void AddItemWithKey(const QString& text, const QString& key, const QVariant& payload);
    void ClearItems();
    // The entries matching the edit's text, in entry order; then the list shows the first ShowMaxCount.
    void FilterItems();
    void FillList();
    void AcceptSelection();
    void PlacePopup();

    QLineEdit* Edit() const { return edit_; }
    QListWidget* List() const { return list_; }
    const std::vector<Entry>& Items() const { return items_; }
    const std::vector<int>& Matches() const { return matches_; }
    THintType HintType() const { return hintType_; }
    void SetHintType(THintType type);
    QString HintText() const { return hintText_; }
    void SetHintText(const QString& text);
    TControlMsgHint* Balloon() const { return balloon_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowBalloon();
    void Layout();
    void Step(int delta);

    IIntelligentSearchBox* box_;
    QWidget* boxWidget_;
    QLineEdit* edit_;
    QListWidget* list_;
    bool navigating_ = false;
    std::vector<Entry> items_;
    int keyed_ = 0;
    std::vector<int> matches_;
    QPointer<TControlMsgHint> balloon_;
    THintType hintType_ = THintType::htErr;
    QString hintText_;
    bool hintChanged_ = false;
};

}  // namespace kwo::ui
