/*
 * Builds one four-character drill group. Form 4 returns the caller's four drawn characters as they
 * are. Forms 0 to 3 draw two characters and lay them into a shape, and form 3 takes its shape from
 * the caller.
 */
#include "typing_data/pattern_groups.h"

#include "platform/random.h"
#include "platform/services.h"

namespace typing_data {

namespace {

constexpr int kGroup = 4;
constexpr int kAllDrawnForm = 4;

QString shaped(QStringView shape, QChar a, QChar b)
{
    QString group;
    // Any letter of the shape other than 'a' takes b.
    for (QChar letter : shape)
        group += letter == u'a' ? a : b;
    return group;
}

} // namespace

QChar randomCharOf(const QString& set) { return set.at(platform::random().random(static_cast<int>(set.size()))); }

QString patternGroup(int form, QStringView fourthShape, const std::function<QString(int)>& draw)
{
    static constexpr QStringView kShapes[] = {u"abab", u"aabb", u"abba"};
    if (form == kAllDrawnForm)
        return draw(kGroup);
    const QString ab = draw(2);
    return shaped(form < 3 ? kShapes[form] : fourthShape, ab[0], ab[1]);
}

} // namespace typing_data
