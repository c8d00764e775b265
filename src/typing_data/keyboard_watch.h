#pragma once
// What an on-screen keyboard built on a layout needs to know about that
// layout object: whether it still exists, whether its keys were replaced
// since the keyboard last looked (the keyboard keeps pointers to keys), and
// how many keyboards are attached (a reload frees keys they all hold).
//
// A layout that is moved into replaces its keys but stays the same object
// with the same keyboards attached; a layout built by moving is a new object.
#include <QtGlobal>
#include <memory>

namespace typing_data {

class KeyboardWatch {
public:
    KeyboardWatch() = default;
    KeyboardWatch(const KeyboardWatch&) = delete;
    KeyboardWatch& operator=(const KeyboardWatch&) = delete;
    KeyboardWatch(KeyboardWatch&&) noexcept {}
    KeyboardWatch& operator=(KeyboardWatch&&) noexcept
    {
        keysReplaced();
        return *this;
    }

    // Expires when the layout object goes.
    std::weak_ptr<const int> life() const { return life_; }
    // Changes whenever the layout's keys are freed.
    quint64 generation() const { return generation_; }
    void keysReplaced() { ++generation_; }

    int attached() const { return attached_; }
    void attach() { ++attached_; }
    void detach()
    {
        if (attached_ > 0)
            --attached_;
    }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    quint64 generation_ = 0;
    int attached_ = 0;
};

} // namespace typing_data
