#pragma once
// The result of a spreadsheet import, shown inside the importing screen: how many records were read,
// correct and faulty, either list page by page, and the user's choices: submit the correct records,
// export the faulty ones, or check the corrected file again. The importing screen does the work
// through three handlers; 0 means success.

#include <QLabel>
#include <QStackedWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/BaseVSTMgr.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/FrmImportExcelRole.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/QombPanel.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

struct ImportResultHandlers {
    std::function<int(IItems* correct)> save;
    std::function<int(const std::string& fileName, IItems* correct,
                      const std::vector<TExcelColumnInfoRec>& mapping, IItems* faulty)>
        recheck;
    std::function<int(IItems* faulty, IColumnInfos* faultyColumns)> exportFaulty;
};

class TfrmYKYJShowExcelContent : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    TfrmYKYJShowExcelContent(const std::string& fileName, Ref<TBaseVSTMgr> correct, Ref<TBaseVSTMgr> faulty,
                             ImportResultHandlers handlers, std::vector<TExcelColumnInfoRec> mapping,
                             QWidget* parent = nullptr);

    void ShowForm();
    void RefreshData();
    void RefreshCaption();
    void RefreshForm();
    // The tabs, the pager and the buttons.
    void ShowFaulty(bool faulty);
    void PriorPage();
    void NextPage();
    void ApplyPageSize();
    void Submit();
    void ExportFaulty();
    void Recheck();
    void Finish();

    bool FaultyShown() const { return faultyShown_; }
    bool Saved() const { return saved_; }
    QString Summary() const { return summary_->text(); }
    QString PageText() const { return pageLabel_->text(); }
    QString CountText() const { return countLabel_->text(); }
    TKWOEdit* PageSizeEdit() const { return pageSize_; }
    QWidget* FaultyTab() const { return faultyTab_; }
    QWidget* CorrectTab() const { return correctTab_; }
    QWidget* FinishPanel() const { return finishPanel_; }
    TKWOSpeedButton* SubmitButton() const { return submit_; }
    TKWOSpeedButton* ExportButton() const { return export_; }
    TKWOSpeedButton* RecheckButton() const { return recheck_; }

  private:
    TBaseVSTMgr& Shown() const { return faultyShown_ ? *faulty_ : *correct_; }
    int Count(const Ref<TBaseVSTMgr>& m) const;
    QLabel* Tab(const QString& caption, QWidget*& tabWidget, QLabel*& countLabel, QWidget*& bar);

    std::string fileName_;
    Ref<TBaseVSTMgr> correct_;
    Ref<TBaseVSTMgr> faulty_;
    ImportResultHandlers handlers_;
    std::vector<TExcelColumnInfoRec> mapping_;
    bool faultyShown_ = false;
    bool saved_ = false;
    int read_ = 0;        // the records read from the file
    int savedCount_ = 0;  // the records saved from it
    QLabel* summary_;
    QWidget* faultyTab_;
    QWidget* correctTab_;
    QLabel* faultyCaption_;
    QLabel* correctCaption_;
    QLabel* faultyCount_;
    QLabel* correctCount_;
    QWidget* faultyBar_;
    QWidget* correctBar_;
    QStackedWidget* pages_;
    QWidget* correctPanel_;
    QWidget* faultyPanel_;
    QWidget* finishPanel_;
    QWidget* resultPanel_;
    TVSTGridViewer* correctGrid_;
    TVSTGridViewer* faultyGrid_;
    QLabel* pageLabel_;
    QLabel* countLabel_;
    TKWOEdit* pageSize_;
    TKWOSpeedButton* recheck_;
    TKWOSpeedButton* export_;
    TKWOSpeedButton* submit_;
    TKWOSpeedButton* finish_;
};

// Embeds the result screen in |parent| and shows it; it stays until "取消" or "完成" closes it.
TfrmYKYJShowExcelContent* ShowImportExcelResult(QWidget* parent, const std::string& fileName,
                                                Ref<TBaseVSTMgr> correct, ImportResultHandlers handlers,
                                                std::vector<TExcelColumnInfoRec> mapping,
                                                Ref<TBaseVSTMgr> faulty);

}  // namespace kwo::ui
