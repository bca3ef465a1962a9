#pragma once
// The once-only repairs the old-rules desk runs at its start on what earlier versions left behind.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/corehub/UserConfigIntf.h"
#include "framework/corehub/UserDBConfigIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo::olddesk {

// An installation whose only active agent record never got its id (-1): that agent's rows of every
// table move to id 0, in one transaction, all or none. Tables the database lacks are passed over.
// 0 repaired, 1 nothing to repair, -1 failed (the rows stay as they were; the reason traced).
int AmendKJYWRID(IDBMechanism& db);

// The lines of a UserConfig.ini with the retired certificate kinds of one area replaced: a line that
// reads "cryptType=0015" once trimmed becomes "cryptType=0020", "cryptType=0017" becomes
// "cryptType=0006"; other lines stay as they are.
std::string ModifyCryptTypeLines(const std::string& text);

// One agent of the installation as the agent-information manager lists it.
struct TRepairAgent {
    int id = 0;  // KJYWRID
    std::string djxh;
    std::string nsrsbh;
};

// What the repairs read of the running client. Folders end without a delimiter or with one, either way.
struct TRepairContext {
    std::string areaCode;                    // the platform's area code
    std::filesystem::path subAppFolder;      // the running sub-application's folder
    std::filesystem::path subAppRootFolder;  // its root folder
    std::filesystem::path userConfigFolder;  // the folder of UserConfig.ini
    IUserConfig* userConfig = nullptr;
    IDBMechanism* db = nullptr;
    IUserDBConfig* userDBConfig = nullptr;
    // The installation's agents; 0 when listed.
    std::function<int(std::vector<TRepairAgent>&)> loadAgents;
    // The system setting: the client offers to remember the declaration password.
    bool saveSBMM = false;
    // The platform's conversion of a stored setting value (the remember flag of "SAVEPWD").
    std::function<std::string(const std::string&)> convertStoredValue;
};

// The once-only repairs. Each keeps its done-flag in the user configuration, never stops the start-up
// and traces what it did; a repair that stops on a failure runs again at the next start.

// Area 32: the retired certificate kinds of UserConfig.ini (ModifyCryptTypeLines).
void ModifyCryptType_JS(const TRepairContext& context);
// Area 23: every agent's "cryptType" other than "0022" is cleared.
void ModifyCryptType_HLJ(const TRepairContext& context);
// The folder of an area's whitelist: the first four characters for the cities that have their own
// (2102, 3302, 3502, 3702, 4403), the first two otherwise.
std::string RegionFolderName(const std::string& areaCode);
// Marks the payees of the region's "BMDList.txt" (resident identity card numbers) as whitelisted.
void SetNsrItemsBaiMingDan(const TRepairContext& context);
// Area 31: restores the declaration numbers of 2017-06 from "AppComs/Difference/31/WYSBH.txt".
void RepairDeclareInfos(const TRepairContext& context);
// Deletes the retired updater "Dorrance.exe" two folders above the sub-application.
void DeleteSXUpdateTools(const TRepairContext& context);
// Moves the remembered declaration passwords of UserConfig.ini into the agents' database settings and
// removes them from the file: the stored form is copied, never opened.
void TransferSBMMtoDB(const TRepairContext& context);
// Area 33 (not 3302): backups hint when made; area 65: the backup configuration goes.
void ModifyDBBackupConfig(const TRepairContext& context);
// Removes the stale payee-list column settings of UserConfig.ini.
void ClearNsrjcxxInUserConfig(const TRepairContext& context);

// The repairs of the start-up after the login, and those at its end, each group in its order.
void RunRepairsAfterLogin(const TRepairContext& context);
void RunRepairsAtEnd(const TRepairContext& context);

}  // namespace kwo::olddesk
