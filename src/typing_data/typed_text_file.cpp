#include "typing_data/typed_text_file.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace typing_data {

QString typedTextFileName(const QString& typedTextBase, unsigned id)
{
    return typedTextBase + QStringLiteral(".TT") + QString::number(id);
}

bool moveTypedTextFile(const QString& typedTextBase, unsigned from, unsigned to)
{
    if (typedTextBase.isEmpty() || from == to)
        return true;
    const QString source = platform::paths::resolve(typedTextFileName(typedTextBase, from));
    if (!QFileInfo(source).isFile())
        return true;
    const QString target = platform::paths::resolve(typedTextFileName(typedTextBase, to));
    // rename() replaces an existing target in one step, so the target never
    // goes missing in between.
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace typing_data
