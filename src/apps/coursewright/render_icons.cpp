#include "render_icons.h"

#include "toolbox/gui/program_icons.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>

namespace coursewright {

namespace {

const QString kOption = QStringLiteral("--render-icons");

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "coursewright: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writePng(const QString& path, const QPixmap& pixmap)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !pixmap.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "coursewright: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool isRenderIconsCall(const QStringList& args) { return args.contains(kOption); }

QString renderIconsUsage()
{
    return QStringLiteral("       coursewright --render-icons DIR   both programs' icons: ID.svg, ID-48.png, ID-256.png\n");
}

int runRenderIcons(const QStringList& args)
{
    const qsizetype at = args.indexOf(kOption);
    if (args.size() != 2 || at + 1 >= args.size()) {
        std::fprintf(stderr, "coursewright: --render-icons needs a folder and nothing else\n%s",
                     qPrintable(renderIconsUsage()));
        return 2;
    }
    const QString folder = args.at(at + 1);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "coursewright: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    struct Program {
        toolbox::ProgramIcon icon;
        const char* id;
    };
    const Program programs[] = {{toolbox::ProgramIcon::Coursewright, "org.korvala.Coursewright"},
                                {toolbox::ProgramIcon::Tallyhawk, "org.korvala.Strikewise"}};
    bool ok = true;
    for (const Program& program : programs) {
        const QString base = folder + u'/' + QLatin1String(program.id);
        ok = writeFile(base + QStringLiteral(".svg"), toolbox::programIconSvg(program.icon)) && ok;
        for (int size : {48, 256})
            ok = writePng(base + QStringLiteral("-%1.png").arg(size), toolbox::programPixmap(program.icon, size)) && ok;
    }
    return ok ? 0 : 1;
}

} // namespace coursewright
