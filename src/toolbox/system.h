#pragma once
// Toolbox queries of the system: the keyboard (through the keyboard layout
// service), the user and workstation names, the application-data folders,
// file times and web downloads.
#include <QString>

class QIODevice;

namespace toolbox {

// --- keyboard ---------------------------------------------------------------

// What the key with this scan code types in the active layout; modifiers
// 0 none, 1 Shift, 2 AltGr, 3 Shift and AltGr. A dead key gives its accent.
QString CharOfScanCode(int scanCode, int modifiers);
// The family of the active layout from its top letter row: "qwerty",
// "qwertz", "azerty", "dvorak", "dvorakl", "dvorakr" ..., lower case.
QString TopRowFamily();
// The family name for the six characters of the top letter row (scan codes 16-21).
QString TopRowFamilyOf(const QString& topRow);
// Whether an installed layout carries this language identifier in its low 16 bits.
bool LayoutInstalled(quint16 languageId);
// which: 1 Num Lock, 2 Scroll Lock, anything else Caps Lock. Only Caps Lock
// can be set here; the other two lock keys are left as they are.
void SetLockKey(int which, bool on);
bool CapsLockOn();

// The three codes taken from an 8-hex-digit layout identifier such as
// "0000040B": keybtypeid = characters 1-6, sublangid = 4-6, langid = 7-8,
// upper case. All empty when the identifier is not 8 characters long.
struct KeyboardLayoutCodes {
    QString keybtypeid;
    QString sublangid;
    QString langid;
};
KeyboardLayoutCodes SplitKeyboardLayoutId(const QString& layoutId);
// The codes of the active layout.
KeyboardLayoutCodes ActiveKeyboardLayoutCodes();

// --- user, workstation and folders ------------------------------------------

// The login name of the current user (at most 256 characters); empty when unknown.
QString LogonUserName();
// The user's full name from the account database, else LogonUserName().
QString UserDisplayName();
// The name of this workstation: the remote client's name (CLIENTNAME) when
// there is one, else the host name. Since it becomes part of file names, a
// name that is not safe there (separators, "..", control or reserved
// characters, empty) gives "noname".
QString WorkstationName();
// Whether `name` can be used as one file-name component as it is.
bool IsSafeFileNamePart(const QString& name);

// The user's roaming application-data folder: $XDG_CONFIG_HOME, else ~/.config.
QString RoamingAppDataPath();
// The user's local application-data folder: $XDG_DATA_HOME, else ~/.local/share.
QString LocalAppDataPath();

// --- files and web ------------------------------------------------------------

// The file's last-write time in local time as a DOS date (high 16 bits) and
// time (low 16 bits); -1 when the file is missing, is a folder, or its time
// cannot be packed (before 1980 or after 2107).
int FileDosDateTime(const QString& fileName);

// Downloads `url` into `stream`: 200 when the server answered 200 and the whole
// body was written, 0 otherwise (no stream, no answer, another status, a
// time-out, an oversized body or a failed write). `reload` asks for a fresh
// copy; every fetch bypasses caches, so it changes nothing here.
int WebGet(const QString& url, QIODevice* stream, bool reload);

} // namespace toolbox
