/*
 * Builds the fixed-width summary rows: each bench row's trimmed entry is cut or padded to the name
 * column, then followed by its trimmed position cells.
 */
#include "lineup/LineupSummary.h"

#include "common/records/RecordFields.h"
#include "lineup/LineBoard.h"

namespace LineupSummary {

QString rowText(const QString& benchText, const std::array<QString, Lineup::LineCount>& cells) {
    QStringList fields;
    for (const QString& cell : cells) {
        const QString field = RecordText::trimBlanks(cell);
        // A cell that trims to nothing becomes the no-position mark, so each row keeps one field
        // per line.
        fields.append(field.isEmpty() ? NoPosition : field);
    }
    const QString name = RecordText::trimBlanks(benchText).left(NameWidth).leftJustified(NameWidth, u' ');
    return (name + fields.join(QStringLiteral("  "))).leftJustified(RowWidth, u' ');
}

QStringList rows(const QList<BenchRow>& bench) {
    QStringList out;
    for (const BenchRow& row : bench)
        out.append(rowText(row.text, row.cells));
    return out;
}

} // namespace LineupSummary
