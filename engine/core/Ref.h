// Intrusive, single-threaded reference counting for engine objects, with strong (RefPtr)
// and weak (WeakPtr) handles.
//
// Contract:
// - A Ref starts with a count of 0; the first RefPtr that takes it raises it to 1. When the
//   last strong handle lets go, the object is deleted at once. Engine dispatchers hold a
//   RefPtr to the target for the length of a callback, so an object released inside its own
//   callback is destroyed only after that dispatch returns. Only the target is held: code
//   that releases another object (a button's handler closing the popup around it) and still
//   uses it hands it to Director::releaseAfterDispatch().
// - WeakPtr never keeps an object alive; lock() gives an empty RefPtr once it is gone.
// - Not thread-safe: everything runs on the main thread.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_refs; }
    void release() {
        if (--_refs == 0) {
            delete this;
        }
    }
    int refCount() const { return _refs; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    template <typename T>
    friend class WeakPtr;
    struct WeakBlock {
        int weakRefs = 0;
        bool alive = true;
    };
    WeakBlock* weakBlock();
    // Drops one weak reference; frees the block when it was the last and the object is gone.
    static void dropWeak(WeakBlock* block);

    int _refs = 0;
    WeakBlock* _weak = nullptr;
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p) {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <typename U>
    RefPtr(RefPtr<U>&& o) noexcept : _p(o.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() {
        T* p = _p;
        _p = nullptr;
        if (p) p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }
    // Gives up ownership without releasing; the caller takes over the reference.
    T* detach() {
        T* p = _p;
        _p = nullptr;
        return p;
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a._p == b._p; }
    friend bool operator==(const RefPtr& a, const T* b) { return a._p == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a._p == nullptr; }

private:
    T* _p = nullptr;
};

template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <typename T, typename U>
RefPtr<T> refCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* p) { assign(p); }
    WeakPtr(const RefPtr<T>& p) { assign(p.get()); }
    WeakPtr(const WeakPtr& o) : _p(o._p), _block(o._block) {
        if (_block) ++_block->weakRefs;
    }
    WeakPtr& operator=(const WeakPtr& o) {
        if (this != &o) {
            drop();
            _p = o._p;
            _block = o._block;
            if (_block) ++_block->weakRefs;
        }
        return *this;
    }
    WeakPtr& operator=(T* p) {
        drop();
        assign(p);
        return *this;
    }
    ~WeakPtr() { drop(); }

    bool expired() const { return !_block || !_block->alive; }
    // The object if it still lives, else nullptr. Does not keep it alive.
    T* get() const { return expired() ? nullptr : _p; }
    RefPtr<T> lock() const { return RefPtr<T>(get()); }
    void reset() { drop(); }

private:
    void assign(T* p) {
        if (!p) return;
        _p = p;
        _block = static_cast<Ref*>(p)->weakBlock();
        ++_block->weakRefs;
    }
    void drop() {
        Ref::WeakBlock* b = _block;
        _block = nullptr;
        _p = nullptr;
        if (b) Ref::dropWeak(b);
    }

    T* _p = nullptr;
    Ref::WeakBlock* _block = nullptr;
};

}  // namespace engine
