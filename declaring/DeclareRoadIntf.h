#pragma once
// What every declaring module's declaration manager offers its screens beside IKWO_DeclareManager: the
// income month the whole module works on, the month's record, and the declaring road's workflows.
// A module's own interface (on IKWO_DeclareRoadOf, below) has the record operations typed to its
// records and adds its own checks.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>
#include <vector>

#include "declaring/DeclareInfo.h"

namespace kwo {

class IKWO_DeclareRoad : public virtual IKWO_DeclareManager {
  public:
    KWO_INTERFACE("{71FBE415-CF49-456E-8DCA-0887A40C06A7}");
    using Base = IKWO_DeclareManager;

    // Takes the income month of the system business information; -1 when it cannot be had.
    virtual int Init() = 0;
    // The income month "yyyyMM": read once (Init), then kept until SetSDYF or ClearCurrentDeclareInfo.
    // Callers that need it for many rows ask once per operation.
    virtual std::string GetSDYF() = 0;
    // The record of the current month: the cached one, else the stored one, else (for a month without
    // any record) a new one that is stored at once; null when that fails, or when the month's rows do
    // not read as one record.
    virtual Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() = 0;
    // Moves to another month (compared without regard to case) and loads its record, which may be null.
    virtual void SetSDYF(const std::string& sdyf) = 0;
    virtual Ref<IKWO_DeclareInfos> NewDeclareInfos() = 0;
    // The current month's record exists and allows fetching the feedback.
    virtual bool IsDeclared() = 0;
    // Drops the record of the month and the month itself: the next use reads the month again.
    virtual void ClearCurrentDeclareInfo() = 0;

    // The workflows. Each refuses a record that is null, not one of the module's or not in a state
    // that allows the action; the progress view may be null. The record passed in carries the stored
    // state afterwards.
    //
    // Declare writes the documents, stores the record as sent and waiting (SBBZ 2, SBFKBZ 5) and sends
    // it (service 6012). -1 when the bureau refused it (the record is declarable again) and also when
    // the outcome is unknown (no answer, an answer that does not read, a result code that is no known
    // success): the record then stays sent and waiting, and only a feedback run decides it.
    virtual int Declare(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // The record's declaration files into `files`, made as Declare makes them; Declare then sends these
    // when nothing they were made from changed since (the record, the database, the files), and makes
    // them anew otherwise.
    virtual int MakeDeclareFiles(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                                 IProgressView* progress) = 0;
    // (FeedBack, of IKWO_DeclareManager: the bureau's feedback, service 6022, one package per
    // transaction; the report is a result file, error code 2, its name the message; -1 also when a
    // package could not be applied, which then changed nothing.)
    //
    // A new amendment record of the month (SBLX 1, SBCS + 1) after the month's data were backed up.
    virtual int StartAmend(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // Restores the backup and deletes the unsent amendment record; the previous record is current.
    // Refused for a month that was never backed up.
    virtual int RevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // Requests the invalidation of a successful declaration (service 6047); feedback decides it.
    virtual int InvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // Whether InvalidDeclare would send the record's invalidation now: false with the reason it would
    // refuse it with in the error record. Nothing is stored or sent; the record follows its stored row.
    virtual bool MayInvalidate(IKWO_DeclareInfo* info) = 0;
    // The module's checks before a month is declared: true when every check passes; the error record
    // holds code 1 and a JSON object of the failing checks' messages ("{}" when none failed). False
    // also when a check could not run.
    virtual bool CanDeclare() = 0;
    // The module's main document written anew as the encrypted query copy; `flag` is not used.
    virtual bool GenerateQueryFile(IKWO_DeclareInfo* info, std::string& fileName, int flag) = 0;
};

// The declaring road with the record operations typed to a module's record interface `Record`. A
// module's interface derives from it and names IKWO_DeclareRoad as its Base.
template <class Record>
class IKWO_DeclareRoadOf : public virtual IKWO_DeclareRoad {
  public:
    using RecordIntf = Record;
    using IKWO_DeclareManager::LoadData;

    // An empty record of the module's kind (report category only).
    virtual Ref<Record> NewDeclareInfo() = 0;
    // The month's record with the highest SBCS; null when there is none, when the query fails or does
    // not give exactly one row.
    virtual Ref<Record> LoadData(const std::string& sdyf) = 0;
};

}  // namespace kwo

// A module's declare manager interface NAME, which adds nothing to the road of its record interface
// RECORD, with its identity; inside namespace kwo.
#define KWO_DECLARE_ROAD_INTERFACE(NAME, RECORD, ID)         \
    class NAME : public virtual IKWO_DeclareRoadOf<RECORD> { \
      public:                                                \
        KWO_INTERFACE(ID);                                   \
        using Base = IKWO_DeclareRoad;                       \
    };
