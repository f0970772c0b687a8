#pragma once

// The checks every record type shares: a file's bytes read as the team files are read
// (whole records, and the whole fields of a torn last one) and written back.
#include "FuzzCheck.h"
#include "common/files/RecordFile.h"

#include <QList>

#include <functional>

namespace RecordRoundTrip {

// The widths of a record's fields in file order, as the reader takes them (a date is
// its tag and then its value).
struct FieldWidths {
    QList<int> widths;
    template <int N> void operator()(const FixedText<N>&) { widths.append(N); }
    template <int N> void operator()(const RawBytes<N>&) { widths.append(N); }
    void operator()(const qint16&) { widths.append(2); }
    void operator()(const qint32&) { widths.append(4); }
    void operator()(const float&) { widths.append(4); }
    void operator()(const VariantDate&) { widths.append(2), widths.append(8); }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& e : a)
            (*this)(e);
    }
};

// Where a field starts in its record, found by its address.
struct FieldOffset {
    const void* field;
    int offset = -1;
    int position = 0;
    template <class F> void operator()(const F& f) {
        if (static_cast<const void*>(&f) == field) offset = position;
        position += width(f);
    }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& e : a)
            (*this)(e);
    }
    template <class F> static int width(const F& f) {
        FieldWidths w;
        w(f);
        int sum = 0;
        for (int n : w.widths)
            sum += n;
        return sum;
    }
};

template <class R, class F> int offsetOf(const R& record, const F& field) {
    FieldOffset v{&field};
    R::fields(record, v);
    return v.offset;
}

// What must hold for the values of any decoded record: a text read and stored again
// keeps its bytes; a date read and stored again reads the same.
struct FieldChecks {
    template <int N> void operator()(const FixedText<N>& f) {
        FixedText<N> again = f;
        again.set(f.raw());
        FUZZ_CHECK(again.bytes == f.bytes);
        again.set(f.text());
        FUZZ_CHECK(again.text() == f.text());
    }
    template <int N> void operator()(const RawBytes<N>&) {}
    void operator()(const qint16&) {}
    void operator()(const qint32&) {}
    void operator()(const float&) {}
    void operator()(const VariantDate& d) {
        const QDate date = d.date();
        if (!date.isValid()) return;
        VariantDate again;
        again.setDate(date);
        FUZZ_CHECK(again.isDate() && again.date() == date);
    }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& e : a)
            (*this)(e);
    }
};

// Reads `file` as a file of R records, checks that every whole record is written back
// byte for byte and that a torn last record keeps exactly its whole fields. Returns the
// whole records and, when the file is torn, what was read of the torn one last.
template <class R> QList<R> check(const QByteArray& file) {
    FieldWidths layout;
    const R blank{};
    R::fields(blank, layout);
    int total = 0, widest = 0;
    for (int w : layout.widths)
        total += w, widest = std::max(widest, w);
    FUZZ_CHECK(total == R::Length);

    const QList<QByteArray> whole = RecordFile::splitRecords(file, R::Length);
    FUZZ_CHECK(whole.size() == file.size() / R::Length);
    QList<R> records = RecordFile::decodeAll<R>(whole);
    FUZZ_CHECK(RecordFile::encodeAll(records) == whole);
    for (const R& r : records) {
        FieldChecks checks;
        R::fields(r, checks);
    }

    if (const qsizetype torn = file.size() % R::Length; torn > 0) {
        const QByteArray tail = file.right(torn);
        const R partial = decodeWholeFields<R>(tail);
        const QByteArray written = encodeRecord(partial);
        qsizetype kept = 0;
        for (int w : layout.widths) {
            if (kept + w > torn) break;
            kept += w;
        }
        FUZZ_CHECK(torn - kept < widest);
        FUZZ_CHECK(written.size() == R::Length);
        FUZZ_CHECK(written.left(kept) == tail.left(kept));
        FUZZ_CHECK(written.mid(kept).count('\0') == R::Length - kept);
        records.append(partial);
    }
    return records;
}

} // namespace RecordRoundTrip
