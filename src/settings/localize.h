#pragma once
// TLocalize: every text a user sees, looked up by its number (the text id).
//
// The texts come from plain language files "<base>.<CODE>" in the language
// folder, optionally overlaid by "language.icr" and completed from the English
// file "language.eng". The list of languages is "KVLangs.ini" in the same folder.
//
// Each entry is undefined (no file has set it), defined as empty, or defined
// with text. Undefined entries read as empty text, but the English fallback
// fills only those, so a text that a translation leaves empty on purpose stays
// empty.
//
// Loading never throws: malformed files are reported as a failed load (with a
// message box and lastError()), and a failed load keeps the table it had.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace settings {

class TLocalize {
public:
    // Load kinds of Load().
    enum LoadMode { Full = 1, Overlay = 2, FillUndefined = 3 };
    // Which program's built-in names xS() gives when a text is missing.
    enum class Program { Editor, Monitor };

    // Tables never grow beyond this many entries, whatever a file's last line
    // claims; ids at or above it are ignored.
    static constexpr int kMaxItems = 65536;
    static constexpr int kMaxTextLength = 10000;
    static QString missingText() { return QStringLiteral("(Localization error - string missing)"); }

    // `folder` holds the language files and "KVLangs.ini"; relative names are
    // looked up there (ignoring letter case). Empty means the current folder.
    explicit TLocalize(const QString& folder = {});

    void setFolder(const QString& folder) { folder_ = folder; }
    QString folder() const { return folder_; }
    void setProgram(Program program) { program_ = program; }
    // The program file's full name: the caption of the loader's message boxes
    // and the "Tappora.exe" test of xS(). Defaults to the running executable.
    void setProgramFileName(const QString& name) { programFileName_ = name; }
    QString programFileName() const;

    // The current language code: empty until the first load.
    QString currentLanguageCode() const { return currentCode_; }
    void setCurrentLanguageCode(const QString& code) { currentCode_ = code; }

    // Loads the current language (ResourceFile + "." + code), then the overlay
    // "language.icr" and, for languages other than English, "language.eng" to
    // fill undefined entries. 0 when the language file loaded and names its own
    // code in text 0, else -1.
    int LoadAuto(const QString& ResourceFile = QStringLiteral("language"), int mode = Full);
    // Loads one file as Full, Overlay or FillUndefined. 0 or -1 as above; a file
    // that cannot be read or is malformed leaves the table unchanged.
    int Load(const QString& ResourceFile, int mode);

    // The text of an id: missingText() above the table, empty when undefined.
    QString T(int StringId) const;
    // As T(), as a zero-terminated UTF-8 text for calls that need plain bytes.
    QByteArray PT(int StringId) const { return T(StringId).toUtf8(); }
    QByteArray P(int StringId) const { return PT(StringId); }
    // As T(), with built-in product names for ids 1 and 2 when they are missing.
    QString xS(int StringId) const;
    // The texts of the given ids (-1 = unused), each preceded by a carriage return.
    QString TWithCRLF(std::initializer_list<int> StringIds) const;
    QString TWithCRLF(int id1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1, int id6 = -1,
                      int id7 = -1, int id8 = -1) const
    {
        return TWithCRLF({id1, id2, id3, id4, id5, id6, id7, id8});
    }
    // Replaces one entry; ids outside the table are ignored.
    void SetString(int StringId, const QString& newVal);

    // The code of the language at list position pos; empty outside the list.
    QString LanguageCode(int pos) const;
    // The display name of the language with that code (case ignored; last match).
    QString LanguageName(const QString& code) const;
    // The list position of the code (the current language when empty); last
    // match; 0 when none.
    int LanguageCodeStr(const QString& code) const;
    // Switches to another language and reloads everything: 1 when switched,
    // 0 when newlang is empty or already current.
    int CheckLanguageChanged(const QString& newlang);

    bool isDefined(int StringId) const;
    int maxItems() const { return max_items; }
    int oldMaxItems() const { return old_maxitems; }
    const QStringList& languages() const { return Languages; }
    const QStringList& languageKeys() const { return languageKeys_; }
    // The reason of the last failed load; empty after a successful one.
    QString lastError() const { return lastError_; }

private:
    struct Entry {
        QString text;
        bool defined = false;
    };
    struct ParsedLine {
        int id;
        QString text;
    };

    QString pathOf(const QString& name) const;
    void loadLanguageList();
    bool readLines(const QString& path, QStringList& lines) const;
    int fail(const QString& message);
    static bool parseLine(const QString& line, ParsedLine& parsed);
    static QString decodeText(QStringView raw);
    // The table size the last line (or the one before an empty last line) declares; -1 when none.
    static int declaredSize(const QStringList& lines);

    QString folder_;
    Program program_ = Program::Editor;
    QString programFileName_;
    QString currentCode_;
    QString defaultCode_;
    bool listLoaded_ = false;
    QString lastError_;

    std::vector<Entry> StringTable;
    QStringList Languages;      // "Name=CODE"
    QStringList languageKeys_;  // the names alone
    int max_items = 0;
    int old_maxitems = 0;
};

} // namespace settings
