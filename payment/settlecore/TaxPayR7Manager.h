#pragma once
// The withheld-tax payment service behind ITaxPayR7Manager. Its tables are JKZB (batches), JKMX (their
// levy details) and SFXY (agreements), every statement filtered by the current agent.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "declaring/DeclareInfo.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"

namespace kwo {

class IDBRecord;

class TTaxPayR7Manager : public Extends<TTaxPayR7Manager, TBusinessObject, ITaxPayR7Manager> {
  public:
    TTaxPayR7Manager();

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    int LoadObjects(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                    IProgressView* progress) override;
    int DownLoadXY(Ref<ITaxPayR7XYItems>& list, IProgressView* progress) override;
    int LoadXYObjects(Ref<ITaxPayR7XYItems>& list) override;
    int DownLoadMX(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                   IProgressView* progress) override;
    int PayTax_YB(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, IProgressView* progress) override;
    int FeedBack_YB(ITaxPayR7PCQueryCondition* condition, ITaxPayR7PCItems* batches,
                    IProgressView* progress) override;
    bool CanFeedBack() override;
    Ref<ITaxPayR7PCQueryCondition> NewPCQueryCondition() override;
    Ref<ITaxPayR7XYItems> NewXYItems() override;
    Ref<ITaxPayR7PCItems> NewPCItems() override;
    std::string GetPayTaxModel() override;
    void SetPayTaxModel(const std::string& model) override;

    // Parts the tests drive directly.
    //
    // Every declaration of the installed declaring modules. A module that fails is named in the error
    // record (-1), and the list still holds the others' declarations.
    int LoadDeclareInfos(Ref<IKWO_DeclareInfos>& list);
    // Saved by the module of its form code; -1 with a message for a code no module declares.
    int SaveDeclareInfo(IKWO_DeclareInfo* info);
    // The agreements of a 6042 answer file into `list` and the table (inside the caller's transaction).
    int DoSaveXY(const std::string& answerFile, ITaxPayR7XYItems* list);
    // The batches of a 6043 answer file, against the declarations given.
    int DoSaveMX(const std::string& answerFile, IKWO_DeclareInfos* declarations, ITaxPayR7PCItems* list);
    // The JSON debit request (and whether it goes as J053).
    int BuildKKQQFile(std::string& request, ITaxPayR7XYItem* agreement, bool& asJ053,
                      ITaxPayR7PCItems* batches);
    // Applies an asynchronous debit result (the J023 data object) to the batches; the outcome value:
    // 0 every batch paid, 2 some partly, 1 otherwise.
    int DealWithKKFK_JSON(ITaxPayR7PCItems* batches, const nlohmann::json& reply);
    // Each batch's debit code becomes its state and its declaration's payment flag and message.
    int UpadteJKZT(ITaxPayR7PCItems* batches);
    int UpdateJKZB(ITaxPayR7PCItems* batches, ITaxPayR7XYItem* agreement);
    // "yyyy年MM月", or both months joined by " 至 ".
    static std::string GetPeriodText(ITaxPayR7PCQueryCondition* condition);

  private:
    int Agent();
    int UpdateZSPM(ITaxPayR7PCItem* batch);
    int GetZSPMs(ITaxPayR7PCItem* batch);
    int UpdateSFXY(ITaxPayR7XYItems* list);
    bool Exec(const std::string& sql, const char* where);
    // Runs the query and hands each row over; false (2002007) when it cannot be read.
    bool EachRow(const std::string& sql, const std::function<void(IDBRecord*)>& row);
    // The answer file of an XML post: the last entry other than SB_HEAD.xml; empty unless the head and
    // at least one more entry came.
    static std::string AnswerFile(class INetInfo* request);
    void ArrearsMessage(ITaxPayR7PCQueryCondition* condition);
    int DoFeedBack_YB(ITaxPayR7PCItem* batch, std::string& data);
    void MarkFailed(ITaxPayR7PCItem* batch);
    std::string CAProofFile();

    Ref<IErrorInfo> error_;
};

}  // namespace kwo
