// The speed widget on a real X server: a new state reaches the screen at
// once, without an event loop, and exactly as the widget paints itself;
// after it was hidden and shown again as well; and the pointer still
// reaches the widget where the dial is.
#include "support/xvfb.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QMap<QString, QString> runProbe(const QProcessEnvironment& env, QString* errors)
{
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(KORVALA_INFO_SURFACE_PROBE_EXE), {});
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished();
    }
    *errors = QString::fromLocal8Bit(probe.readAllStandardError());
    QMap<QString, QString> values;
    for (const QString& line : QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return values;
}

std::string value(const QMap<QString, QString>& out, const QString& name)
{
    return out.value(name, QStringLiteral("(missing)")).toStdString();
}

// On a server that shares memory with its clients (the pixels are read
// from there) and on one that does not (they travel in the requests).
class InfoSurface : public ::testing::TestWithParam<bool> {};

TEST_P(InfoSurface, TheScreenShowsEachStateAsTheWidgetPaintsIt)
{
    if (!testsupport::Xvfb::installed() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup.sh)";
    testsupport::Xvfb xvfb;
    QString why;
    const bool sharedMemory = GetParam();
    ASSERT_TRUE(xvfb.start(&why, sharedMemory ? QStringList() : QStringList{"-extension", "MIT-SHM"}))
        << why.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb.display()));

    QString errors;
    const QMap<QString, QString> out = runProbe(env, &errors);
    SCOPED_TRACE(errors.toStdString());
    EXPECT_EQ(value(out, QStringLiteral("surface")), "1");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(value(out, QStringLiteral("matches-%1").arg(n)), "1") << "state " << n;
    EXPECT_EQ(value(out, QStringLiteral("exposed")), "1");
    // The click inside the dial reaches the widget where it was made, and
    // the pointer never left the widget on its way there.
    EXPECT_EQ(value(out, QStringLiteral("press")), "30,40");
    EXPECT_EQ(value(out, QStringLiteral("leaves")), "0");
}

INSTANTIATE_TEST_SUITE_P(Servers, InfoSurface, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "SharedMemory" : "NoSharedMemory");
});

TEST(InfoSurfaceOffscreen, WithoutAnXServerTheWidgetPaintsItself)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QString errors;
    const QMap<QString, QString> out = runProbe(env, &errors);
    SCOPED_TRACE(errors.toStdString());
    EXPECT_EQ(value(out, QStringLiteral("surface")), "0");
}

} // namespace
