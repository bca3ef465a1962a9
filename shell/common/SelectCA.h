#pragma once
// The declaration security type of the running sub-application: made sure of at every showing of the
// home page (EnsureCryptType), chosen in "申报安全类型选择" when the installation offers several.
//
// A type is put into effect for the sub-application through the platform bridge and for the current
// agent in its user setting "cryptType", which the certificate manager reads to set up its plug-in.

#include <QComboBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "shell/common/CryptConfig.h"
#include "shell/common/CustomDlgNew.h"
#include "shell/common/DeskKind.h"

namespace kwo::shell {

// The installation's cryptConfig.xml.
std::string CryptConfigFile();
// Puts `type` into effect; false when the certificate manager then has no plug-in in effect.
bool ApplySubAppCryptType(const std::string& type);

class Tfrm_CustomDlgSelectCA : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit Tfrm_CustomDlgSelectCA(QWidget* parent = nullptr);

    // Fills the list from the file; false with the message when it cannot be read.
    bool LoadCryptTypes(std::string& message);
    const std::vector<CryptType>& Types() const { return types_; }
    // Area 31: agents without an online filing account whose type is empty or "0013" go to "0006".
    // 0 not this area, 3 done, 255 failed.
    int ShangHaiCryptTypeChange();
    void btnSaveClick();

    QComboBox* cbxCertType;
    QPushButton* btnSave;

  private:
    std::vector<CryptType> types_;
};

// "提示": which certificates the area accepts, with the vendor's page and the service's telephone
// ([CATip] "Site" and "Phone" of the system settings).
class Tfrm_JSTip : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    explicit Tfrm_JSTip(QWidget* parent = nullptr);
    QPushButton* btnSave;
    QPushButton* lblLink;
};

// Shows the CA tip modally; false.
bool ShowJSTip();

// The check of every home page showing (the new client), of the desk's start-up (the old-rules desk,
// which moves no agent of area 31 to another type).
void EnsureCryptType(TDesk desk = TDesk::NewShell) noexcept;

}  // namespace kwo::shell
