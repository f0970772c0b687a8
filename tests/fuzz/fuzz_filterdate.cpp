// A FROM or TO date of the game filter: any text read, and every date written and read.
#include "FuzzCheck.h"
#include "stats/FilterDateText.h"

#include <QtEndian>

namespace {

void writtenAndRead(const QDate& date) {
    using FilterDateText::Form;
    for (const Form form : {Form::Spaced, Form::Tight}) {
        const QString caption = FilterDateText::caption(date, form);
        FUZZ_CHECK(FilterDateText::read(caption) == date);
        FUZZ_CHECK(FilterDateText::read(caption.toUpper()) == date);
        FUZZ_CHECK(FilterDateText::read(QStringLiteral("  ") + caption + QLatin1Char('\t')) == date);
    }
}

} // namespace

void fuzzOne(const QByteArray& input) {
    const QDate read = FilterDateText::read(QString::fromUtf8(input));
    if (read.isValid()) {
        FUZZ_CHECK(read.year() >= 1 && read.year() <= 9999);
        writtenAndRead(read);
    }
    // The first bytes as a day of the years the captions can hold.
    if (input.size() >= 4) {
        const qint64 days = QDate(1, 1, 1).daysTo(QDate(9999, 12, 31)) + 1;
        const quint32 n = qFromLittleEndian<quint32>(input.constData());
        writtenAndRead(QDate(1, 1, 1).addDays(qint64(n % quint64(days))));
    }
}
