/*
 * Maps Windows-style file names, which ignore letter case, onto a case-sensitive file system.
 * resolve walks a path one component at a time and asks findEntry for the entry matching each name
 * ignoring case. It stops correcting at the first component that does not exist. Every listing
 * goes through list, which compiles one MaskMatcher per call, filters the folder's entries and
 * sorts them with sortCaseInsensitive, so listFiles, listFolders and matchPathMask share one
 * order. confined refuses absolute, drive-lettered and ".." names before it checks isInside and
 * resolves the rest.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace platform::paths {

namespace {

void sortCaseInsensitive(QStringList& names)
{
    // Names compare ignoring case first, and ties fall back to QString's code-unit order, so "b",
    // "a", "A" sort as "A", "a", "b".
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;  // equal ignoring case: a stable, byte-wise tie-break
    });
}

// The entry of `folder` whose name equals `name` ignoring case; the exact
// spelling wins when it exists.
QString findEntry(const QString& folder, const QString& name)
{
    // An empty folder means the current directory.
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The exact spelling is tried first, which needs no listing and keeps that spelling when
    // several entries differ only in case.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    // Hidden and System are added so that dot-files and special files can be found as well.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList matches;
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            matches << e;
    if (matches.isEmpty())
        return {};
    // Several entries can match, for example "Readme" and "README". The tie-break makes the choice
    // fixed: "README" wins, because 'E' sorts before 'e'.
    sortCaseInsensitive(matches);
    return matches.first();
}

// A file mask as Windows reads it, compiled once for a whole folder listing.
class MaskMatcher {
public:
    // An empty mask, "*" and "*.*" leave all_ true, so every name matches without building a
    // regular expression.
    explicit MaskMatcher(const QString& mask)
    {
        // "*.*" matches names without a dot too, as on Windows.
        if (mask.isEmpty() || mask == QLatin1String("*") || mask == QLatin1String("*.*"))
            return;
        // Only "*" and "?" are wildcards; everything else, brackets included, is
        // literal (a shell-style conversion would read "[1]" as a character class).
        QString pattern;
        // For example, "a?.txt" becomes "a.\.txt", which matches "ab.TXT" but not "a.txt".
        for (const QChar c : mask) {
            if (c == QLatin1Char('*'))
                pattern += QLatin1String(".*");
            else if (c == QLatin1Char('?'))
                pattern += QLatin1Char('.');
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        // Anchoring makes the whole name match, so "*.cnt" does not accept "x.cnt.bak".
        expression_ = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
        all_ = false;
    }
    bool matches(const QString& fileName) const { return all_ || expression_.match(fileName).hasMatch(); }

private:
    QRegularExpression expression_;
    bool all_ = true;
};

QStringList list(const QString& folder, const QString& mask, QDir::Filters filters)
{
    // The folder is resolved case-insensitively before listing, and an empty folder means ".".
    QDir dir(resolve(folder.isEmpty() ? QStringLiteral(".") : folder));
    const MaskMatcher matcher(mask);
    QStringList out;
    // The caller's filters choose files or folders. Hidden is added so that dot-files are listed
    // when the mask allows them.
    for (const QString& e : dir.entryList(filters | QDir::Hidden | QDir::NoDotAndDotDot))
        if (matcher.matches(e))
            out << e;
    sortCaseInsensitive(out);
    return out;
}

} // namespace

QString fromWindows(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

QString resolve(const QString& path)
{
    const QString native = fromWindows(path);
    // An empty path, or one that already exists as spelled, is returned without walking its
    // components.
    if (native.isEmpty() || QFileInfo::exists(native))
        return native;
    const bool absolute = native.startsWith(QLatin1Char('/'));
    // Empty parts come from leading or doubled slashes. They are skipped below, so "a//b" comes
    // out as "a/b".
    const QStringList parts = native.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // A relative walk starts empty, which findEntry reads as the current directory.
    QString current = absolute ? QStringLiteral("/") : QString();
    bool resolving = true;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        QString chosen = part;
        // "." and ".." are kept as written, and lookup goes on in the folder they lead to.
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString found = findEntry(current, part);
            // Once a component is missing, resolving stays false for the rest of the path.
            if (found.isEmpty())
                resolving = false;  // the rest does not exist: keep the caller's spelling
            else
                chosen = found;
        }
        if (!current.isEmpty() && !current.endsWith(QLatin1Char('/')))
            current += QLatin1Char('/');
        current += chosen;
    }
    // A trailing slash is kept. If only "docs" exists, "Docs/new/" becomes "docs/new/".
    if (native.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

QString followLinks(const QString& path)
{
    constexpr int kMaxLinks = 40;   // as the kernel allows before ELOOP
    QString current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        // Qt gives the target as an absolute path, even when nothing exists there.
        current = info.symLinkTarget();
    }
    // After 40 links the chain counts as a loop, and the path is returned as given.
    return path;
}

// Builds a fresh matcher on every call, whereas list compiles one matcher for a whole folder.
bool matchesMask(const QString& fileName, const QString& mask) { return MaskMatcher(mask).matches(fileName); }

QStringList listFiles(const QString& folder, const QString& mask) { return list(folder, mask, QDir::Files); }

QStringList listFolders(const QString& folder, const QString& mask) { return list(folder, mask, QDir::Dirs); }

QStringList matchPathMask(const QString& pathMask)
{
    const QString native = fromWindows(pathMask);
    const int slash = native.lastIndexOf(QLatin1Char('/'));
    // The path splits at the last slash: "*.cnt" gives folder "." and mask "*.cnt", and "/a.txt"
    // gives "/" and "a.txt".
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : native.left(slash));
    const QString mask = native.mid(slash + 1);
    const QString resolvedFolder = resolve(folder);
    QStringList out;
    for (const QString& name : listFiles(resolvedFolder, mask))
        out << QDir(resolvedFolder).filePath(name);
    return out;
}

bool isInside(const QString& base, const QString& path)
{
    const QString b = QDir::cleanPath(QDir(base).absolutePath());
    // `path` is taken relative to `base`, and cleaning collapses any "..".
    const QString p = QDir::cleanPath(QDir(base).absoluteFilePath(fromWindows(path)));
    // The added slash keeps "/data/base2" from counting as inside "/data/base". `b` ends in a
    // slash only when it is the root.
    return p == b || p.startsWith(b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/'));
}

QString confined(const QString& base, const QString& name)
{
    const QString native = fromWindows(name);
    // Refuses "/x", as well as "C:x" through its colon in second place.
    if (native.isEmpty() || native.startsWith(QLatin1Char('/')) || (native.size() > 1 && native[1] == QLatin1Char(':')))
        return {};
    // Any ".." component is refused, even "a/../b", which would stay inside `base`.
    if (native.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    if (!isInside(base, native))
        return {};
    return resolve(QDir(base).filePath(native));
}

} // namespace platform::paths
