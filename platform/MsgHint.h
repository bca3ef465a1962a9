#pragma once
// The bridge's hint: a small dark rounded box with a white text in the middle of the screen, on top
// of everything, that takes neither the focus nor the mouse. One per module; its object name is
// "TfrmMsgHint".

#include <QWidget>
#include <string>

namespace kwo::stage {

class TfrmMsgHint : public QWidget {
  public:
    TfrmMsgHint();
    // Fits the box to the text: its width + 50, its height + 35.
    void SetHintText(const QString& text);
    const QString& HintText() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

// Shows the hint with the text (made on first use) and lets pending events run once.
void ShowMsgHint(const std::string& text);
// Destroys the hint when there is one.
void HideMsgHint();

}  // namespace kwo::stage
