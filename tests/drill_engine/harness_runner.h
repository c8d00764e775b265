#pragma once
// Runs the coursewright drill harness on an installation copy, offscreen and
// on our own keyboard layout, for the tests that check a drill from outside.
#include "editor_session/editor_fixture.h"
#include "support/cli_runner.h"

#include <QRegularExpression>

namespace harnesstest {

inline testsupport::CliRun runHarness(const editortest::Installation& install, const QStringList& args)
{
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", install.path()}};
    options.unsetEnv = {"KORVALA_XKB_LAYOUT"};
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"), args,
                                   options);
}

// Whether the harness printed `line` as a whole line.
inline bool hasLine(const QString& out, const QString& line)
{
    return out.contains(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(line) + u'$',
                                           QRegularExpression::MultilineOption));
}

} // namespace harnesstest
