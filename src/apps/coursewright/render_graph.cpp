#include "render_graph.h"

#include "drill_engine/dark_mode.h"
#include "drill_engine/graph.h"
#include "drill_engine/win_color.h"
#include "toolbox/format.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <cstdio>

namespace coursewright {

namespace {

const QString kCall = QStringLiteral("--render-graph");

int usageError(const QString& why)
{
    std::fprintf(stderr, "coursewright --render-graph: %s\n%s", qPrintable(why), qPrintable(renderGraphUsage()));
    return 2;
}

bool toReal(const QString& text, float& value)
{
    bool ok = false;
    value = text.toFloat(&ok);
    return ok && std::isfinite(value);
}

} // namespace

QString renderGraphUsage()
{
    return QStringLiteral(
        "usage: coursewright --render-graph OUT.png [--type bar|line] [--min V] [--max V] [--interval V]\n"
        "       [--size WxH] [--value CAP:V[:bold]]... [--line CAP:BBGGRR:V]... [--dark]\n"
        "  prints \"plot LEFT TOP RIGHT BOTTOM\", the sections, the mark lines and the y labels\n");
}

bool isRenderGraphCall(const QStringList& args)
{
    return !args.isEmpty() && args.first() == kCall;
}

int runRenderGraph(const QStringList& arguments)
{
    QStringList args = arguments.mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return usageError(QStringLiteral("no picture file"));
    const QString out = QFileInfo(args.takeFirst()).absoluteFilePath();
    drill_engine::TGraph graph;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--dark")) {
            // As a page in the dark mode shows it: recoloured by the walk, on a dark page.
            drill_engine::DarkModeCache cache;
            drill_engine::ApplyDarkModeToControl(&graph, true, cache);
            graph.Color = drill_engine::winColor(0x1E1E1E);
            continue;
        }
        if (args.isEmpty())
            return usageError(option + QStringLiteral(" needs a value"));
        const QString value = args.takeFirst();
        float number = 0;
        if (option == QLatin1String("--type")) {
            if (value != QLatin1String("bar") && value != QLatin1String("line"))
                return usageError(QStringLiteral("--type is bar or line"));
            graph.setGraphType(value == QLatin1String("bar") ? drill_engine::gtBar : drill_engine::gtLine);
        } else if (option == QLatin1String("--min") || option == QLatin1String("--max") ||
                   option == QLatin1String("--interval")) {
            if (!toReal(value, number))
                return usageError(option + QStringLiteral(" needs a number"));
            if (option == QLatin1String("--min"))
                graph.setMinValue(number);
            else if (option == QLatin1String("--max"))
                graph.setMaxValue(number);
            else
                graph.setValueInterval(number);
        } else if (option == QLatin1String("--size")) {
            const QStringList parts = value.split(u'x');
            bool okW = false, okH = false;
            const int w = parts.value(0).toInt(&okW), h = parts.value(1).toInt(&okH);
            if (parts.size() != 2 || !okW || !okH || w < 1 || h < 1 || w > 4000 || h > 4000)
                return usageError(QStringLiteral("--size is WxH, 1 to 4000 pixels each"));
            graph.resize(w, h);
        } else if (option == QLatin1String("--value")) {
            const QStringList parts = value.split(u':');
            const bool bold = parts.size() == 3 && parts.at(2) == QLatin1String("bold");
            if ((parts.size() != 2 && !bold) || !toReal(parts.at(1), number))
                return usageError(QStringLiteral("--value is CAPTION:VALUE[:bold]"));
            graph.AddValue(parts.at(0), bold, number);
        } else if (option == QLatin1String("--line")) {
            const QStringList parts = value.split(u':');
            bool okColor = false;
            const quint32 color = parts.value(1).toUInt(&okColor, 16);
            if (parts.size() != 3 || !okColor || color > 0xFFFFFF || !toReal(parts.at(2), number))
                return usageError(QStringLiteral("--line is CAPTION:BBGGRR:VALUE"));
            graph.AddLine(parts.at(0), color, number);
        } else {
            return usageError(QStringLiteral("unknown option ") + option);
        }
    }

    const QImage picture = graph.render();
    if (!picture.save(out, "PNG")) {
        std::fprintf(stderr, "coursewright --render-graph: cannot write %s\n", qPrintable(out));
        return 1;
    }
    const QRect& r = graph.GraphRect;
    std::printf("plot %d %d %d %d\n", r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    std::printf("sections %d width %d\n", graph.Sections, graph.SectionWidth);
    std::printf("lines %s\n", qPrintable(graph.LineList.join(u' ')));
    std::printf("labels %s\n", qPrintable(graph.YValueList.join(u' ')));
    return 0;
}

} // namespace coursewright
