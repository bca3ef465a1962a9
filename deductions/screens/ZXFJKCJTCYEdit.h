#pragma once
// The family members of one payee (relationship, name, identity document, nationality, birth date) kept
// in a grid, cell by cell, and saved through the family-member service. The housing-rent editor opens it
// from its family-member link.

#include <memory>
#include <string>

#include "deductions/screens/ZXFJKCEditorParts.h"
#include "outside/familymembers/FamilyMembersIntf.h"

namespace kwo::ui {

class TKWOEdit;
class TPropertyEditLink;
class TVSTGridViewer;

// The family-member service, found or created and registered; throws "创建家庭成员管理接口失败！" (and
// traces it) when it cannot be had.
IKWO_ZXFJKC_JTCYManger* GetJTCYManger();

class Tfrm_ZXFJKCJTCYEdit : public TZXFJKCClosingDlg {
    Q_OBJECT
  public:
    explicit Tfrm_ZXFJKCJTCYEdit(const std::string& nsrid, QWidget* parent = nullptr);
    ~Tfrm_ZXFJKCJTCYEdit() override;

    IKWO_ZXFJKC_NsrJTCYItem* Family() const { return family_.get(); }
    bool Modified() const { return modified_; }
    bool DoSave();

  protected:
    void showEvent(QShowEvent* event) override;
    bool CanClose() override;

  private:
    void DoInitForm();
    void RefreshVSTData();
    TPropertyEditLink* VSTCreateEditor(IInterface* node, int column);
    void OnVSTEndEdit(int column, QWidget* editor, IKWO_ZXFJKC_JTCYItem& member);
    QString CellText(IKWO_ZXFJKC_JTCYItem& member, int column);
    void btnAddClick();
    void btnDeleteClick();

    std::string nsrid_;
    Ref<IKWO_ZXFJKC_NsrJTCYItem> family_;
    bool modified_ = false;
    std::unique_ptr<TVSTGridViewer> grid_;
    TKWOEdit* edtXM_ = nullptr;
    TKWOEdit* edtZZLX_ = nullptr;
    TKWOEdit* edtZZHM_ = nullptr;
};

// Shows the family members of the payee modally. Always false.
bool ShowZXFJKCJTCYEdit(const std::string& nsrid, QWidget* parent = nullptr);

}  // namespace kwo::ui
