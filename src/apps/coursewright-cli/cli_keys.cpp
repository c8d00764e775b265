// coursewright-cli inspect keys: what a key types in a keyboard layout, for
// authors who check a layout file against the system's keymaps.
#include "command.h"

#include "platform/keyboard/layout_ids.h"
#include "platform/keyboard/xkb_layout_service.h"

namespace {

const QStringList kWords = {QStringLiteral("inspect"), QStringLiteral("keys")};

// Characters below the space are shown as code points, so every line stays one line.
QString shown(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() < 0x20 ? QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                                  : QString(c);
    return out;
}

int runKeys(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    // A dangling "--layout" or "--scan" stays in args and makes a usage error.
    const QString layoutOption = cli::takeOption(args, QStringLiteral("--layout"));
    QString scanText = cli::takeOption(args, QStringLiteral("--scan"));
    platform::KeyState state;
    state.shift = cli::takeFlag(args, QStringLiteral("--shift"));
    state.altGr = cli::takeFlag(args, QStringLiteral("--altgr"));
    state.ctrl = cli::takeFlag(args, QStringLiteral("--ctrl"));
    state.capsLock = cli::takeFlag(args, QStringLiteral("--caps"));
    if (!args.isEmpty() || scanText.isEmpty())
        return cli::usageError(kWords, io);

    if (scanText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        scanText = scanText.mid(2);
    bool ok = false;
    const int scanCode = scanText.toInt(&ok, 16);
    if (!ok || scanCode <= 0 || scanCode > 0xFFFF) {
        io.err << "coursewright-cli: \"" << scanText << "\" is not a hexadecimal scan code" << Qt::endl;
        return 2;
    }

    platform::XkbLayoutService service;
    const QString layout = layoutOption.isEmpty() ? service.activeLayoutName() : layoutOption.trimmed();
    if (!service.canCompile(layout)) {
        io.err << "coursewright-cli: no keymap for the keyboard layout \"" << layout << "\"" << Qt::endl;
        return 1;
    }
    const platform::KeyTranslation key = service.translateIn(layout, scanCode, state);
    io.out << "vk=0x" << QStringLiteral("%1").arg(key.virtualKey, 2, 16, QLatin1Char('0')).toUpper() << '\n';
    if (key.dead)
        io.out << "dead=" << key.text << '\n';
    else
        io.out << "char=" << shown(key.text) << '\n';
    if (key.control)
        io.out << "control=yes\n";
    io.out << "layout=" << platform::layout_ids::windowsIdForName(layout) << Qt::endl;
    return 0;
}

const bool registered = cli::registerCommand(
    kWords, QStringLiteral("[--layout NAME] --scan HEX [--shift] [--altgr] [--ctrl] [--caps]"),
    QStringLiteral("virtual key and character of a scan code in an XKB layout (\"de\", \"us(intl)\")"), runKeys);

} // namespace
