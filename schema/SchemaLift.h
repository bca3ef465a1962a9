#pragma once
// The schema upgrade: reads the recorded version from CSB, selects the newer version steps of the
// upgrade file and applies them in ascending version order inside one transaction. Any failing
// statement ends the run and rolls everything back; on success the reached version is recorded in CSB
// in the same transaction, and the database identifier row is added when it is missing.

#include <cstdint>
#include <string>

#include "framework/module/BusinessObject.h"
#include "schema/NamedInterfaceList.h"
#include "schema/SchemaDialect.h"
#include "schema/SchemaLiftIntf.h"
#include "schema/UpgradeInfo.h"

namespace kwo {

class TSchemaLift : public Extends<TSchemaLift, TBusinessObject, ISchemaLift> {
  public:
    static constexpr int kMaxPendingSteps = 389;

    TSchemaLift();

    std::string GetErrorMsg() override { return lastMessage_; }
    int Execute(const std::string& fileName, IDBMechanism* db, IProgressView* progress) override;

  private:
    int ExecUpdateDBByXML(const std::string& fileName, IDBMechanism* db, IProgressView* progress);
    int ExecUpdate();
    void DoTableUpgrade(IXMLTableUpgradeType* tables);
    void DoFieldAdd(IXMLFieldADDType* fields);
    void DoFieldUpgrade(IXMLFieldUpgradeType* fields);
    void DoValueInsert(IXMLValueInsertType* sqls);
    void CreateTable(IXMLTableType* table);
    std::string BuildPrimaryKey(IXMLPrimarykeyType* key);
    void DropTable(IXMLTableType* table);

    std::string GetDBVersion();
    // Records the version the run reached (the Version text of the last applied step).
    void WriteDBVersion(const std::string& version);
    void AddOrUpdateDBWYID();

    bool RunQuery(const std::string& sql, const std::string& failureText);
    // Throws when the statement fails, with the failure text, "||", the statement and the reason.
    void RunCommand(const std::string& sql, const std::string& failureText);

    void StartProgress();
    void StepProgress(int n);
    void FinishProgress();

    Ref<INamedInterfaceList> pending_;
    uint8_t dbKind_ = 0;
    std::string lastMessage_;
    Ref<IDBQuery> query_;
    Ref<IDBCommand> command_;
    Ref<IProgressView> progress_;
    Ref<IDBMechanism> db_;
};

}  // namespace kwo
