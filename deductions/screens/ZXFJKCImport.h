#pragma once
// The bulk import of filled template workbooks: up to six workers read the workbooks into sheet blocks,
// the UI thread checks each workbook by the template's rules, turns it into the six kinds' heads and
// saves them in batches (one transaction a batch, a savepoint a head), and the run ends with a summary.
// Nothing in the user's folder is deleted: failed workbooks are copied into its "无法导入的文件".

#include <QObject>
#include <QStringList>

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "deductions/deductcore/ZXFJKCMgrIntf.h"

namespace kwo::ui {

// One sheet as the rules read it: 21 x 21 cells, column first, texts trimmed.
struct ZXFJKCSheet {
    std::string name;
    std::array<std::array<std::string, 21>, 21> cells{};
    const std::string& Cell(int col, int row) const;
    // The highest row 20..1 whose columns 1-19 are not all empty; 1 when none.
    int RowCount() const;
};

struct ZXFJKCBook {
    std::string file;
    bool read = false;
    std::vector<ZXFJKCSheet> sheets;
};

// Reads a workbook with the spreadsheet service (a service of its own, so any thread may call it).
ZXFJKCBook ReadZXFJKCBook(const std::string& file);

// What a workbook's rules produced: the heads of its kinds, and the message when something was refused.
struct ZXFJKCBookResult {
    enum Outcome { Imported, Partly, NoData, Failed } outcome = Failed;
    std::string message;
    std::vector<std::pair<IKWO_ZXFJKC_Manager*, Ref<IKWO_ZXFJKC_SBZB>>> heads;
};

// The template's rules for one workbook of income year `year`.
ZXFJKCBookResult ImportZXFJKCBook(const ZXFJKCBook& book, const std::string& year);

// A supported person's deduction start: the 60th birthday, not before 2019 nor the income year.
DateTime ZXFJKCSupportStart(DateTime born, const std::string& year);

// The repair question's estimate: ten seconds a workbook, at least a minute.
int ZXFJKCRepairMinutes(int unreadable);

class TZXFJKCImport : public QObject {
    Q_OBJECT
  public:
    explicit TZXFJKCImport(QObject* parent = nullptr);
    ~TZXFJKCImport() override;

    // Starts a run over `files` (a repair run reads the unreadable ones again and offers no repair),
    // read by at most `workers` threads.
    void Start(const QStringList& files, bool repair, int workers = kWorkers);
    // Stops the run: the workbooks read so far are still checked and saved.
    void Cancel();
    bool Running() const { return running_; }
    const std::string& Summary() const { return summary_; }
    // Heads per batch transaction.
    static constexpr int kBatch = 50;
    // Reading threads of a run: reading a workbook is most of an import's time, and more threads than
    // this gained nothing on a clerk's machine.
    static constexpr int kWorkers = 6;

  signals:
    void BookRead();
    // The run ended; its summary was shown and the repair offered.
    void Finished();

  private:
    void Drain();
    void SaveBatch(std::vector<std::pair<std::string, ZXFJKCBookResult>>& batch);
    void AddFailed(const std::string& file, const std::string& message);
    void Finish(const std::string& message);
    void StopWorkers();

    std::string year_;
    std::string folder_;
    std::string failedFolder_;
    // Read by the workers while a run lasts, written only before they start. A QStringList would not
    // do: its non-const index detaches a list the caller still shares, and workers indexing it at
    // once raced over the copy (a workbook read under an empty name, never imported).
    std::vector<std::string> files_;
    bool repair_ = false;
    bool running_ = false;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> next_{0};
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::deque<ZXFJKCBook> read_;
    int processed_ = 0, full_ = 0, part_ = 0, failed_ = 0, noData_ = 0, unreadable_ = 0;
    std::string partList_, failedList_, abnormalList_, noDataList_;
    QStringList unreadableFiles_;
    std::string summary_;
};

}  // namespace kwo::ui
