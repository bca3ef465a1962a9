#pragma once
// The search-as-you-type box: a flat frame with the chosen text and a search picture; clicking it or
// giving it the focus opens the pop-up over it, in which typing filters the entries by their text and
// by the pinyin initials of their text. Choosing an entry writes its text into the box and hands the
// entry's data to the screen.

#include <QImage>
#include <QVariant>
#include <QWidget>

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/Redraw.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/KWOPublic.h"

namespace kwo::ui {

class TIntelligentSearch : public QWidget, public IIntelligentSearchBox {
    Q_OBJECT
  public:
    explicit TIntelligentSearch(QWidget* parent = nullptr);
    ~TIntelligentSearch() override;

    QString Text() const override { return text_; }
    void SetText(const QString& text) override;
    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& text) { Redraw(this, defaultText_, text); }
    TColor BorderColor() const override { return borderColor_; }
    void SetBorderColor(TColor color) { Redraw(this, borderColor_, color); }
    const QImage& BitMap() const override { return bitmap_; }
    void SetBitMap(const QImage& picture) { Redraw(this, bitmap_, picture); }
    int ShowMaxCount() const override { return showMaxCount_; }
    void SetShowMaxCount(int count) { showMaxCount_ = count; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& tag) { extraTag_ = tag; }
    THintType CustomedHintType() const;
    void SetCustomedHintType(THintType type);
    QString CustomedHintText() const;
    void SetCustomedHintText(const QString& text);

    // An entry whose search key is its text's pinyin initials (the first 1000 entries get one).
    void AddItem(const QString& text, const QVariant& payload = {});
    // An entry with a key the caller computed.
    void AddItemWithKey(const QString& text, const QString& key, const QVariant& payload = {});
    void ClearItems();
    void ShowPopup();
    Tfrm_IntelligentSearchPop* Popup() const { return popup_; }
    // The colour of the frame: red while an error message is set.
    TColor GetFrameColor() const;

  signals:
    void OnCompleteSelect(const QVariant& payload);

  protected:
    QWidget* SearchBoxWidget() override { return this; }
    void ChoiceMade(const QVariant& payload) override { emit OnCompleteSelect(payload); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    QString text_;
    QString defaultText_;
    TColor borderColor_ = 15262947;
    QImage bitmap_;
    int showMaxCount_ = 1000;
    QString extraTag_;
    Tfrm_IntelligentSearchPop* popup_;
};

// How a payee is offered in a name pick: the name, the job number in brackets when there is one, and the
// document number, so that two payees of one name can be told apart ("张三[007] 110101199001011234").
QString PayeeChoiceText(const QString& name, const QString& jobNumber, const QString& document);

}  // namespace kwo::ui
