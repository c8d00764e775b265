/*
 * Builds three hash tables from a key list, one per lookup pass, each mapping a caption text to
 * the position of the first key carrying it and that caption's index; a lookup is then a single
 * hash probe.
 */
#include "typing_data/keydata_caption_index.h"

namespace typing_data {

namespace {
// Keeps the first key: later keys with the same caption never win a lookup.
void addFirst(QHash<QString, KeyCaptionIndex::Hit>& table, const QString& caption, int key, int index)
{
    // Empty captions are never indexed, and an existing entry is kept: with keys #3 and #7 both
    // showing "a", the table answers #3.
    if (!caption.isEmpty() && !table.contains(caption))
        table.insert(caption, KeyCaptionIndex::Hit{key, index});
}

KeyCaptionIndex::Hit find(const QHash<QString, KeyCaptionIndex::Hit>& table, const QString& caption)
{
    const auto it = table.constFind(caption);
    // A missing caption gives a default Hit with key -1, which found() reports as not found.
    return it == table.constEnd() ? KeyCaptionIndex::Hit{} : *it;
}
} // namespace

void KeyCaptionIndex::clear()
{
    plain_.clear();
    shifted_.clear();
    other_.clear();
}

void KeyCaptionIndex::rebuild(const std::vector<std::unique_ptr<TKeyInfoExt>>& keys)
{
    // Clearing first drops captions of keys the list no longer holds.
    clear();
    for (size_t k = 0; k < keys.size(); ++k) {
        const TKeyInfoExt& key = *keys[k];
        const int pos = static_cast<int>(k);
        for (const QString& alternative : TKeyInfoExt::alternatives(key.Captions[0]))
            addFirst(plain_, alternative, pos, 0);
        addFirst(shifted_, key.Captions[1], pos, 1);
        // Pass 3 walks the keys in order and, within a key, the rising index.
        for (int i = 2; i < kCaptionCount; ++i)
            addFirst(other_, key.Captions[static_cast<size_t>(i)], pos, i);
    }
}

KeyCaptionIndex::Hit KeyCaptionIndex::plain(const QString& caption) const { return find(plain_, caption); }
KeyCaptionIndex::Hit KeyCaptionIndex::shifted(const QString& caption) const { return find(shifted_, caption); }
KeyCaptionIndex::Hit KeyCaptionIndex::other(const QString& caption) const { return find(other_, caption); }

} // namespace typing_data
