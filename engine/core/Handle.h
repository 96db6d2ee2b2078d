// Weak handles: how anything but the tree refers to a node or a component. A handle reads as
// empty once its target is destroyed, so "is the old header still there" is a plain check.
//
// Handles that are copied while a template is being copied (as members of the copied
// components, or captured in their actions) are remapped to the copy's objects afterwards; see
// CloneScope.h.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Object;

// Shared between an object and every handle to it; the object clears `target` when it goes.
struct LifeToken {
    Object* target = nullptr;
};

class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(std::shared_ptr<LifeToken> token) : token_(std::move(token)) {}
    HandleBase(const HandleBase& other);
    HandleBase(HandleBase&& other) noexcept;
    HandleBase& operator=(const HandleBase& other);
    HandleBase& operator=(HandleBase&& other) noexcept;
    ~HandleBase();

    Object* raw() const { return token_ ? token_->target : nullptr; }
    bool expired() const { return raw() == nullptr; }
    void reset() { token_.reset(); }

    // Used by the template copier: point this handle at another object's token.
    void retarget(std::shared_ptr<LifeToken> token) { token_ = std::move(token); }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::shared_ptr<LifeToken> token) : HandleBase(std::move(token)) {}

    // A handle to a derived type converts to a handle to its base.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : HandleBase(other) {}

    // get() needs T complete; the tests below work on a forward-declared T too.
    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return raw() != nullptr; }
    bool operator==(const Handle& other) const { return raw() == other.raw(); }
    bool operator==(std::nullptr_t) const { return raw() == nullptr; }
};

}  // namespace engine
