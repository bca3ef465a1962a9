/*
 * Tracks changes to a registry or ini location, and spreads one set of frame settings over many
 * controls. In TQombFrameController a setter that changes its field calls UpdateControls, which
 * goes through the registered controls; UpdateControl then either lets a control apply the
 * settings itself or has SetOne write them as Qt properties by name. While updateCount_ is above
 * zero these rounds are held back. Controls are held by QPointer, so the controller does not own
 * them and destroyed ones are skipped.
 */
#include "ui/kit/QombCommon.h"

#include <algorithm>

namespace kwo::ui {

// As in the three setters below, an equal value does not raise changed_, so the flag stands for a
// real difference.
void TQombRegIniFile::SetPath(const QString& v) {
    if (v == path_)
        return;
    path_ = v;
    changed_ = true;
}
void TQombRegIniFile::SetPathType(TQombPathType v) {
    if (v == pathType_)
        return;
    pathType_ = v;
    changed_ = true;
}
void TQombRegIniFile::SetRegKey(TQombRegKey v) {
    if (v == regKey_)
        return;
    regKey_ = v;
    changed_ = true;
}
void TQombRegIniFile::SetRegAccess(TQombRegAccess v) {
    if (v == regAccess_)
        return;
    regAccess_ = v;
    changed_ = true;
}

TQombFrameController::TQombFrameController(QObject* owner) : QObject(owner) {}

// Null and already listed controls are ignored. A new one gets the complete settings at once, even
// while updateCount_ holds back the general rounds.
void TQombFrameController::AddControl(QObject* control) {
    if (control == nullptr)
        return;
    if (!controls_)
        controls_ = std::make_unique<std::vector<QPointer<QObject>>>();
    if (std::find(controls_->begin(), controls_->end(), control) != controls_->end())
        return;
    controls_->emplace_back(control);
    UpdateControl(control, kAll);
}

void TQombFrameController::RemoveControl(QObject* control) {
    if (!controls_)
        return;
    // Also sweeps out entries whose object has been destroyed, which read as null.
    std::erase_if(*controls_, [control](const QPointer<QObject>& c) { return c == control || c.isNull(); });
    if (controls_->empty())
        controls_.reset();
}

void TQombFrameController::UpdateControls(UpdateKind kind) {
    if (updateCount_ > 0 || !controls_)
        return;
    // Iterates over a copy, because writing a property can run code that adds or removes controls
    // and would invalidate iterators of the live list. An object destroyed meanwhile reads null in
    // the copy too.
    const auto snapshot = *controls_;
    for (const QPointer<QObject>& c : snapshot)
        if (c)
            UpdateControl(c, kind);
}

// The names are indexed by UpdateKind, so their order must match the enum. Entry 0 has no name;
// UpdateControl splits kAll into single kinds before calling here.
void TQombFrameController::SetOne(QObject* control, UpdateKind kind) {
    static const char* const kNames[] = {
        nullptr,           "Color",       "FocusColor", "DisabledColor", "ParentColor",
        "FlatButtonColor", "FlatButtons", "FrameColor", "FrameHotColor", "FrameHotTrack",
        "FrameHotStyle",   "FrameSides",  "FrameStyle", "FrameVisible",  "FramingPreference"};
    const char* name = kNames[kind];
    // Only a control with a property of exactly that name takes the value.
    if (control->metaObject()->indexOfProperty(name) < 0)
        return;
    QVariant value;
    switch (kind) {
        case kColor:
            value = QVariant::fromValue(color_);
            break;
        case kFocusColor:
            value = QVariant::fromValue(focusColor_);
            break;
        case kDisabledColor:
            value = QVariant::fromValue(disabledColor_);
            break;
        case kParentColor:
            value = parentColor_;
            break;
        case kFlatButtonColor:
            value = QVariant::fromValue(flatButtonColor_);
            break;
        case kFlatButtons:
            value = flatButtons_;
            break;
        case kFrameColor:
            value = QVariant::fromValue(frameColor_);
            break;
        case kFrameHotColor:
            value = QVariant::fromValue(frameHotColor_);
            break;
        case kFrameHotTrack:
            value = frameHotTrack_;
            break;
        case kFrameHotStyle:
            value = static_cast<int>(frameHotStyle_);
            break;
        case kFrameSides:
            value = static_cast<int>(frameSides_);
            break;
        case kFrameStyle:
            value = static_cast<int>(frameStyle_);
            break;
        case kFrameVisible:
            value = frameVisible_;
            break;
        case kFramingPreference:
            value = static_cast<int>(framingPreference_);
            break;
        default:
            return;
    }
    // On an undeclared name setProperty would create a dynamic property, which the lookup above
    // prevents.
    control->setProperty(name, value);
}

void TQombFrameController::UpdateControl(QObject* control, UpdateKind kind) {
    if (control == nullptr || !control->isWidgetType())
        return;
    // Such a control fetches the settings itself, so kind is not needed and one call covers them
    // all.
    if (auto* self = qobject_cast<IQombFrameControlled*>(control)) {
        self->ApplyFrameSettings();
        return;
    }
    if (kind != kAll) {
        SetOne(control, kind);
        return;
    }
    // ParentColor goes first, and Color follows only when the parent's colour is not used;
    // otherwise the control would be given a colour it should not show.
    SetOne(control, kParentColor);
    if (!parentColor_)
        SetOne(control, kColor);
    for (UpdateKind k :
         {kDisabledColor, kFocusColor, kFlatButtonColor, kFlatButtons, kFrameColor, kFrameHotColor,
          kFrameHotTrack, kFrameHotStyle, kFrameSides, kFrameStyle, kFrameVisible, kFramingPreference})
        SetOne(control, k);
}

// Copies the settings but not the list of controls. The fields are written directly, so the
// controls get one complete round at the end instead of one per setting.
void TQombFrameController::Assign(const TQombFrameController& o) {
    ++updateCount_;
    color_ = o.color_;
    parentColor_ = o.parentColor_;
    flatButtonColor_ = o.flatButtonColor_;
    flatButtons_ = o.flatButtons_;
    disabledColor_ = o.disabledColor_;
    focusColor_ = o.focusColor_;
    frameColor_ = o.frameColor_;
    frameHotColor_ = o.frameHotColor_;
    frameHotTrack_ = o.frameHotTrack_;
    frameHotStyle_ = o.frameHotStyle_;
    frameSides_ = o.frameSides_;
    frameStyle_ = o.frameStyle_;
    frameVisible_ = o.frameVisible_;
    framingPreference_ = o.framingPreference_;
    // From 0 the count goes to 1 and back, and the round runs. If it was already 1, it returns to
    // 1 and this call sends nothing.
    if (--updateCount_ <= 0) {
        updateCount_ = 0;
        UpdateControls(kAll);
    }
}

// Translates old property names into present fields without notifying the controls; unknown names
// are ignored.
void TQombFrameController::ReadObsoleteProperty(const QString& name, const QVariant& value) {
    if (name == QLatin1String("FrameFlat")) {
        frameHotTrack_ = value.toBool();
        if (frameHotTrack_) {
            frameStyle_ = TFrameStyleEx::fsStatus;
            frameHotStyle_ = TFrameStyleEx::fsLowered;
        }
    } else if (name == QLatin1String("FrameFocusStyle")) {
        // The position in this table becomes the enum value, so the order must match TFrameStyle:
        // "fsLowered" gives 4. An unlisted word leaves frameHotStyle_ as it was.
        static const char* const kStyles[] = {"fsNone",    "fsFlat",       "fsGroove",  "fsBump",
                                              "fsLowered", "fsButtonDown", "fsRaised",  "fsButtonUp",
                                              "fsStatus",  "fsPopup",      "fsFlatBold"};
        const QString ident = value.toString();
        for (int i = 0; i < static_cast<int>(std::size(kStyles)); ++i)
            if (ident == QLatin1String(kStyles[i]))
                frameHotStyle_ = static_cast<TFrameStyle>(i);
    }
    // "FrameFlatStyle" is read and dropped.
}

// Stores the value and tells whether it differed, so callers notify after the field is already up
// to date.
template <typename T>
static bool Changed(T& field, T value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

void TQombFrameController::SetColor(TColor v) {
    if (v == color_)
        return;
    // A focus colour that followed the colour keeps following it, without its own notice.
    if (focusColor_ == color_)
        focusColor_ = v;
    // Has to follow the comparison above, which needs the old colour. With both at 5, SetColor(9)
    // moves both to 9; a focus colour of 7 would stay 7.
    color_ = v;
    parentColor_ = false;
    UpdateControls(kColor);
}

void TQombFrameController::SetParentColor(bool v) {
    if (!Changed(parentColor_, v))
        return;
    UpdateControls(kParentColor);
    // Controls that stop following their parent need the controller's colour sent again.
    if (!v)
        UpdateControls(kColor);
}

void TQombFrameController::SetFrameHotTrack(bool v) {
    if (!Changed(frameHotTrack_, v))
        return;
    // Hot tracking needs a frame to show, so turning it on makes the frame visible. While loading_
    // is set, frameSides_ is left alone so that loaded sides are not overwritten.
    if (v) {
        SetFrameVisible(true);
        if (!loading_)
            frameSides_ = kAllSides;
    }
    UpdateControls(kFrameHotTrack);
}

// Builds the setters without side effects on other fields; an equal value sends no notice.
#define KWO_CONTROLLER_SETTER(Name, Type, field, kind) \
    void TQombFrameController::Set##Name(Type v) {     \
        if (Changed(field, v))                         \
            UpdateControls(kind);                      \
    }
KWO_CONTROLLER_SETTER(FlatButtonColor, TColor, flatButtonColor_, kFlatButtonColor)
KWO_CONTROLLER_SETTER(FlatButtons, bool, flatButtons_, kFlatButtons)
KWO_CONTROLLER_SETTER(DisabledColor, TColor, disabledColor_, kDisabledColor)
KWO_CONTROLLER_SETTER(FocusColor, TColor, focusColor_, kFocusColor)
KWO_CONTROLLER_SETTER(FrameColor, TColor, frameColor_, kFrameColor)
KWO_CONTROLLER_SETTER(FrameHotColor, TColor, frameHotColor_, kFrameHotColor)
KWO_CONTROLLER_SETTER(FrameHotStyle, TFrameStyle, frameHotStyle_, kFrameHotStyle)
KWO_CONTROLLER_SETTER(FrameSides, TSides, frameSides_, kFrameSides)
KWO_CONTROLLER_SETTER(FrameStyle, TFrameStyle, frameStyle_, kFrameStyle)
KWO_CONTROLLER_SETTER(FrameVisible, bool, frameVisible_, kFrameVisible)
KWO_CONTROLLER_SETTER(FramingPreference, TFramingPreference, framingPreference_, kFramingPreference)
#undef KWO_CONTROLLER_SETTER

}  // namespace kwo::ui
