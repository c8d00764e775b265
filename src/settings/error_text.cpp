// The fixed texts of the error codes.
#include "settings/error_log.h"

#include <QHash>

namespace settings {

namespace {

// The table is built once, on the first call. A code not in it is reported by errorText as
// "Unknown error <code>".
const QHash<int, QString>& fixedTexts()
{
    static const QHash<int, QString> texts{
        {0, QStringLiteral("(0)")},
        {-1, QStringLiteral("File not found")},
        {-2, QStringLiteral("File open failed")},
        {-3, QStringLiteral("File already open")},
        {-4, QStringLiteral("out of memory for file")},
        {-5, QStringLiteral("File write error")},
        {-6, QStringLiteral("File close failed / write failed")},
        {-10, QStringLiteral("out of file request")},
        {-11, QStringLiteral("textfile field error")},
        {-88, QStringLiteral("textfile row over 255 char")},
        {-89, QStringLiteral("wrong file version")},
        {-500, QStringLiteral("Error in Main-procedure")},
        {-501, QStringLiteral("Error in Event")},
        {-802, QStringLiteral(" Time out while opening for write-denied read mode")},
        {-901, QStringLiteral("Database files not found")},
        {-910, QStringLiteral("Username already exists, new was not be created")},
        {-1001, QStringLiteral("User bookmark vs. Chapter data overflow")},
        {-1052, QStringLiteral("Contents detected error")},
        {-1095, QStringLiteral("Contents file description invalid")},
        {-1202, QStringLiteral("User bookmark vs. exercise data overflow")},
        {-1505, QStringLiteral("Cannot open User database")},
        {-1517, QStringLiteral("Warning: Wrong Userbase file version, size mitsmatch")},
        {-3321, QStringLiteral("Problems in Difficult Keys event")},
        {-4000, QStringLiteral("AppFrame.Run.Initialize")},
        {-4001, QStringLiteral("AppFrame.Run.DeInitialize")},
        {-5452, QStringLiteral("WWW-browser/email software is not properly installed or file extension launch error")},
        {-5633, QStringLiteral("The course selected earlier is no more available. Changing to Default course now.")},
        {-5733, QStringLiteral("Fatal Introduction file error")},
        {-6123, QStringLiteral("Contents file(s) *.CNT not available, program halted")},
        {-6633, QStringLiteral("Error when renaming default userbase to:")},
        {-6634, QStringLiteral("Error when copying default userbase to:")},
        {-6635, QStringLiteral("Error when setting default attributes to:")},
        {-8001, QStringLiteral("Cannot open an html file, web browser is propably not properly installed")},
        {-9977, QStringLiteral("Windows is currently using Large Fonts setting. Program requires small fonts.")},
    };
    return texts;
}

} // namespace

// Code -801 has no fixed text: it shows a language text.
constexpr int kLanguageTextCode = -801;
// Code -801 shows language text number 126. With no lookup installed, languageText gives an empty
// string for 126, so -801 shows as empty.
constexpr int kLanguageTextNumber = 126;

QString ErrorLog::errorText(int code) const
{
    // -801 is tested before the table lookup; it is not a key in the table.
    if (code == kLanguageTextCode)
        return languageText(kLanguageTextNumber);
    const auto it = fixedTexts().constFind(code);
    // For example, code -7 is not in the table and gives "Unknown error -7".
    return it != fixedTexts().constEnd() ? *it : QStringLiteral("Unknown error ") + QString::number(code);
}

// Goes through the current errorLog(), so -801 uses the language lookup of whichever log is
// installed.
QString ErrorText(int Code) { return errorLog().errorText(Code); }

} // namespace settings
