#pragma once
// What truly belongs to the whole process and is reached through an
// accessor instead of being passed down: the OS services table (message
// boxes, clock, code page), the desktop's keyboard layouts and printers, the
// error report and the like. Everything a program's parts share beyond that
// lives in its workspace and is passed down.
//
// Each one is held by a ProgramWide<T>: a built-in object, made on first use
// and kept for the life of the program, and possibly a replacement in force
// in its place. Programs and tests put replacements in force with the scoped
// classes below. Each puts back, when it ends, whatever was in force when it
// began, so they nest as long as they end in the reverse order of their
// start, as objects on the stack and members of one object do.
#include <utility>

namespace platform {

// The usual built-in object: a BuiltIn (T or a class derived from it) made
// on first use. A function-local static, so that making it is thread-safe.
template <class T, class BuiltIn = T>
T& madeOnFirstUse()
{
    static BuiltIn instance;
    return instance;
}

template <class T>
class ProgramWide {
public:
    using BuiltInSource = T& (*)();

    explicit ProgramWide(BuiltInSource builtIn = &madeOnFirstUse<T>) : builtIn_(builtIn) {}
    ProgramWide(const ProgramWide&) = delete;
    ProgramWide& operator=(const ProgramWide&) = delete;

    // The object in force: the replacement, else the built-in one.
    T& get() const { return replacement_ ? *replacement_ : builtIn_(); }
    // Puts `replacement` in force (nullptr: the built-in one again) and
    // returns the replacement it displaces (nullptr when that was the built-in one).
    T* replace(T* replacement) { return std::exchange(replacement_, replacement); }

private:
    BuiltInSource builtIn_;
    T* replacement_ = nullptr;
};

// `holder` names the function that gives the one ProgramWide<T> of the program.

// Puts an object someone else owns in force for the lifetime of this one.
template <class T, ProgramWide<T>& (*holder)()>
class ScopedReplacement {
public:
    explicit ScopedReplacement(T* replacement) : previous_(holder().replace(replacement)) {}
    ~ScopedReplacement() { holder().replace(previous_); }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    T* previous_;
};

// Makes a fresh T from `args` and keeps it in force for the lifetime of this
// object. It is made before it is put in force and taken out of force before
// it is destroyed.
template <class T, ProgramWide<T>& (*holder)()>
class ScopedInstance {
public:
    template <class... Args>
    explicit ScopedInstance(Args&&... args) : own_(std::forward<Args>(args)...), replacement_(&own_)
    {
    }
    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

    T* operator->() { return &own_; }
    T& get() { return own_; }

private:
    T own_;
    ScopedReplacement<T, holder> replacement_;
};

// A copy of the object in force, in force itself for the lifetime of this
// object: whatever is changed through it is undone when it ends.
template <class T, ProgramWide<T>& (*holder)()>
class ScopedCopy : public ScopedInstance<T, holder> {
public:
    ScopedCopy() : ScopedInstance<T, holder>(std::as_const(holder().get())) {}
};

} // namespace platform
