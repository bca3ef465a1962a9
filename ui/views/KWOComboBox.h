#pragma once
// The drop-down list of the dialogs and screens, drawn flat: a rounded frame and a chevron whose
// colours show the normal, open and error states, 26-pixel rows with the text 8 pixels in, an optional
// related text per item shown in the item's hint, Enter as Tab, and a check message in a balloon.

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include "ui/kit/GdiCanvas.h"
#include "ui/views/CheckedControl.h"
#include "ui/views/ControlMsgHint.h"
#include "ui/views/KWOPublic.h"

namespace kwo::ui {

class TKWOComboBox : public TCheckedControl<QComboBox> {
    Q_OBJECT
  public:
    enum class FrameState { Normal, Open, Error };

    explicit TKWOComboBox(QWidget* parent = nullptr);
    ~TKWOComboBox() override;

    // One related text per item, by index.
    QStringList RelateItems() const { return relateItems_; }
    void SetRelateItems(const QStringList& items);
    bool ShowRelateItems() const { return showRelateItems_; }
    void SetShowRelateItems(bool on);
    void SetItemsHeaderWord(const QString& word) { itemsHeaderWord_ = word; }
    void SetRelateItemsHeaderWord(const QString& word) { relateHeaderWord_ = word; }
    bool ActiveHintWhenHidden() const { return activeHint_; }
    void SetActiveHintWhenHidden(bool on);
    bool AutoCalDropArrayWidth() const { return autoWidth_; }
    void SetAutoCalDropArrayWidth(bool on);

    // The line-separated items of a text (the form screens fill combos with).
    void SetItemsText(const QString& lines);
    // The related text of the current item; empty when there is none.
    QString CurrentRelateText() const;
    // The hint of an item: its text, or with related items "[item]    [related]" behind the header words.
    QString ItemHint(int index) const;
    FrameState State() const;
    bool Hot() const { return hot_; }
    bool IsOpen() const { return open_; }
    // The width the open list takes with AutoCalDropArrayWidth.
    int DropWidth() const;

  signals:
    void OnMouseMoveIn();
    void OnMouseMoveOut();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showPopup() override;
    void hidePopup() override;

  private:
    void ShowBalloon() override;
    void ReleaseBalloon();
    void ApplyDropWidth();
    void UpdateHints();

    QStringList relateItems_;
    bool showRelateItems_ = false;
    QString itemsHeaderWord_;
    QString relateHeaderWord_;
    bool activeHint_ = false;
    bool autoWidth_ = false;
    bool hot_ = false;
    bool open_ = false;
};

}  // namespace kwo::ui
