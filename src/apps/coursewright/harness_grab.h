#pragma once
// Every picture the harness takes of a window or page goes through here: it
// is written as PNG, and with --check-layout the page's geometry is checked
// at the same moment (controls outside their parent, visible neighbours on
// top of each other, keys outside their keyboard). Each fault is printed as
// a "layout: " line and a clean page as "layout ok: FILE", so that a walk over
// every page can be checked from a shell.
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace coursewright {

// Takes --check-layout out of the arguments; true when it was there.
bool takeCheckLayoutOption(QStringList& args);

class PageGrabber {
public:
    explicit PageGrabber(bool checkLayout = false) : checkLayout_(checkLayout) {}

    // Writes a picture of `page` into `file` (checking its layout first when
    // asked to); the picture's size, or nothing after saying on standard
    // error that the file could not be written.
    std::optional<QSize> save(QWidget& page, const QString& file) const;

    bool checksLayout() const { return checkLayout_; }

private:
    bool checkLayout_;
};

// The faults of `page`, less what the book's pages draw over something else
// on purpose.
QStringList pageLayoutFaults(const QWidget& page);

} // namespace coursewright
