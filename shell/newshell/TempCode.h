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

}  // namespace kwo::shell
