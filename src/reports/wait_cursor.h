#pragma once
// The hourglass while a report is drawn, taken away again however the
// drawing ends. Only a GUI application has a cursor; elsewhere (the command
// line) it does nothing.
namespace reports {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool set_ = false;
};

} // namespace reports
