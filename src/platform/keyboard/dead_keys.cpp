#include "dead_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace platform::dead_keys {

namespace {

struct Accent {
    xkb_keysym_t sym;
    char16_t spacing;    // the character the dead key shows
    char16_t combining;  // the combining mark that composes with a letter
};

// Some accents have two spacing forms in use (´ and ', ° and ˚); the first row
// for a keysym is the one reported, every row is accepted when composing.
constexpr Accent kAccents[] = {
    {XKB_KEY_dead_grave, u'`', 0x0300},
    {XKB_KEY_dead_acute, 0x00B4, 0x0301},
    {XKB_KEY_dead_acute, u'\'', 0x0301},
    {XKB_KEY_dead_circumflex, u'^', 0x0302},
    {XKB_KEY_dead_tilde, u'~', 0x0303},
    {XKB_KEY_dead_macron, 0x00AF, 0x0304},
    {XKB_KEY_dead_breve, 0x02D8, 0x0306},
    {XKB_KEY_dead_abovedot, 0x02D9, 0x0307},
    {XKB_KEY_dead_diaeresis, 0x00A8, 0x0308},
    {XKB_KEY_dead_diaeresis, u'"', 0x0308},
    {XKB_KEY_dead_abovering, 0x00B0, 0x030A},
    {XKB_KEY_dead_abovering, 0x02DA, 0x030A},
    {XKB_KEY_dead_doubleacute, 0x02DD, 0x030B},
    {XKB_KEY_dead_caron, 0x02C7, 0x030C},
    {XKB_KEY_dead_cedilla, 0x00B8, 0x0327},
    {XKB_KEY_dead_ogonek, 0x02DB, 0x0328},
    {XKB_KEY_dead_iota, 0x037A, 0x0345},
    {XKB_KEY_dead_belowdot, u'.', 0x0323},
    {XKB_KEY_dead_stroke, u'/', 0x0338},
};

} // namespace

bool isDead(xkb_keysym_t sym)
{
    return (sym >= XKB_KEY_dead_grave && sym <= XKB_KEY_dead_longsolidusoverlay)
        || (sym >= XKB_KEY_dead_a && sym <= XKB_KEY_dead_greek);
}

QString accentOf(xkb_keysym_t sym)
{
    for (const Accent& a : kAccents)
        if (a.sym == sym)
            return QString(QChar(a.spacing));
    return {};
}

QString compose(const QString& accent, const QString& next)
{
    if (next == QLatin1String(" "))
        return accent;
    if (accent.size() == 1 && next.size() == 1 && next.at(0).isLetter()) {
        for (const Accent& a : kAccents) {
            if (QChar(a.spacing) != accent.at(0))
                continue;
            const QString composed = (next + QChar(a.combining)).normalized(QString::NormalizationForm_C);
            if (composed.size() == 1)
                return composed;
            break;
        }
    }
    return accent + next;
}

} // namespace platform::dead_keys
