#pragma once
// Reference-counted interfaces found by GUID, and the Ref<T> smart pointer that holds them.
//
// An interface is an abstract class that derives (virtually not needed) from IInterface and names its
// identifier with KWO_INTERFACE. Objects cross module boundaries only as interfaces: callers never
// depend on a class of another module, and identity is asked through QueryInterface, never RTTI.

#include <atomic>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/core/Guid.h"

namespace kwo {

class IInterface {
  public:
    static constexpr Guid IID = Guid::Parse("{00000000-0000-0000-C000-000000000046}");

    // On success stores an AddRef'd pointer of the asked interface in *out and answers true.
    virtual bool QueryInterface(const Guid& iid, void** out) noexcept = 0;
    virtual int AddRef() noexcept = 0;
    virtual int Release() noexcept = 0;

  protected:
    ~IInterface() = default;
};

#define KWO_INTERFACE(guid_text) static constexpr ::kwo::Guid IID = ::kwo::Guid::Parse(guid_text)

// Owning pointer to an interface: one reference while it holds the pointer.
template <class T>
class Ref {
  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : p_(p) {  // takes a new reference
        if (p_)
            p_->AddRef();
    }
    Ref(const Ref& o) noexcept : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
    noexcept : Ref(static_cast<T*>(o.get())) {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& o) noexcept {
        Ref(o).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    // Wraps a pointer that already carries a reference (as QueryInterface hands out).
    static Ref Adopt(T* p) noexcept {
        Ref r;
        r.p_ = p;
        return r;
    }
    // Gives the reference up to the caller.
    T* Detach() noexcept { return std::exchange(p_, nullptr); }

    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

  private:
    T* p_ = nullptr;
};

// Asks an interface of another: an empty Ref when the object does not implement it.
template <class T, class U>
Ref<T> Query(U* from) noexcept {
    void* out = nullptr;
    if (from && from->QueryInterface(T::IID, &out) && out) {
        return Ref<T>::Adopt(static_cast<T*>(out));
    }
    return {};
}
template <class T, class U>
Ref<T> Query(const Ref<U>& from) noexcept {
    return Query<T>(from.get());
}

// Same object behind two interface references (compares the IInterface identity).
bool SameObject(IInterface* a, IInterface* b) noexcept;

// Intrusive reference count for implementations. A new object counts 0 and may be deleted directly;
// the first Ref takes it to 1, and the last Release deletes it.
class RefCounted {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    int AddRefImpl() noexcept { return ++count_; }
    int ReleaseImpl() noexcept {
        int n = --count_;
        if (n == 0)
            delete this;
        return n;
    }
    int RefCount() const noexcept { return count_.load(); }

  protected:
    virtual ~RefCounted() = default;

  private:
    std::atomic<int> count_{0};
};

// Answers `iid` from interface I of `self` or from one of I's bases (`using Base = IParent;`).
template <class I, class Self>
bool AnswerInterface(Self* self, const Guid& iid, void** out) noexcept {
    if (iid == I::IID) {
        *out = static_cast<I*>(self);
        return true;
    }
    if constexpr (requires { typename I::Base; }) {
        if constexpr (!std::is_same_v<typename I::Base, IInterface>) {
            return AnswerInterface<typename I::Base>(static_cast<I*>(self), iid, out);
        }
    }
    return false;
}

// Implements IInterface for a class over a list of interfaces. QueryInterface answers every listed
// interface, the bases each names with `using Base = IParent;`, and IInterface itself.
//
//   class TFoo : public kwo::Implements<TFoo, IFoo, IBar> { ... };
//
// Interfaces derive their parent interface virtually (`class IBar : public virtual IFoo`), so that an
// implementation that extends another (Extends below) shares one subobject of every interface.
template <class Self, class... Intfs>
class Implements : public RefCounted, public virtual Intfs... {
  public:
    bool QueryInterface(const Guid& iid, void** out) noexcept override {
        *out = nullptr;
        if (iid == IInterface::IID) {
            *out = static_cast<IInterface*>(static_cast<First*>(this));
        } else {
            (AnswerInterface<Intfs>(this, iid, out) || ...);
        }
        if (*out)
            AddRefImpl();
        return *out != nullptr;
    }
    int AddRef() noexcept override { return AddRefImpl(); }
    int Release() noexcept override { return ReleaseImpl(); }

  private:
    using First = std::tuple_element_t<0, std::tuple<Intfs...>>;
};

// An implementation that extends another implementation with further interfaces.
//
//   class TQueryCondition : public kwo::Extends<TQueryCondition, TBusinessObject, IQueryCondition> { ... };
template <class Self, class Base, class... Intfs>
class Extends : public Base, public virtual Intfs... {
  public:
    using Base::Base;

    bool QueryInterface(const Guid& iid, void** out) noexcept override {
        *out = nullptr;
        if ((AnswerInterface<Intfs>(this, iid, out) || ...)) {
            Base::AddRef();
            return true;
        }
        return Base::QueryInterface(iid, out);
    }
    int AddRef() noexcept override { return Base::AddRef(); }
    int Release() noexcept override { return Base::Release(); }
};

}  // namespace kwo
