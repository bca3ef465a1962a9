#pragma once
// The bureau peer's desk of the special additional deductions that payees claimed (docs/BureauMessages.md,
// "Special additional deductions"): the records a test scripts per agent and year; J108 prepares those
// changed after the request's gxsj under its yblsh, J109 hands them out package by package.

#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace kwo::localbureau {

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
               service == "J125" || service == "J126" || service == "J111" || service == "J112";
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
    // J111 keeps the persons of each declaration under its yblsh; J112 answers each person with the
    // verdict scripted for its file number (default: accepted, holding every record sent but deletions).
    struct DeclareVerdict {
        std::string clzt = "SUCCESS";
        std::string cljgms;
        bool holdsRecords = true;  // false: the answer carries no record lists
        std::string record;        // non-empty: the feedback record as it stands (JSON text)
    };
    void SetDeclareVerdict(const std::string& zrrdah, DeclareVerdict verdict);
    // The next J111 is refused with the code.
    void RefuseDeclaration(const std::string& errorCode, const std::string& message);
    // J112 of the serial answers "10042" this often; "null" data when `nullData`.
    void SetFeedbackWaits(const std::string& yblsh, int polls);
    void SetFeedbackNullData(bool nullData);
    // What a J111 carried: its keys, each envelope as sent, each business message (the decoded JSON
    // array of person objects).
    struct Declaration {
        std::string yblsh, djxh, rzfs, bcbsrys, bsryzs;
        std::vector<std::string> envelopes, messages;
    };
    std::vector<Declaration> Declarations() const;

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

    // What requests made of the desk, for a snapshot of the bureau (see DeclarationDesk::State).
    nlohmann::json State() const;
    void Restore(const nlohmann::json& state);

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

    struct Declared {
        std::vector<std::pair<std::string, std::string>> persons;  // file number, person object
        int waits = 0;
    };
    std::vector<Declaration> declarations_;
    std::map<std::string, Declared> declared_;  // by yblsh
    std::map<std::string, DeclareVerdict> verdicts_;
    std::map<std::string, int> feedbackWaits_;
    bool nullFeedback_ = false;
    std::string refuseDeclareCode_, refuseDeclareMessage_;

    void AnswerDeclaration(const std::string& plainJson, std::string& type, std::string& errorCode,
                           std::string& errorMessage, std::string& data);
    void AnswerFeedback(const std::string& plainJson, std::string& type, std::string& errorCode,
                        std::string& errorMessage, std::string& data);
    void AnswerPersonList(const std::string& service, const std::string& plainJson, std::string& type,
                          std::string& errorCode, std::string& errorMessage, std::string& data);
    void AnswerPersons(const std::string& plainJson, std::string& type, std::string& errorCode,
                       std::string& errorMessage, std::string& data);
};

}  // namespace kwo::localbureau
