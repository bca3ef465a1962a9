#pragma once
// What the bureau's desks for JSON services have in common: the bureau asks each in turn whether it
// serves a request's service, takes its business answer, and keeps what requests made of it in its
// snapshots.

#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace kwo::localbureau {

class JsonDesk {
  public:
    virtual ~JsonDesk() = default;

    virtual bool Serves(const std::string& service) const = 0;
    // The business answer: an empty `error` and the data, or the error.
    virtual void Answer(const std::string& service, const std::string& plainJson, std::string& error,
                        std::string& data) = 0;

    // What requests made of the desk, for a snapshot of the bureau (see DeclarationDesk::State).
    virtual nlohmann::json State() const = 0;
    virtual void Restore(const nlohmann::json& state) = 0;

  protected:
    mutable std::mutex mutex_;
};

}  // namespace kwo::localbureau
