#pragma once
// The pop-up of the search box: an edit over the box and the list of matching entries below it.

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

#include "ui/views/ControlMsgHint.h"
#include "ui/views/KWOPublic.h"

namespace kwo::ui {

class TIntelligentSearch;

class Tfrm_IntelligentSearchPop : public QWidget {
    Q_OBJECT
  public:
    explicit Tfrm_IntelligentSearchPop(TIntelligentSearch* box);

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

    TIntelligentSearch* box_;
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
