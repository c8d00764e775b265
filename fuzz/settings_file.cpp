// A settings file (".dyn", ".usr"): values of every type read, some changed,
// the file written back and read again.
#include "support/fuzz_input.h"

#include "settings/dynamic_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("fuzz.dyn"));
    {
        settings::TDynamicSettings s;
        // Inputs the reader refuses (any result but 1) end here, before anything is written.
        if (s.SetFileSettings(path, 2) != 1)
            return 0;
        const QStringList names = s.DynamicFile.GetAllValueNames();
        // The first 64 names are each read with every getter, as each type whatever they hold.
        for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
            const QString& name = names[i];
            s.GetSettingSS(name);
            s.GetSettingUnicode(name);
            s.GetSettingIn(name);
            s.GetSettingI64(name);
            s.GetSettingBo(name);
            s.GetSettingSi(name);
            s.GetSettingSL(name);
            QList<int> ints(4);
            s.GetSettingInA(name, ints);
            QList<float> reals(4);
            s.GetSettingSiA(name, reals);
        }
        // A text with a space and a tab and a real are added; the first existing name is
        // overwritten with an integer.
        s.SetSetting(QStringLiteral("FuzzText"), QStringLiteral("a b\tc"));
        s.SetSetting(QStringLiteral("FuzzReal"), 2.5f);
        if (!names.isEmpty())
            s.SetSetting(names.first(), 7);
        s.SaveSettings();
    }
    // A fresh object reads the file after the first has left its scope.
    settings::TDynamicSettings again;
    if (again.SetFileSettings(path, -3) == 1)
        again.GetSettingSS(QStringLiteral("FuzzText"));
    return 0;
}
