#pragma once
// The caption index of a layout: for every caption text, the first key (in
// file order) that types it in each of the three lookup passes — caption 0
// (with its "|" alternatives), caption 1, and captions 2..20. Lookups run on
// every keystroke and for every character of course material, so they must
// not walk the key list.
#include "typing_data/keydata_keyinfo.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace typing_data {

class KeyCaptionIndex {
public:
    struct Hit {
        int key = -1;     // position in the key list; -1 = no key
        int index = 0;    // control index of the matching caption
        bool found() const { return key >= 0; }
    };

    void rebuild(const std::vector<std::unique_ptr<TKeyInfoExt>>& keys);
    void clear();

    Hit plain(const QString& caption) const;     // pass 1
    Hit shifted(const QString& caption) const;   // pass 2
    Hit other(const QString& caption) const;     // pass 3

private:
    QHash<QString, Hit> plain_;
    QHash<QString, Hit> shifted_;
    QHash<QString, Hit> other_;
};

} // namespace typing_data
