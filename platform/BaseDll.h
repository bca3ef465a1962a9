#pragma once
// A library of the portal family loaded by path, with its exports looked up by name. Only a file inside
// the program's own folder is ever loaded. An export that is missing is an empty entry; a call through
// an empty entry does nothing.

#include <initializer_list>
#include <map>
#include <string>

namespace kwo::stage {

class TBaseDll {
  public:
    explicit TBaseDll(std::string path) : path_(std::move(path)) {}
    virtual ~TBaseDll() { Unload(); }
    TBaseDll(const TBaseDll&) = delete;
    TBaseDll& operator=(const TBaseDll&) = delete;

    // Loads the library unless it is loaded or no file is there; then binds the entries.
    bool Load();
    bool IsLoaded() const { return handle_ != nullptr; }
    void Unload() noexcept;
    const std::string& Path() const { return path_; }
    // The reason of the last failed load.
    const std::string& LoadError() const { return loadError_; }

    // The bound address of an export, null when it is missing.
    template <class F>
    F Entry(const char* name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : reinterpret_cast<F>(it->second);
    }

  protected:
    // The export names looked up after a load.
    virtual std::initializer_list<const char*> EntryNames() const = 0;

  private:
    std::string path_;
    void* handle_ = nullptr;
    std::string loadError_;
    std::map<std::string, void*, std::less<>> entries_;
};

// The first of the paths whose file exists; the last one when none does.
std::string FirstExisting(std::initializer_list<std::string> paths);
// The program's folder and this module's folder, each with a trailing "/".
std::string ProgramFolderText();
std::string ModuleFolderText();

}  // namespace kwo::stage
