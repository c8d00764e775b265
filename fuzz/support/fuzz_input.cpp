#include "fuzz_input.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/error_log.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace fuzz {

namespace {

// Counts the boxes and answers them as nobody being there would.
class QuietDialogs : public platform::Dialogs {
public:
    int messageBox(const QString&, const QString&, platform::MsgButtons buttons, platform::MsgIcon) override
    {
        ++shown;
        return platform::defaultAnswer(buttons);
    }
    QString openFileName(const platform::FileDialogRequest&) override { return {}; }
    QString saveFileName(const platform::FileDialogRequest&) override { return {}; }
    QString folderName(const platform::FileDialogRequest&) override { return {}; }

    int shown = 0;
};

struct Process {
    int argc = 1;
    char name[16] = "korvala-fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    QuietDialogs dialogs;
    QTemporaryDir scratch;
};

Process& process()
{
    // A fuzz target has no caller to hand it state: this is its whole
    // lifetime, built on the first input and kept to the end.
    static Process* p = [] {
        auto* made = new Process;
        if (!QCoreApplication::instance())
            made->app = std::make_unique<QCoreApplication>(made->argc, made->argv);
        platform::services().dialogs = &made->dialogs;
        // Readers log what they find wrong; the log belongs in the scratch
        // folder, not in the folder the fuzzer was started from.
        settings::errorLog().setFolder(made->scratch.path());
        return made;
    }();
    return *p;
}

} // namespace

void prepareProcess() { process(); }

QString scratchFolder() { return process().scratch.path(); }

QString writeInput(const uint8_t* data, size_t size, const QString& fileName)
{
    const QString path = scratchFolder() + u'/' + fileName;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

int messageCount() { return process().dialogs.shown; }

} // namespace fuzz
