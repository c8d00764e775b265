// Which key presses and clicks the monitor is told about, and the modifier
// state rebuilt from raw key events.
#include "platform/capture/hook_filter.h"
#include "platform/capture/modifier_tracker.h"
#include "platform/keyboard/virtual_keys.h"

#include <gtest/gtest.h>

namespace capture = platform::capture;
namespace hook = platform::capture::hook;
namespace vk = platform::vk;

namespace {

struct FilterCase {
    const char* what;
    int virtualKey;
    bool down;
    quint32 modifiers;
    std::optional<quint32> message;
};

const FilterCase kFilterCases[] = {
    {"plain letter", 'A', true, 0, 0x41},
    {"release", 'A', false, 0, std::nullopt},
    {"no virtual key", 0, true, 0, std::nullopt},
    {"left Shift", vk::LShift, true, capture::ShiftDown, std::nullopt},
    {"right Shift", vk::RShift, true, capture::ShiftDown, std::nullopt},
    {"left Ctrl", vk::LControl, true, capture::CtrlDown, std::nullopt},
    {"right Ctrl", vk::RControl, true, capture::CtrlDown, std::nullopt},
    {"left Alt", vk::LMenu, true, capture::AltDown, std::nullopt},
    {"AltGr key", vk::RMenu, true, capture::AltGrDown, std::nullopt},
    {"generic Shift", vk::Shift, true, 0, std::nullopt},
    {"Shift+1", '1', true, capture::ShiftDown, 0x2031},
    {"Ctrl+C", 'C', true, capture::CtrlDown, 0x1043},
    {"Alt+F is a system key", 'F', true, capture::AltDown, std::nullopt},
    {"Shift+Alt+F is a system key", 'F', true, capture::AltDown | capture::ShiftDown, std::nullopt},
    {"AltGr sets Ctrl and Alt", 'Q', true, capture::AltGrDown, 0x5051},
    {"Ctrl+Alt is AltGr", 'Q', true, capture::CtrlDown | capture::AltDown, 0x5051},
    {"Shift+AltGr", 'Q', true, capture::AltGrDown | capture::ShiftDown, 0x7051},
    {"bare F10 is a system key", vk::F1 + 9, true, 0, std::nullopt},
    {"Shift+F10 is a system key", vk::F1 + 9, true, capture::ShiftDown, std::nullopt},
    {"Ctrl+Alt+F10", vk::F1 + 9, true, capture::CtrlDown | capture::AltDown, 0x5079},
    {"F9", vk::F1 + 8, true, 0, 0x78},
    {"Caps Lock is reported", vk::Capital, true, capture::CapsLockOn, 0x14},
    {"Caps Lock state adds no bit", 'A', true, capture::CapsLockOn, 0x41},
    {"arrow", vk::Left, true, 0, 0x25},
};

TEST(HookFilter, KeyMessages)
{
    for (const FilterCase& c : kFilterCases) {
        capture::KeyEvent event;
        event.virtualKey = c.virtualKey;
        event.down = c.down;
        event.modifiers = c.modifiers;
        EXPECT_EQ(hook::keyMessageFor(event), c.message) << c.what;
    }
}

TEST(HookFilter, OnlyLeftAndRightButtonsAreClicks)
{
    EXPECT_EQ(hook::mouseMessageFor(capture::MouseButton::Left), 513);
    EXPECT_EQ(hook::mouseMessageFor(capture::MouseButton::Right), 516);
    EXPECT_EQ(hook::mouseMessageFor(capture::MouseButton::Middle), 0);
    EXPECT_EQ(hook::mouseMessageFor(capture::MouseButton::Other), 0);
}

struct TrackStep {
    int virtualKey;
    bool down;
    bool rightAltIsAltGr;
    quint32 expected;   // modifiers after the step
};

struct TrackCase {
    const char* what;
    bool capsAtStart;
    std::vector<TrackStep> steps;
};

TEST(ModifierTracker, Sequences)
{
    using namespace capture;
    const TrackCase cases[] = {
        {"both Shift keys: releasing one keeps Shift",
         false,
         {{vk::LShift, true, false, ShiftDown},
          {vk::RShift, true, false, ShiftDown},
          {vk::LShift, false, false, ShiftDown},
          {vk::RShift, false, false, 0}}},
        {"right Alt on an AltGr layout",
         false,
         {{vk::RMenu, true, true, AltGrDown}, {'Q', true, true, AltGrDown}, {vk::RMenu, false, true, 0}}},
        {"right Alt on a layout without AltGr",
         false,
         {{vk::RMenu, true, false, AltDown}, {vk::RMenu, false, false, 0}}},
        {"the press decides what right Alt is until its release",
         false,
         {{vk::RMenu, true, true, AltGrDown}, {vk::RMenu, true, false, AltGrDown}, {vk::RMenu, false, false, 0}}},
        {"Ctrl and left Alt",
         false,
         {{vk::LControl, true, false, CtrlDown},
          {vk::LMenu, true, false, CtrlDown | AltDown},
          {vk::LControl, false, false, AltDown},
          {vk::LMenu, false, false, 0}}},
        {"Caps Lock toggles on the first press only",
         false,
         {{vk::Capital, true, false, CapsLockOn},
          {vk::Capital, true, false, CapsLockOn},
          {vk::Capital, false, false, CapsLockOn},
          {vk::Capital, true, false, 0},
          {vk::Capital, false, false, 0}}},
        {"Caps Lock starts as the system has it", true, {{'A', true, false, CapsLockOn}}},
        {"other keys change nothing", false, {{'A', true, false, 0}, {vk::Left, true, false, 0}}},
    };
    for (const TrackCase& c : cases) {
        ModifierTracker tracker;
        tracker.reset(c.capsAtStart);
        int n = 0;
        for (const TrackStep& s : c.steps) {
            tracker.update(s.virtualKey, s.down, s.rightAltIsAltGr);
            EXPECT_EQ(tracker.modifiers(), s.expected) << c.what << ", step " << n;
            ++n;
        }
    }
}

} // namespace
