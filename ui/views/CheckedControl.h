#pragma once
// What the kit's input controls share over their Qt control: a check message shown in a balloon (the
// error frame while it stands), Enter as Tab, and a free tag the form screens file the control under.
// A message given while the control has the focus shows at once; an empty one takes the balloon away.

#include "ui/views/ControlMsgHint.h"
#include "ui/views/KWOPublic.h"

#include <QString>

namespace kwo::ui {

template <class Control>
class TCheckedControl : public Control {
  public:
    using Control::Control;

    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool on) { tabOnEnter_ = on; }
    THintType CustomedHintType() const { return hint_.Type(); }
    void SetCustomedHintType(THintType type) {
        if (hint_.SetType(type))
            this->update();
    }
    QString CustomedHintText() const { return hint_.Text(); }
    void SetCustomedHintText(const QString& text) {
        const bool changed = text.compare(hint_.Text(), Qt::CaseInsensitive) != 0;
        if (hint_.SetText(text))
            this->update();
        if (changed && this->hasFocus())
            ShowBalloon();
    }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& tag) { extraTag_ = tag; }
    TControlMsgHint* Balloon() const { return hint_.Balloon(); }

  protected:
    // Shows the check message beside the control, where the control shows it on gaining the focus.
    virtual void ShowBalloon() {}

    bool tabOnEnter_ = true;
    TCustomedHint hint_;
    QString extraTag_;
};

}  // namespace kwo::ui
