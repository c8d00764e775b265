#pragma once
// The error report: a message box with a numeric code, the code's fixed text
// and a detail text, and a block appended to "Errors.log" so that support can
// read what happened.
//
// The program sets the log's folder (its data folder) and identity once at
// start; until then the log goes to the current folder. The object is reached
// through errorLog(); tests install their own with setErrorLog().
#include "platform/program_wide.h"

#include <QString>
#include <functional>

namespace settings {

// The fixed text of an error code; "Unknown error <code>" for codes not in the table.
QString ErrorText(int Code);

class ErrorLog {
public:
    enum class Encoding { Utf8, Ansi };  // the editor writes UTF-8, the monitor the ANSI code page

    // What the version line and the header say about the program.
    struct Identity {
        QString version;    // vKVVersion
        QString build;      // vKVBuild
        QString platform;   // vKVPlatForm
        QString compiled;   // vKVCompiled
    };

    // Empty means the current folder.
    void setFolder(const QString& folder) { folder_ = folder; }
    QString folder() const { return folder_; }
    QString filePath() const;
    void setIdentity(const Identity& identity) { identity_ = identity; }
    void setEncoding(Encoding encoding) { encoding_ = encoding; }
    // Language texts by number (1 is the product name, 126 the text of -801);
    // installed by the program once its language texts are loaded.
    void setLanguageTexts(std::function<QString(int)> lookup) { languageText_ = std::move(lookup); }

    QString languageText(int number) const;
    QString errorText(int code) const;

    int showError(int code, const QString& text);
    // The log block of showError without the message box, for problems met
    // where nobody should be stopped by a box.
    int logError(int code, const QString& text);
    int showErrorPair(int code, int code2);

private:
    // Appends one block; creates the file with its header first when missing.
    // Every block reaches the file in a single append, so blocks written by
    // two processes at once never interleave.
    bool append(const QString& block) const;
    QString versionLine(const QString& middle, const QString& osLead) const;
    QByteArray encoded(const QString& text) const;

    QString folder_;
    Identity identity_;
    Encoding encoding_ = Encoding::Utf8;
    std::function<QString(int)> languageText_;
};

// The program-wide error log; never null.
ErrorLog& errorLog();
// Installs another error log (nullptr restores the built-in one); returns the previous one.
ErrorLog* setErrorLog(ErrorLog* log);
platform::ProgramWide<ErrorLog>& errorLogHolder();

using ScopedErrorLog = platform::ScopedReplacement<ErrorLog, errorLogHolder>;

// The report itself: always returns 0 and never fails.
int ShowError(int Code, const QString& Text);
// The log block only, without a message box; always returns 0.
int LogError(int Code, const QString& Text);
// The same for two codes, the second explaining the first.
int ShowErrorPair(int Code, int Code2);

} // namespace settings
