// A key script (the harness's and the monitor's replay format), parsed
// against a layout of the system's keymaps.
#include "support/fuzz_input.h"

#include "platform/capture/key_script.h"
#include "platform/keyboard/xkb_layout_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    static platform::XkbLayoutService layouts;   // compiling a keymap is slow: once per process
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<platform::capture::ScriptStep> steps;
    QString error;
    platform::capture::parseKeyScript(text, layouts, &steps, &error);
    return 0;
}
