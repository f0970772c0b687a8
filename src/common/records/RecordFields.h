#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QSysInfo>
#include <QtEndian>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <type_traits>

// Building blocks of the fixed-length records. A record type is a plain struct of these
// fields in file order with a static fields(self, visitor) that names them; decodeRecord
// and encodeRecord below walk that list, so the offsets follow from the order and widths
// alone. Every byte read is kept, so a record written back is byte-identical except for
// what was assigned.

// Fixed-width text: exactly N bytes of Windows-1252, kept as stored. A field that was
// never assigned holds zero bytes; an assigned one is padded with blanks.
template <int N> struct FixedText {
    static constexpr int Width = N;
    std::array<char, N> bytes{};

    // The text without its padding: trailing blanks and zero bytes are alike to a reader.
    QString text() const;
    // The stored characters as they are, padding included.
    QString raw() const;
    // Stores the text left-aligned, cut at N bytes, padded with blanks.
    void set(const QString& value);
    bool operator==(const FixedText&) const = default;
};

// Opaque bytes that no code interprets (reserved fields, filler).
template <int N> struct RawBytes {
    std::array<char, N> bytes{};
    bool operator==(const RawBytes&) const = default;
};

// A date held in a variant: a 2-byte type tag (7 for a date) and the OLE date, a double
// counting days since 30 December 1899 with the time of day as the fraction.
struct VariantDate {
    qint16 tag = 0;
    double value = 0;

    static constexpr qint16 DateTag = 7;
    bool isDate() const { return tag == DateTag; }
    QDate date() const;
    void setDate(const QDate& d);
    bool operator==(const VariantDate&) const = default;
};

namespace RecordText {
QString decode(const char* data, int width, bool stripPadding);
void encodeInto(char* data, int width, const QString& value);
// Leading and trailing blanks removed (the space character only; tabs and line breaks stay).
QString trimBlanks(const QString& s);
} // namespace RecordText

template <int N> QString FixedText<N>::text() const {
    return RecordText::decode(bytes.data(), N, true);
}
template <int N> QString FixedText<N>::raw() const {
    return RecordText::decode(bytes.data(), N, false);
}
template <int N> void FixedText<N>::set(const QString& value) {
    RecordText::encodeInto(bytes.data(), N, value);
}

// Integers and Singles are stored little-endian: on a little-endian machine an array of
// them is its bytes as they stand.
template <class T>
inline constexpr bool StoredAsIs = (std::is_same_v<T, qint16> ||
                                    std::is_same_v<T, float>)&&QSysInfo::ByteOrder
                                   == QSysInfo::LittleEndian;

class FieldReader {
public:
    // With `wholeFieldsOnly`, a field the data ends inside reads as zero bytes, as do the
    // fields after it.
    FieldReader(const char* data, qsizetype size, bool wholeFieldsOnly = false)
        : m_data(data), m_size(size), m_wholeFieldsOnly(wholeFieldsOnly) {}
    explicit FieldReader(const QByteArray& data, bool wholeFieldsOnly = false)
        : FieldReader(data.constData(), data.size(), wholeFieldsOnly) {}
    template <int N> void operator()(FixedText<N>& f) { take(f.bytes.data(), N); }
    template <int N> void operator()(RawBytes<N>& f) { take(f.bytes.data(), N); }
    void operator()(qint16& v) {
        take(&v, 2);
        v = qFromLittleEndian(v);
    }
    void operator()(qint32& v) {
        take(&v, 4);
        v = qFromLittleEndian(v);
    }
    void operator()(float& v);
    void operator()(VariantDate& v);
    // Fixed arrays, element by element. An array of Integers or Singles that lies whole
    // in the data is, on a little-endian machine, its bytes as they stand: one copy.
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        if constexpr (StoredAsIs<T>) {
            static_assert(sizeof a == N * sizeof(T));
            if (m_pos + qsizetype(sizeof a) <= m_size) {
                std::memcpy(a.data(), m_data + m_pos, sizeof a);
                m_pos += qsizetype(sizeof a);
                return;
            }
        }
        for (T& e : a)
            (*this)(e);
    }
    int position() const { return int(m_pos); }

private:
    void take(void* out, int n) {
        const qsizetype avail = m_size - m_pos;
        if (avail >= n) {
            std::memcpy(out, m_data + m_pos, size_t(n));
        } else {
            std::memset(out, 0, size_t(n));
            if (avail > 0 && !m_wholeFieldsOnly) std::memcpy(out, m_data + m_pos, size_t(avail));
        }
        m_pos += n;
    }
    const char* m_data;
    qsizetype m_size;
    bool m_wholeFieldsOnly;
    qsizetype m_pos = 0;
};

// Writes the fields in order into the bytes of one record, from its start.
class FieldWriter {
public:
    FieldWriter(char* data, int length) : m_data(data), m_length(length) {}
    template <int N> void operator()(const FixedText<N>& f) { put(f.bytes.data(), N); }
    template <int N> void operator()(const RawBytes<N>& f) { put(f.bytes.data(), N); }
    void operator()(qint16 v) {
        v = qToLittleEndian(v);
        put(&v, 2);
    }
    void operator()(qint32 v) {
        v = qToLittleEndian(v);
        put(&v, 4);
    }
    void operator()(float v);
    void operator()(const VariantDate& v);
    // Fixed arrays, element by element; an array of Integers or Singles on a
    // little-endian machine in one copy.
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        if constexpr (StoredAsIs<T>) {
            static_assert(sizeof a == N * sizeof(T));
            put(a.data(), int(sizeof a));
        } else {
            for (const T& e : a)
                (*this)(e);
        }
    }
    // Zero bytes from the last field written to the record's end.
    void zeroRest() { std::memset(m_data + m_pos, 0, size_t(m_length - m_pos)); }

private:
    void put(const void* in, int n) {
        Q_ASSERT(m_pos + n <= m_length);
        std::memcpy(m_data + m_pos, in, size_t(n));
        m_pos += n;
    }
    char* m_data;
    int m_length;
    int m_pos = 0;
};

// Fills `r` from exactly R::Length bytes at `data`; a shorter input reads as zero bytes
// past its end.
template <class R> void decodeInto(R& r, const char* data, qsizetype size) {
    FieldReader reader(data, size);
    R::fields(r, reader);
}

// A record from exactly R::Length bytes; a shorter input reads as zero bytes past its end.
template <class R> R decodeRecord(const QByteArray& bytes) {
    R r;
    decodeInto(r, bytes.constData(), bytes.size());
    return r;
}

// A record from what is left of a torn one: only the fields that lie wholly inside
// `bytes` are read; the rest stay zero.
template <class R> R decodeWholeFields(const QByteArray& bytes) {
    R r;
    FieldReader reader(bytes, true);
    R::fields(r, reader);
    return r;
}

// Writes `r` as exactly R::Length bytes at `out`.
template <class R> void encodeInto(const R& r, char* out) {
    FieldWriter writer(out, R::Length);
    R::fields(r, writer);
    writer.zeroRest();
}

template <class R> QByteArray encodeRecord(const R& r) {
    QByteArray out(R::Length, Qt::Uninitialized);
    encodeInto(r, out.data());
    return out;
}
