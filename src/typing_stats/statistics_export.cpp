/*
 * Turns a user's statistics into CSV or JSON tables and writes them to a file. rowsOf picks one of
 * five row builders, and each turns one list of figures into rows of Cells in the order of that
 * table's column names. csv and json render the same rows, both using appendNumber for numbers and
 * truth values. exportStatistics ties these steps together, and writeExportFile saves the bytes.
 * kWhatNames and kColumns are indexed by ExportWhat's value, so their order must follow the
 * enum's.
 */
#include "typing_stats/statistics_export.h"

#include <QLocale>
#include <QSaveFile>
#include <variant>
#include <vector>

namespace typing_stats {

namespace {

// A value of a table: none (empty in CSV, null in JSON), a whole number, a
// real number, a text, a truth value.
using Cell = std::variant<std::monostate, qint64, double, QString, bool>;
using Row = std::vector<Cell>;

// exportWhatNamed returns the position of the matching name as the ExportWhat, so this order must
// match the enum.
const char* const kWhatNames[] = {"days", "keys", "pairs", "words", "results"};

// Each row builder must give its cells in this order and number, since json takes a cell's member
// name by its position.
const QStringList kColumns[] = {
    {"date", "source", "typed_chars", "typed_words", "typing_seconds", "speed_cpm", "problem_index"},
    {"key", "code", "total_hits", "sample_hits", "error_hits", "error_rate", "difficulty_index", "mean_ms"},
    {"pair", "count", "errors", "time_sum_ms", "mean_ms", "error_share"},
    {"rank", "word", "usage", "problem_percentage", "last_difficulty"},
    {"id", "date_time", "kind", "sub_type", "course", "lesson", "exercise", "event", "name", "checked", "completed",
     "passed", "typing_seconds", "gross_speed", "net_speed", "accuracy", "errors", "gross_hits", "score"},
};

template <typename T>
Cell optionalCell(const std::optional<T>& value)
{
    if (!value)
        return std::monostate{};
    // A floating-point optional becomes a real cell; any other type becomes a whole number.
    if constexpr (std::is_floating_point_v<T>)
        return double(*value);
    else
        return qint64(*value);
}

// An empty text exports as none: an empty field in CSV, null in JSON.
Cell textOrNone(const QString& text) { return text.isEmpty() ? Cell{} : Cell{text}; }

QString isoDate(const QDate& day) { return day.toString(Qt::ISODate); }

std::vector<Row> dayRows(const UserStatistics& s)
{
    std::vector<Row> rows;
    rows.reserve(size_t(s.days.size()));
    for (const DayFigures& d : s.days)
        rows.push_back({isoDate(d.day),
                        QString::fromLatin1(d.source == DaySource::Weekday ? "weekday" : "month_copy"),
                        d.typedChars, optionalCell(d.typedWords), d.typingSeconds, optionalCell(d.speed),
                        optionalCell(d.problemIndex)});
    return rows;
}

std::vector<Row> keyRows(const UserStatistics& s)
{
    std::vector<Row> rows;
    rows.reserve(size_t(s.keys.size()));
    for (const KeyFigures& k : s.keys)
        rows.push_back({k.key, qint64(k.code), k.totalHits, k.sampleHits, k.errorHits, k.errorRate, k.index,
                        optionalCell(k.meanMs)});
    return rows;
}

std::vector<Row> pairRows(const UserStatistics& s)
{
    std::vector<Row> rows;
    rows.reserve(size_t(s.pairs.size()));
    for (const PairFigures& p : s.pairs)
        rows.push_back({p.pair, p.count, p.errors, p.timeSumMs, optionalCell(p.meanMs), p.errorShare});
    return rows;
}

std::vector<Row> wordRows(const UserStatistics& s)
{
    std::vector<Row> rows;
    rows.reserve(size_t(s.words.size()));
    // Rank counts from 1 in the order the words are held, which wordRows makes most difficult
    // first.
    qint64 rank = 0;
    for (const WordFigures& w : s.words)
        rows.push_back({++rank, w.word, qint64(w.usage), qint64(w.problemPercentage), qint64(w.lastDifficulty)});
    return rows;
}

std::vector<Row> resultRows(const UserStatistics& s)
{
    std::vector<Row> rows;
    rows.reserve(size_t(s.results.size()));
    for (const ResultFigures& r : s.results) {
        // Lesson, exercise and event are exported only for a result that has a course; without one
        // they are none.
        const bool placed = !r.course.isEmpty();
        const Cell none;
        rows.push_back({qint64(r.id),
                        r.when.isValid() ? Cell{r.when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))} : none,
                        textOrNone(r.kind), textOrNone(r.subType), textOrNone(r.course),
                        placed ? Cell{qint64(r.lesson)} : none, placed ? Cell{qint64(r.exercise)} : none,
                        placed ? Cell{qint64(r.event)} : none, textOrNone(r.name), r.checked, r.completed, r.passed,
                        qint64(r.typingSeconds), optionalCell(r.grossSpeed), optionalCell(r.netSpeed),
                        optionalCell(r.accuracy), optionalCell(r.errors), optionalCell(r.grossHits),
                        optionalCell(r.score)});
    }
    return rows;
}

std::vector<Row> rowsOf(const UserStatistics& s, ExportWhat what)
{
    switch (what) {
    case ExportWhat::Days: return dayRows(s);
    case ExportWhat::Keys: return keyRows(s);
    case ExportWhat::Pairs: return pairRows(s);
    case ExportWhat::Words: return wordRows(s);
    case ExportWhat::Results: return resultRows(s);
    }
    // Reached only for a value outside the enum, giving an empty table.
    return {};
}

// Numbers in the shortest form that reads back to the same value, with "."
// whatever the locale.
void appendNumber(QByteArray& out, const Cell& cell)
{
    // A none cell writes nothing, which gives an empty CSV field; json writes its null before
    // calling this.
    if (const auto* i = std::get_if<qint64>(&cell))
        out += QByteArray::number(*i);
    else if (const auto* d = std::get_if<double>(&cell))
        out += QByteArray::number(*d, 'g', QLocale::FloatingPointShortest);
    else if (const auto* b = std::get_if<bool>(&cell))
        out += *b ? "true" : "false";
}

void appendCsvField(QByteArray& out, const Cell& cell)
{
    const auto* text = std::get_if<QString>(&cell);
    if (!text) {
        appendNumber(out, cell);
        return;
    }
    const QByteArray bytes = text->toUtf8();
    bool quote = false;
    // A field is quoted only if it holds a comma, a quote, a CR or an LF. The bytes of multi-byte
    // UTF-8 characters are all 0x80 or above, so they never match.
    for (char c : bytes)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote) {
        out += bytes;
        return;
    }
    out += '"';
    for (char c : bytes) {
        // Quotes inside are doubled, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendJsonString(QByteArray& out, const QString& text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    // Works on UTF-8 bytes. Bytes of multi-byte characters fall to the default case, and since
    // they are 0x80 or above as unsigned they are copied as they are.
    for (char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

QByteArray csv(const QStringList& columns, const std::vector<Row>& rows)
{
    QByteArray out;
    out.reserve(qsizetype(rows.size()) * qsizetype(columns.size()) * 8 + 256);
    out += columns.join(QLatin1Char(',')).toLatin1();
    // Every line, the header included, ends in CR LF.
    out += "\r\n";
    for (const Row& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += ',';
            appendCsvField(out, row[i]);
        }
        out += "\r\n";
    }
    return out;
}

QByteArray json(const QStringList& columns, const std::vector<Row>& rows)
{
    // The member names with their quotes and colon, made once.
    std::vector<QByteArray> names;
    for (const QString& c : columns)
        names.push_back('"' + c.toLatin1() + "\": ");
    QByteArray out;
    out.reserve(qsizetype(rows.size()) * qsizetype(columns.size()) * 24 + 16);
    out += '[';
    for (size_t r = 0; r < rows.size(); ++r) {
        // Each object starts on its own line, with a comma before every one but the first.
        out += r == 0 ? "\n{" : ",\n{";
        const Row& row = rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += ", ";
            out += names[i];
            if (const auto* text = std::get_if<QString>(&row[i]))
                appendJsonString(out, *text);
            else if (std::holds_alternative<std::monostate>(row[i]))
                out += "null";
            else
                appendNumber(out, row[i]);
        }
        out += '}';
    }
    // An empty table gives "[]" and a newline; otherwise the closing bracket goes on its own line.
    out += rows.empty() ? "]\n" : "\n]\n";
    return out;
}

} // namespace

std::optional<ExportWhat> exportWhatNamed(const QString& name)
{
    // Names match exactly, case included.
    for (int i = 0; i < int(std::size(kWhatNames)); ++i)
        if (name == QLatin1String(kWhatNames[i]))
            return ExportWhat(i);
    return std::nullopt;
}

std::optional<ExportFormat> exportFormatNamed(const QString& name)
{
    if (name == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (name == QLatin1String("json"))
        return ExportFormat::Json;
    return std::nullopt;
}

QString exportWhatName(ExportWhat what) { return QLatin1String(kWhatNames[int(what)]); }

QStringList exportColumns(ExportWhat what) { return kColumns[int(what)]; }

QByteArray exportStatistics(const UserStatistics& statistics, ExportWhat what, ExportFormat format)
{
    const std::vector<Row> rows = rowsOf(statistics, what);
    // Both formats use the same column list, so a table has the same columns in either.
    return format == ExportFormat::Csv ? csv(exportColumns(what), rows) : json(exportColumns(what), rows);
}

bool writeExportFile(const QByteArray& bytes, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any earlier file at the path as it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        // What a learner typed: as private as the files it comes from.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A short write discards the temporary file instead of committing part of the table.
        written = file.write(bytes) == bytes.size();
        if (written)
            written = file.commit();
        else
            file.cancelWriting();
    }
    // The message is stored only when the caller passed a place for it.
    if (!written && error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return written;
}

} // namespace typing_stats
