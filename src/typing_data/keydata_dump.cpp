/*
 * Renders a loaded layout as plain text: one "name: value" line per setting, a line for each
 * hand's control-key table, and one line per key with its fields, flag letters, neighbour links
 * and non-empty captions. Keys refer to one another by their position in Keys, written "#n", so
 * the text does not depend on where the keys sit in memory. Captions pass through quotedCaption so
 * control characters cannot break a line.
 */
#include "typing_data/keydata_dump.h"

#include "typing_data/keydata_ext.h"

namespace typing_data {

namespace {

QString yesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

QString keyRef(const TKeyDataExt& data, const TKeyInfoExt* key)
{
    if (!key)
        return QStringLiteral("-");
    // A linear scan, so each reference costs up to one pass over Keys; null gives "-" above, and a
    // pointer not in Keys gives "?" below.
    for (size_t i = 0; i < data.Keys.size(); ++i)
        if (data.Keys[i].get() == key)
            return u'#' + QString::number(i);
    return QStringLiteral("?");
}

QString controls(const TKeyDataExt& data, const std::array<TKeyInfoExt*, kCaptionCount>& table)
{
    QStringList parts;
    // Only occupied slots are listed, as "index=#key", e.g. "1=#40 3=#52"; a table with no slot
    // set prints "-".
    for (int i = 0; i < kCaptionCount; ++i)
        if (const TKeyInfoExt* key = table[static_cast<size_t>(i)])
            parts << QString::number(i) + u'=' + keyRef(data, key);
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(u' ');
}

QString flags(const TKeyInfoExt& key)
{
    // One letter per set flag in a fixed order, e.g. a dark, always-active picture key gives
    // "dap"; no flag set gives "-".
    QString f;
    if (key.Nipple)
        f += u'n';
    if (key.Dark)
        f += u'd';
    if (key.AlwaysActive)
        f += u'a';
    if (key.Hidden)
        f += u'h';
    if (key.smallFont)
        f += u's';
    if (key.HighlightError)
        f += u'z';
    if (key.BowlKey)
        f += u'b';
    if (key.PictureKey)
        f += u'p';
    return f.isEmpty() ? QStringLiteral("-") : f;
}

} // namespace

QString quotedCaption(const QString& caption)
{
    QString out = QStringLiteral("\"");
    for (QChar c : caption) {
        switch (c.unicode()) {
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\b': out += QStringLiteral("\\b"); break;
        // Quotes and backslashes are escaped so the closing quote of a caption is never ambiguous.
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
            else
                out += c;
        }
    }
    return out + u'"';
}

QString dumpKeyData(const TKeyDataExt& data)
{
    QString out;
    const auto line = [&out](const QString& name, const QString& value) { out += name + QStringLiteral(": ") + value + u'\n'; };
    // An empty layout code is written "-" so this line never ends in an empty value.
    line(QStringLiteral("layoutcode"), data.layout.isEmpty() ? QStringLiteral("-") : data.layout);
    line(QStringLiteral("languageid"), data.keyboardlanguageid);
    line(QStringLiteral("dynamic"), yesNo(data.dynamicl));
    line(QStringLiteral("materialbase"), data.materialBase);
    line(QStringLiteral("homerow"), quotedCaption(data.HomeRow));
    line(QStringLiteral("commadot"), QString::number(data.commadot));
    line(QStringLiteral("keybowl"), yesNo(data.KeyBowl));
    line(QStringLiteral("usefingers"), yesNo(data.UseFingers));
    line(QStringLiteral("defaultsize"), QStringLiteral("%1 %2").arg(data.defaultXSize).arg(data.defaultYSize));
    line(QStringLiteral("fontsize"), QStringLiteral("normal %1 small %2 index %3")
                                        .arg(data.normalFontSize).arg(data.smallFontSize).arg(data.indexFontSize));
    line(QStringLiteral("keybpicfile"), QStringLiteral("%1 %2 %3")
                                           .arg(quotedCaption(data.KeybPicFile)).arg(data.KeybPicLeft).arg(data.KeybPicTop));
    line(QStringLiteral("leftcontrols"), controls(data, data.LeftControlKeys));
    line(QStringLiteral("rightcontrols"), controls(data, data.RightControlKeys));
    line(QStringLiteral("available"), quotedCaption(data.GAvailableKeys));
    line(QStringLiteral("keys"), QString::number(data.Keys.size()));
    for (size_t i = 0; i < data.Keys.size(); ++i) {
        const TKeyInfoExt& key = *data.Keys[i];
        // Every key line starts with the same fixed fields in the same order, so lines can be
        // compared field by field.
        QString text = QStringLiteral("#%1 finger=%2 x=%3 y=%4 w=%5 h=%6 scan=%7 ctrl=%8 flags=%9")
                           .arg(i).arg(key.Finger).arg(key.X).arg(key.Y).arg(key.Width).arg(key.Height)
                           .arg(key.ScanCode).arg(key.CtrlIndex).arg(flags(key));
        // prev and next use the same "#n" references, or "-" when unset.
        text += QStringLiteral(" prev=") + keyRef(data, key.prevkey) + QStringLiteral(" next=") + keyRef(data, key.nextkey);
        // Only captions that are set are written, each with its index, e.g. 0="a" 1="A".
        for (int c = 0; c < kCaptionCount; ++c)
            if (!key.Captions[static_cast<size_t>(c)].isEmpty())
                text += u' ' + QString::number(c) + u'=' + quotedCaption(key.Captions[static_cast<size_t>(c)]);
        out += text + u'\n';
    }
    return out;
}

} // namespace typing_data
