#pragma once
// The bureau peer's desk of the special additional deductions that payees claimed (docs/BureauMessages.md,
// "Special additional deductions"): the records a test scripts per agent and year; J108 prepares those
// changed after the request's gxsj under its yblsh, J109 hands them out package by package. Test code only.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kwo::bureau_test {

// How the desk answers the requests it prepares from now on.
struct DeductionScript {
    int waits = 0;             // J109 answers "10042" this often for a new serial before the first package
    int recordsPerList = 100;  // records per list
    int listsPerPackage = 2;   // lists per package
    int brokenList = -1;       // this list (counting from 0 over the whole answer) is no zip
    int shortBy = 0;           // the last list's bcjls is this much below its records
    bool wrongDbzs = false;    // dbzs of every package but the last says one package fewer
};

class DeductionDesk {
  public:
    static bool IsDeskService(const std::string& service) {
        return service == "J108" || service == "J109" || service == "J127" || service == "J124" ||
               service == "J125" || service == "J126";
    }

    // The bureau's records of the agent (its registration serial) and year: one JSON object text each, with
    // the "zxgxsj" that J108 compares.
    void SetRecords(const std::string& djxh, const std::string& kcnd, std::vector<std::string> records);
    void SetScript(DeductionScript script);
    // The J127 answer element of a person (its file number as "zrrdah" and the lists of every kind); a
    // person asked for without one is answered with the number alone. `errorCode` non-empty refuses the
    // next J127 with it.
    void SetPersonAnswer(const std::string& zrrdah, const std::string& element);
    void RefusePersonDownload(const std::string& errorCode, const std::string& message);
    // The persons whose deductions changed for the agent (registration serial) and year, each with the
    // time of the change ("yyyy-MM-dd hh:mm:ss"), in the order the list names them (repeats allowed).
    // J124 counts those after sjqjq, J125/J126 list them; `ybbz` makes J125 send the client to J126,
    // `packed` makes J126 zip its fknr.
    struct PersonListScript {
        bool ybbz = false;
        bool packed = true;
        std::string sjqjz = "2019-03-01 12:00:00";
    };
    void SetChangedPersons(const std::string& djxh, const std::string& kcnd,
                           std::vector<std::pair<std::string, std::string>> persons, PersonListScript script);
    // A J-code service of the desk: type, error code and message, data (JSON text).
    void Answer(const std::string& service, const std::string& plainJson, std::string& type,
                std::string& errorCode, std::string& errorMessage, std::string& data);

    struct Request {
        std::string service, yblsh, gxsj;
        int dbxh = 0;
        std::vector<std::string> persons;  // J127: the file numbers asked for, in order
        std::string person;                // J127: the first person object as the request carried it
    };
    std::vector<Request> Requests() const;

  private:
    struct Prepared {
        std::vector<std::string> records;
        DeductionScript script;
        int waits = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> records_;  // djxh + "/" + kcnd
    DeductionScript script_;
    std::map<std::string, Prepared> prepared_;  // by yblsh
    std::vector<Request> requests_;
    std::map<std::string, std::string> personAnswers_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> changed_;  // djxh + "/" + kcnd
    PersonListScript listScript_;
    std::string refuseCode_, refuseMessage_;

    void AnswerPersonList(const std::string& service, const std::string& plainJson, std::string& type,
                          std::string& errorCode, std::string& errorMessage, std::string& data);
    void AnswerPersons(const std::string& plainJson, std::string& type, std::string& errorCode,
                       std::string& errorMessage, std::string& data);
};

}  // namespace kwo::bureau_test
