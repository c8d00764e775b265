#pragma once
// CompactText: an immutable text in one small shared block, for the many
// strings that every drill of a course holds. A QString costs 24 bytes in its
// owner even when null, and two bytes per character; a drill line is nearly
// always Latin-1, so it is kept as one byte per character and decoded when
// asked for. Copies share the block. Texts that most drills share (kind
// words, layout keys) come from a table built once and cost nothing per drill.
//
// It stands in for a QString member: it converts to QString and offers the
// few QString calls that callers make on such members.
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <utility>

namespace course_model {

class CompactText {
public:
    CompactText() = default;
    // Kept as Latin-1 bytes when every character fits, else as UTF-16.
    CompactText(const QString& text);   // NOLINT: stands in for a QString member
    CompactText(QStringView text);
    // Bytes taken as Latin-1 (the ASCII lines of a course, kept as read).
    static CompactText fromLatin1(QByteArrayView bytes);
    // A block that is never freed, for a text many owners share; copies of it
    // cost no memory. Only for a fixed set of texts built once.
    static CompactText lasting(const QString& text);

    CompactText(const CompactText& other) noexcept : block_(other.block_) { retain(); }
    CompactText(CompactText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    CompactText& operator=(const CompactText& other) noexcept;
    CompactText& operator=(CompactText&& other) noexcept;
    CompactText& operator=(const QString& text) { return *this = CompactText(text); }
    ~CompactText() { release(); }

    QString toString() const;
    operator QString() const { return toString(); }   // NOLINT: as the QString member it replaces

    bool isNull() const { return block_ == nullptr; }
    bool isEmpty() const { return size() == 0; }
    qsizetype size() const;
    void clear() { *this = CompactText(); }

    // Calls visit(QLatin1StringView) when the text is held as Latin-1 bytes,
    // else visit(QStringView); both calls must give the same type.
    template <typename Visit>
    decltype(auto) visit(Visit&& f) const;

    QString toUpper() const { return toString().toUpper(); }
    QString toLower() const { return toString().toLower(); }
    QString trimmed() const { return toString().trimmed(); }
    template <typename... Args>
    int compare(Args&&... args) const { return toString().compare(std::forward<Args>(args)...); }
    template <typename... Args>
    bool startsWith(Args&&... args) const { return toString().startsWith(std::forward<Args>(args)...); }
    template <typename... Args>
    bool endsWith(Args&&... args) const { return toString().endsWith(std::forward<Args>(args)...); }
    template <typename... Args>
    bool contains(Args&&... args) const { return toString().contains(std::forward<Args>(args)...); }

    friend bool operator==(const CompactText& a, const CompactText& b);
    friend bool operator==(const CompactText& a, QStringView b);
    friend bool operator==(const CompactText& a, const QString& b) { return a == QStringView(b); }
    friend bool operator==(const CompactText& a, QLatin1StringView b);
    friend bool operator==(const CompactText& a, const char* b) { return a == QLatin1StringView(b); }

private:
    struct Block;
    explicit CompactText(Block* block) : block_(block) {}
    // Most texts of a drill are null: those need no call.
    void retain() const
    {
        if (block_)
            retainBlock();
    }
    void release()
    {
        if (block_)
            releaseBlock();
    }
    void retainBlock() const;
    void releaseBlock();
    const char* latin1Data() const;
    const char16_t* wideData() const;
    bool wide() const;
    Block* block_ = nullptr;
};

template <typename Visit>
decltype(auto) CompactText::visit(Visit&& f) const
{
    if (wide())
        return f(QStringView(wideData(), size()));
    return f(QLatin1StringView(latin1Data(), size()));
}

} // namespace course_model
