#pragma once
// The one-off data repair of every module start (before the login): it marks itself done in the user
// configuration and reports problems only as error traces.

namespace kwo::shell {

// Gives the rows of the non-wage income tables without a unique id ("WYID" NULL or '') one: a new id
// per agent, payee, month and item, shared by the income table and its change, tax and change-tax
// tables (the non-resident income table and its change table likewise). All or nothing; done once
// ("Init"/"MutilNonWage" = "1").
class TMutilNonWage {
  public:
    bool IsDone();
    void Execute();

  private:
    bool DoWork();
};

void MutilNonWage() noexcept;

// Area 32: lines "cryptType=0017" (blanks around allowed, the key as written) of the user settings file
// become "cryptType=0006"; done once ("ModifyCryptType_JS"/"Modified" = "1"). A missing file is traced
// and tried again at the next start.
void ModifyCryptType_JS() noexcept;

}  // namespace kwo::shell
