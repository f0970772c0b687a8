/*
 * Prints each fixed body line at LeftX in that line's size and weight, and prints an empty text as
 * a bare line feed.
 */
#include "statsheets/StatDefinitions.h"

#include "common/print/PrintSurface.h"
#include "statsheets/StatDefinitionsText.h"

namespace StatDefinitions {

void printBody(PrintSurface& s) {
    for (const auto& line : StatDefinitionsText::body()) {
        s.setFontSize(line.pointSize);
        s.setFontBold(line.bold);
        s.setCurrentX(StatDefinitionsText::LeftX);
        if (line.text.isEmpty())
            s.printLine();
        else
            s.print(line.text);
    }
}

} // namespace StatDefinitions
