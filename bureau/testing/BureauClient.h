#pragma once
// A client of the local bureau as any local process may be one, for the tests that hold the bureau to
// what it promises: it registers agents (QY01), declares months with real packages (6012), asks their
// feedback (6022), invalidates them (6047) and sends signed J-code requests, with the transport's own
// scheme functions, and reads what the bureau says back.

#include <httplib.h>

#include <map>
#include <memory>
#include <string>

namespace kwo::localbureau {

// An HTTPS connection to the bureau on the port of 127.0.0.1, its certificate verified against the CA
// file, presenting the client certificate beside it (kClientCertName, kClientKeyName) when there is one.
std::unique_ptr<httplib::SSLClient> BureauConnection(int port, const std::string& caFile);

class BureauClient {
  public:
    // Presents the client certificate beside the CA file (kClientCertName, kClientKeyName), as the
    // bureau's own data folder holds them.
    BureauClient(int port, std::string caFile);
    // Presents the certificate and key of the files given; none when they are empty.
    BureauClient(int port, std::string caFile, std::string clientCert, std::string clientKey);

    // What the bureau answered a form posted below /sbzs/: the HTTP status (-1: no answer), SB_HEAD's
    // RESULT and MESSAGE, the feedback package's words (sfcg, fkxx of sbfk.xml or zffk.xml), and every
    // answer file beside SB_HEAD.xml by its name.
    struct Answer {
        int status = -1;
        std::string result, message;
        std::string sfcg, fkxx;
        std::map<std::string, std::string> files;
    };
    // The registration serial the bureau gives the taxpayer number (QY01); empty when refused.
    std::string Register(const std::string& nsrsbh);
    // A declaration number of the agent made now, in the client's form; `serial` tells apart the ones
    // made in one second.
    static std::string DeclarationNumber(const std::string& nsrsbh, int serial);
    // A withholding declaration of the month ("yyyyMM") by the agent, first ("0") or amending ("1"), of
    // one payee whose tax still due is `tax` ("12.34").
    Answer Declare(const std::string& djxh, const std::string& wysbh, const std::string& month,
                   const std::string& sblx, const std::string& tax);
    // The form of that declaration, as it is posted; `forms` the zip of its forms (empty: the one of
    // that payee).
    static httplib::MultipartFormDataItems DeclarationForm(const std::string& djxh, const std::string& wysbh,
                                                           const std::string& month, const std::string& sblx,
                                                           const std::string& tax, std::string forms = {});
    Answer Post(const httplib::MultipartFormDataItems& form) { return Form(form); }
    // Its feedback (6022), of the invalidation `zfpch` when given.
    Answer Feedback(const std::string& djxh, const std::string& wysbh, const std::string& zfpch = {});
    Answer Invalidate(const std::string& djxh, const std::string& wysbh, const std::string& zfpch);
    // A signed J-code request below /dkdj/api/: the HTTP status (-1: no answer), the answer's JSON and
    // its data opened. `sequence` and `date` are the headers sent ("-": left out; empty: made now); the
    // signature covers `signedSequence` and `signedDate` when given, else the headers.
    struct Signed {
        std::string sequence, date, signedSequence, signedDate;
    };
    int Json(const std::string& service, const std::string& json, std::string& answer, std::string& data,
             Signed how = {});
    // The rows of the declared reports of the months (CX01, "yyyy-MM"), as the data's JSON text.
    std::string DeclaredReports(const std::string& djxh, const std::string& from, const std::string& to);
    // The business file of the earlier months of the income month ("yyyy-MM") that J078 answers; empty
    // when it answers none.
    std::string EarlierMonths(const std::string& djxh, const std::string& month);

  private:
    Answer Form(const httplib::MultipartFormDataItems& form);
    int port_;
    std::string caFile_;
    std::string clientCert_, clientKey_;
    int serial_ = 0;  // of the sequence ids made
};

}  // namespace kwo::localbureau
