/*
 * Keeps one set of colour and frame settings and hands it to a list of registered objects, so that
 * a group of controls shares one look. The list is typed as plain QObject, so widgets of unrelated
 * classes can join it. A push goes through UpdateControls or UpdateControl, and its kind names
 * either a single setting or the whole set. The controller owns neither its controls nor the
 * store: it holds both through QPointer, which turns null when the object is destroyed.
 */
#pragma once
// Frame and colour settings shared by a group of kit controls: the controller pushes each change to the
// registered controls through their properties of the same name. The settings-store description sits
// beside it.

#include "ui/kit/GdiCanvas.h"
#include "ui/kit/WendrixCommon.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace kwo::ui {

// fsNone .. fsFlatBold of TFrameStyleEx.
using TFrameStyle = TFrameStyleEx;
enum class TFramingPreference { fpCustomFraming, fpXPThemes };

// A control that reads the controller's settings itself instead of having them set.
class IQombFrameControlled {
  public:
    virtual ~IQombFrameControlled() = default;
    virtual void ApplyFrameSettings() = 0;
};

enum class TQombPathType { ptIniFile, ptRegistry };
enum class TQombRegKey {
    hkeyClassesRoot,
    hkeyCurrentUser,
    hkeyLocalMachine,
    hkeyUsers,
    hkeyPerformanceData,
    hkeyCurrentConfig,
    hkeyDynData
};
enum TQombRegAccessKey : uint16_t {
    // Each right is a bit of its own, so a TQombRegAccess holds any combination: keyQueryValue |
    // keySetValue is 3. keyAllAccess is a separate bit (512), not the union of the others, so a
    // test for keyRead on a mask holding just keyAllAccess gives 0.
    keyQueryValue = 1 << 0,
    keySetValue = 1 << 1,
    keyCreateSubKey = 1 << 2,
    keyEnumerateSubKeys = 1 << 3,
    keyNotify = 1 << 4,
    keyCreateLink = 1 << 5,
    keyRead = 1 << 6,
    keyWrite = 1 << 7,
    keyExecute = 1 << 8,
    keyAllAccess = 1 << 9,
};
using TQombRegAccess = uint16_t;

// Where such settings would be stored; nothing reads or writes through it yet.
class TQombRegIniFile : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    QString Path() const { return path_; }
    void SetPath(const QString& v);
    TQombPathType PathType() const { return pathType_; }
    void SetPathType(TQombPathType v);
    TQombRegKey RegKey() const { return regKey_; }
    void SetRegKey(TQombRegKey v);
    TQombRegAccess RegAccess() const { return regAccess_; }
    void SetRegAccess(TQombRegAccess v);
    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

  private:
    QString path_;
    TQombPathType pathType_ = TQombPathType::ptIniFile;
    TQombRegKey regKey_ = TQombRegKey::hkeyCurrentUser;
    TQombRegAccess regAccess_ = keyAllAccess;
    // Starts true, so a fresh store counts as changed until ClearChanged() is called.
    bool changed_ = true;
};

class TQombFrameController : public QObject {
    Q_OBJECT
  public:
    // What UpdateControl sets; 0 is everything.
    enum UpdateKind : uint8_t {
        kAll = 0,
        // The kinds are consecutive numbers from 1 to 14, one for each setting, and not bits. They
        // can't be combined: kColor | kFocusColor would be 3, which is kDisabledColor. To push
        // several settings, make one call for each or use kAll.
        kColor = 1,
        kFocusColor,
        kDisabledColor,
        kParentColor,
        kFlatButtonColor,
        kFlatButtons,
        kFrameColor,
        kFrameHotColor,
        kFrameHotTrack,
        kFrameHotStyle,
        kFrameSides,
        kFrameStyle,
        kFrameVisible,
        kFramingPreference,
    };

    explicit TQombFrameController(QObject* owner = nullptr);

    void AddControl(QObject* control);
    void RemoveControl(QObject* control);
    bool HasControlList() const { return controls_ != nullptr; }
    // Gives 0 both without a list and with an empty one; HasControlList() tells the two apart. An
    // entry whose control was destroyed still counts for as long as it stays in the list.
    int ControlCount() const { return controls_ ? static_cast<int>(controls_->size()) : 0; }
    void UpdateControls(UpdateKind kind);
    void UpdateControl(QObject* control, UpdateKind kind);
    // Copies the fourteen settings (not the controls, not the store) and applies them all once.
    void Assign(const TQombFrameController& other);
    // After loading a form: applies everything.
    void Loaded() { UpdateControls(kAll); }
    // Properties of older forms: "FrameFlat", "FrameFocusStyle", "FrameFlatStyle".
    void ReadObsoleteProperty(const QString& name, const QVariant& value);
    // Stores the flag and does nothing else; turning it off pushes no settings. Loaded() is the
    // call that pushes them.
    void SetLoading(bool loading) { loading_ = loading; }

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TColor FlatButtonColor() const { return flatButtonColor_; }
    void SetFlatButtonColor(TColor v);
    bool FlatButtons() const { return flatButtons_; }
    void SetFlatButtons(bool v);
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor v);
    TColor FocusColor() const { return focusColor_; }
    void SetFocusColor(TColor v);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor v);
    TColor FrameHotColor() const { return frameHotColor_; }
    void SetFrameHotColor(TColor v);
    bool FrameHotTrack() const { return frameHotTrack_; }
    void SetFrameHotTrack(bool v);
    TFrameStyle FrameHotStyle() const { return frameHotStyle_; }
    void SetFrameHotStyle(TFrameStyle v);
    TSides FrameSides() const { return frameSides_; }
    void SetFrameSides(TSides v);
    TFrameStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TFrameStyle v);
    bool FrameVisible() const { return frameVisible_; }
    void SetFrameVisible(bool v);
    TFramingPreference FramingPreference() const { return framingPreference_; }
    void SetFramingPreference(TFramingPreference v);
    TQombRegIniFile* RegIniFile() const { return regIniFile_; }
    // Takes no ownership and pushes nothing to the controls. Null detaches the store.
    void SetRegIniFile(TQombRegIniFile* store) { regIniFile_ = store; }

  private:
    void SetOne(QObject* control, UpdateKind kind);

    TColor color_ = clWindow;
    bool parentColor_ = false;
    // Null means that no list exists, which is a different state from an empty list, so test the
    // pointer before use. Entries can turn null at any time as controls are destroyed, so test
    // each one too.
    std::unique_ptr<std::vector<QPointer<QObject>>> controls_;
    TColor flatButtonColor_ = clBtnFace;
    bool flatButtons_ = true;
    TColor disabledColor_ = clBtnFace;
    TColor focusColor_ = clWindow;
    TColor frameColor_ = clBtnShadow;
    TColor frameHotColor_ = clBtnShadow;
    bool frameHotTrack_ = false;
    // With the defaults, the hot frame has the same colour as the normal one and differs from it
    // in style alone, bold flat against flat.
    TFrameStyle frameHotStyle_ = TFrameStyleEx::fsFlatBold;
    TSides frameSides_ = kAllSides;
    TFrameStyle frameStyle_ = TFrameStyleEx::fsFlat;
    bool frameVisible_ = false;
    TFramingPreference framingPreference_ = TFramingPreference::fpXPThemes;
    int updateCount_ = 0;
    bool loading_ = false;
    QPointer<TQombRegIniFile> regIniFile_;
};

}  // namespace kwo::ui

// Lets qobject_cast find the interface on a plain QObject pointer, provided the control's class
// names it in Q_INTERFACES. The macro specialises a Qt template, so it has to stand outside the
// namespace and use the full name.
Q_DECLARE_INTERFACE(kwo::ui::IQombFrameControlled, "{64B1C9EA-C954-428A-95C4-4EA2EB0F1E16}")
