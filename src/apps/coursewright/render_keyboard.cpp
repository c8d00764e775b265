#include "render_keyboard.h"

#include "platform/paths.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstdio>

namespace coursewright {

namespace {

struct RenderOptions {
    QString layoutFile;
    QString outFile;
    QString activate;
    bool all = false;
    QString mark;
    QString error;
    QString hint;
    int delay = 0;
    int at = -1;
    bool dark = false;
    bool oneColor = false;
    QStringList deadKeys;
};


bool number(const QString& text, int* out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        return false;
    *out = value;
    return true;
}

bool parse(const QStringList& args, RenderOptions& o, QString* error)
{
    qsizetype i = 0;
    QStringList positional;
    while (i < args.size()) {
        const QString& a = args[i];
        if (a == QLatin1String("--render-keyboard")) {
            ++i;
            continue;
        }
        if (a == QLatin1String("--all") || a == QLatin1String("--dark") || a == QLatin1String("--one-color")) {
            bool& flag = a == QLatin1String("--all") ? o.all : a == QLatin1String("--dark") ? o.dark : o.oneColor;
            if (flag) {
                *error = a + QStringLiteral(" given twice");
                return false;
            }
            flag = true;
            ++i;
            continue;
        }
        if (!a.startsWith(QLatin1String("--"))) {
            positional << a;
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = a + QStringLiteral(" needs a value");
            return false;
        }
        const QString& value = args[i + 1];
        i += 2;
        if (a == QLatin1String("--activate"))
            o.activate = value;
        else if (a == QLatin1String("--mark"))
            o.mark = value;
        else if (a == QLatin1String("--error"))
            o.error = value;
        else if (a == QLatin1String("--hint"))
            o.hint = value;
        else if (a == QLatin1String("--dead"))
            o.deadKeys << value;
        else if (a == QLatin1String("--delay") || a == QLatin1String("--at")) {
            if (!number(value, a == QLatin1String("--delay") ? &o.delay : &o.at)) {
                *error = a + QStringLiteral(" takes a number of milliseconds, not \"") + value + QLatin1Char('"');
                return false;
            }
        } else {
            *error = QStringLiteral("unknown option ") + a;
            return false;
        }
    }
    if (positional.size() != 2) {
        *error = QStringLiteral("a layout file and an output file are needed");
        return false;
    }
    if (o.all && !o.activate.isEmpty()) {
        *error = QStringLiteral("--activate and --all exclude each other");
        return false;
    }
    if (o.at >= 0 && o.delay == 0) {
        *error = QStringLiteral("--at needs --delay");
        return false;
    }
    o.layoutFile = positional[0];
    o.outFile = positional[1];
    return true;
}

// Plays the delayed-marking timer up to `at` ms after marking: every time
// its interval has run out by then, it fires.
void runTimerUntil(typing_data::gui::TKeyboard& keyboard, int at)
{
    int elapsed = 0;
    while (keyboard.DelayTimer.isActive() && elapsed + keyboard.DelayTimer.interval() <= at) {
        elapsed += keyboard.DelayTimer.interval();
        keyboard.DelayTimerTimer();
    }
    keyboard.DelayTimer.stop();
}

// The names of the tab, Enter, Backspace and space keys come from the
// installation's English texts (KORVALA_ROOT, else the program's folder);
// without them those keys show the missing-text marker.
QString installationFolder()
{
    const QString root = qEnvironmentVariable("KORVALA_ROOT");
    return root.isEmpty() ? QCoreApplication::applicationDirPath() : root;
}

void loadKeyNames(settings::TLocalize& texts, const QString& root)
{
    texts.setFolder(root);
    texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full);
}

// A layout named as it is found: a path that exists as given, else a file of
// the installation's keyboards folder ("qwerty.kbd").
QString layoutPath(const QString& given, const QString& root)
{
    if (QFileInfo::exists(given))
        return QFileInfo(given).absoluteFilePath();
    const QString inFolder = platform::paths::resolve(QDir(root).filePath(QStringLiteral("keyboards/") + given));
    return QFileInfo::exists(inFolder) ? inFolder : given;
}

} // namespace

QString renderKeyboardUsage()
{
    return QStringLiteral(
        "usage: coursewright --render-keyboard KBD OUT.png [--activate CHARS | --all] [--mark TEXT]\n"
        "         [--error TEXT] [--hint TEXT] [--delay MS] [--at MS] [--dead CHAR]... [--one-color] [--dark]\n"
        "  KBD          a layout file, or the name of one in the installation's keyboards folder\n"
        "  --delay MS   marks show after MS milliseconds; --at MS draws the keyboard MS after marking\n"
        "  --dead CHAR  a dead-key press of CHAR after marking (repeatable)\n"
        "  --one-color  every finger in one colour, as the policy disable_colorkbd asks\n");
}

bool isRenderKeyboardCall(const QStringList& args)
{
    return args.contains(QStringLiteral("--render-keyboard"));
}

int runRenderKeyboard(const QStringList& args, workspace::Workspace& ws)
{
    RenderOptions o;
    QString error;
    if (!parse(args, o, &error)) {
        std::fprintf(stderr, "coursewright: %s\n%s", qPrintable(error), qPrintable(renderKeyboardUsage()));
        return 2;
    }
    const QString root = installationFolder();
    loadKeyNames(ws.texts, root);
    typing_data::TKeyDataExt layout;
    const int status = layout.LoadFromFile(layoutPath(o.layoutFile, root), &ws.texts);
    if (status != 1 || layout.Keys.empty()) {
        std::fprintf(stderr, "coursewright: the layout %s cannot be loaded (status %d)\n", qPrintable(o.layoutFile),
                     status);
        return 1;
    }
    ws.settings.DisableColorKeyboard = o.oneColor;

    typing_data::gui::TKeyboard keyboard(&layout, nullptr, o.dark);
    keyboard.OneColor = o.oneColor;
    QPalette palette = keyboard.palette();
    palette.setColor(QPalette::Window, o.dark ? QColor(0x20, 0x20, 0x22) : QColor(Qt::white));
    keyboard.setPalette(palette);
    if (o.all)
        keyboard.ActivateAll();
    else if (!o.activate.isEmpty())
        keyboard.ActivateChars(o.activate);
    keyboard.MarkKeys(o.mark, o.error, o.hint, o.delay);
    if (o.delay > 0)
        runTimerUntil(keyboard, o.at >= 0 ? o.at : o.delay);
    for (const QString& dead : o.deadKeys)
        keyboard.deadkeyPressed(dead, true);

    QImage picture(keyboard.sizeHint(), QImage::Format_RGB32);
    picture.fill(palette.color(QPalette::Window));
    keyboard.resize(picture.size());
    keyboard.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    const QString out = QFileInfo(o.outFile).absoluteFilePath();
    if (!picture.save(out, "PNG")) {
        std::fprintf(stderr, "coursewright: %s cannot be written\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace coursewright
