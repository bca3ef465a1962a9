#pragma once
// The filings of technology-achievement conversions, one screen for both families: 10-03 lists the
// equity-reward filings, 10-04 the cash-reward filings. A family is a description (its captions, its
// grid columns, its manager behind a small face, whether the screen fetches waiting feedback as it
// opens); the screen itself is the same. The selected rows (their boxes follow the selection) are what
// deleting, sending and feedback work on; after a send the wait dialog runs for the filings the
// bureau took, then their feedback is fetched.

#include <QEvent>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filings/FilingListScreen.h"
#include "framework/core/Interface.h"

class QLabel;
class QTreeWidget;

namespace kwo {
class IErrorInfo;
class IItems;
class IKWO_YHBA_KJCGSBInfo;
class IProgressView;
}  // namespace kwo

namespace kwo::ui {

class TKWOSpeedButton;

// The message by which a screen fetches the feedback of its waiting filings once it is shown.
inline const QEvent::Type kAutoFeedBackEvent = static_cast<QEvent::Type>(0x8101);

// What the screen asks of a family's manager.
class KJCGFilings {
  public:
    virtual ~KJCGFilings() = default;
    virtual Ref<IErrorInfo> Error() = 0;
    virtual Ref<IItems> NewList() = 0;
    // The agent's filings into `into` (made when null); nonzero on failure.
    virtual int Load(Ref<IItems>& into, IProgressView* progress) = 0;
    virtual int Delete(IKWO_YHBA_KJCGSBInfo* info) = 0;
    virtual int Declare(IItems* list, IProgressView* progress) = 0;
    virtual int FeedBack(IItems* list, IProgressView* progress) = 0;
    virtual std::string StatusName(int sbzt) = 0;
    // A new empty filing; null (and the reason in Error) when none can be made.
    virtual Ref<IKWO_YHBA_KJCGSBInfo> NewRecord() = 0;
};

// A grid column: caption, the record's property it shows and sorts by, its kind (0 text, 1 and 2
// numbers, 8 dates), its width and its cell text.
struct KJCGColumn {
    const char* caption;
    const char* prop;
    int type;
    int width;
    std::function<QString(IKWO_YHBA_KJCGSBInfo*, KJCGFilings&)> text;
};

struct KJCGScreenKind {
    const char* title;      // the screen's caption
    const char* label;      // the heading beside the month
    const char* traceName;  // the class name the trace shows
    std::vector<KJCGColumn> columns;
    // Record number shown in the delete report.
    const char* recordNumberProp;
    // Fetches the feedback of every waiting filing once the screen is shown.
    bool feedbackOnShow;
    // Null (and the reason in the trace) when the manager cannot be had.
    std::function<std::unique_ptr<KJCGFilings>()> filings;
    // The family's editor of one filing: true when it ended without a failed save.
    std::function<bool(IKWO_YHBA_KJCGSBInfo*)> edit;
};

class Tfrm_KJCGDeclare : public TFilingListScreen {
    Q_OBJECT
  public:
    // Throws when the filing service cannot be had: the screen is then not opened.
    Tfrm_KJCGDeclare(const KJCGScreenKind& kind, QWidget* parent);
    ~Tfrm_KJCGDeclare() override;

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The editors are dialogs: no detail screen stands in place of the list.
    void CloseDetail() override {}

  private:
    void LoadRecords();
    void RefreshData();
    void InitOperations();
    void EnableSpeedButtons(bool enabled);
    Ref<IItems> GetSelectedItems() const;
    void AddData();
    void ModifyData();
    void EditFocusedRecord();
    void DeleteData();
    void SendData();
    void FetchFeedback();
    void OnAutoFeedBack();
    // Runs the feedback of the list under the buttons' lock and shows its report.
    void RunFeedback(IItems* list, bool wait);
    void RepaintRows();
    Ref<IKWO_YHBA_KJCGSBInfo> RecordAt(int row) const;

    const KJCGScreenKind& kind_;
    std::unique_ptr<KJCGFilings> filings_;
    Ref<IItems> records_;
    bool syncing_ = false;

    QLabel* lblSDYF_ = nullptr;
    std::vector<TKWOSpeedButton*> buttons_;
    TKWOSpeedButton* btnAdd_ = nullptr;
    TKWOSpeedButton* btnModify_ = nullptr;
    TKWOSpeedButton* btnDel_ = nullptr;
    TKWOSpeedButton* btnFSSB_ = nullptr;
    TKWOSpeedButton* btnHQFK_ = nullptr;
    QTreeWidget* grid_ = nullptr;
};

// 10-03: the equity-reward filings ("科技成果转化备案表").
class Tfrm_KJCGZHBADeclare : public Tfrm_KJCGDeclare {
    Q_OBJECT
  public:
    explicit Tfrm_KJCGZHBADeclare(QWidget* parent = nullptr);
};

// 10-04: the cash-reward filings ("科技成果转化现金奖励备案"); waiting feedback is fetched as it opens.
class Tfrm_KJCGZHXJJLBADeclare : public Tfrm_KJCGDeclare {
    Q_OBJECT
  public:
    explicit Tfrm_KJCGZHXJJLBADeclare(QWidget* parent = nullptr);
};

}  // namespace kwo::ui
