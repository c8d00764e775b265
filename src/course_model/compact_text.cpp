/*
 * Stores a string in a reference-counted heap block with an 8-byte header followed by the
 * characters. The characters are kept one byte each when every character is below U+0100, as
 * UTF-16 otherwise, and as a wrapped QString for lasting texts and texts too long for the 30-bit
 * size field. Copies share one block; retain and release adjust the count, and the last release
 * destroys the block. Lasting blocks carry a negative count and are never freed. A null
 * CompactText has no block, which keeps it distinct from an empty one.
 */
#include "course_model/compact_text.h"

#include <atomic>
#include <cstring>
#include <new>

namespace course_model {

// Eight bytes of header, then the characters: Latin-1 bytes, UTF-16 units,
// or (for lasting texts and texts too long for the size field) a QString.
struct CompactText::Block {
    enum Form : quint32 { Latin1, Wide, Held };
    // The size field has 30 bits, so the largest inline text is 2^30 - 1 characters.
    static constexpr quint32 kMaxSize = (1u << 30) - 1;

    std::atomic<qint32> ref;   // negative: lasting, never freed
    // Size and form share one 32-bit word, so the header is 8 bytes and the payload starts right
    // after it.
    quint32 size : 30;
    quint32 form : 2;

    char* payload() { return reinterpret_cast<char*>(this + 1); }
    const char* payload() const { return reinterpret_cast<const char*>(this + 1); }
    // The QString lives in raw payload bytes, placed there by placement new; std::launder is
    // needed to reach it.
    const QString& held() const { return *std::launder(reinterpret_cast<const QString*>(payload())); }

    static Block* make(Form form, qsizetype size, qsizetype payloadBytes)
    {
        static_assert(sizeof(Block) == 8, "the header is two words");
        void* memory = ::operator new(sizeof(Block) + size_t(payloadBytes));
        // Held blocks record size 0, because their length comes from the QString.
        auto* block = new (memory) Block{{1}, quint32(form == Held ? 0 : size), form};
        return block;
    }
    static Block* hold(const QString& text)
    {
        Block* block = make(Held, 0, sizeof(QString));
        new (block->payload()) QString(text);
        return block;
    }
    void destroy()
    {
        if (form == Held)
            std::launder(reinterpret_cast<QString*>(payload()))->~QString();
        this->~Block();
        ::operator delete(this);
    }
};

namespace {

bool fitsLatin1(QStringView text)
{
    // The OR of all units stays below 0x100 only if every unit is below it. For example, 'A'
    // (0x41) | 0xE9 gives 0xE9, which fits; any unit of 0x100 or more sets a higher bit.
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x100;
}

} // namespace

CompactText::CompactText(const QString& text) : CompactText(QStringView(text)) {}

CompactText::CompactText(QStringView text)
{
    // A null view leaves no block, while an empty one shares a lasting empty block; null and empty
    // therefore stay distinct.
    if (text.isNull())
        return;
    if (text.isEmpty()) {
        static const CompactText empty = lasting(QStringLiteral(""));
        *this = empty;
        return;
    }
    if (text.size() > qsizetype(Block::kMaxSize)) {
        block_ = Block::hold(text.toString());
        return;
    }
    if (fitsLatin1(text)) {
        block_ = Block::make(Block::Latin1, text.size(), text.size());
        char* out = block_->payload();
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(text[i].unicode());
        return;
    }
    block_ = Block::make(Block::Wide, text.size(), text.size() * qsizetype(sizeof(char16_t)));
    std::memcpy(block_->payload(), text.data(), size_t(text.size()) * sizeof(char16_t));
}

CompactText CompactText::fromLatin1(QByteArrayView bytes)
{
    if (bytes.isNull())
        return {};
    if (bytes.size() > qsizetype(Block::kMaxSize))
        return CompactText(Block::hold(QString::fromLatin1(bytes)));
    // Empty bytes still get a block, of size 0, so the result is empty rather than null.
    Block* block = Block::make(Block::Latin1, bytes.size(), bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(block->payload(), bytes.data(), size_t(bytes.size()));
    return CompactText(block);
}

CompactText CompactText::lasting(const QString& text)
{
    Block* block = Block::hold(text);
    // A count of -1 marks the block as lasting, and retain and release then leave it alone.
    block->ref.store(-1, std::memory_order_relaxed);
    return CompactText(block);
}

CompactText& CompactText::operator=(const CompactText& other) noexcept
{
    // Assigning a text that shares the same block changes no counts.
    if (block_ != other.block_) {
        other.retain();
        release();
        block_ = other.block_;
    }
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept
{
    if (this != &other) {
        // The moved-from object is left null.
        release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

void CompactText::retainBlock() const
{
    // A lasting block's count is never touched.
    if (block_->ref.load(std::memory_order_relaxed) >= 0)
        block_->ref.fetch_add(1, std::memory_order_relaxed);
}

void CompactText::releaseBlock()
{
    // block_ is cleared first, so the object is null afterwards whatever happens to the block.
    Block* block = std::exchange(block_, nullptr);
    if (block->ref.load(std::memory_order_relaxed) < 0)
        return;
    // fetch_sub returns the old count; an old count of 1 means this was the last reference.
    if (block->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        block->destroy();
}

qsizetype CompactText::size() const
{
    if (!block_)
        return 0;
    return block_->form == Block::Held ? block_->held().size() : qsizetype(block_->size);
}

bool CompactText::wide() const { return block_ && block_->form != Block::Latin1; }

const char* CompactText::latin1Data() const { return block_ ? block_->payload() : nullptr; }

// This dereferences block_ directly, so it needs a block in Wide or Held form.
const char16_t* CompactText::wideData() const
{
    if (block_->form == Block::Held)
        return reinterpret_cast<const char16_t*>(block_->held().constData());
    return reinterpret_cast<const char16_t*>(block_->payload());
}

QString CompactText::toString() const
{
    if (!block_)
        return {};
    switch (block_->form) {
    case Block::Held: return block_->held();
    case Block::Wide: return QString(reinterpret_cast<const QChar*>(block_->payload()), qsizetype(block_->size));
    default: break;
    }
    // An empty Latin-1 block yields an empty but non-null QString, keeping it apart from the null
    // result above.
    if (block_->size == 0)
        return QStringLiteral("");
    return QString::fromLatin1(block_->payload(), qsizetype(block_->size));
}

bool operator==(const CompactText& a, const CompactText& b)
{
    // The same block, including two null texts, is equal without comparing any characters.
    if (a.block_ == b.block_)
        return true;
    return b.visit([&a](auto theirs) { return a == theirs; });
}

bool operator==(const CompactText& a, QStringView b)
{
    return a.visit([b](auto mine) { return mine.size() == b.size() && QtPrivate::compareStrings(mine, b) == 0; });
}

bool operator==(const CompactText& a, QLatin1StringView b)
{
    return a.visit([b](auto mine) { return mine.size() == b.size() && QtPrivate::compareStrings(mine, b) == 0; });
}

} // namespace course_model
