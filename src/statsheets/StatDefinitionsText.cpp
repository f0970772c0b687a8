/*
 * Builds the definitions body once from two entry tables, offensive and then goalie, and returns
 * that same list on every call. Each table becomes a heading, an empty line and, for each entry,
 * its term, then its formula and note when it has a formula, then emptyAfter empty lines.
 */
#include "statsheets/StatDefinitionsText.h"

namespace StatDefinitionsText {

namespace {

// One definition. `note` is read only when `formula` is set, so every formula entry needs both.
// emptyAfter counts the empty lines after the entry.
struct Entry {
    const char* term;
    const char* formula; // nullptr: a term line alone
    const char* note;
    int emptyAfter;
};

const Entry offensive[] = {
    {"(Pts) Points ", "Number of Goals + Number of Assists",
     "Points are automatically calculated by Puckbook.", 1},
    {"(Ppl) Periods Played  ", nullptr, nullptr, 0},
    {"(Min) Minutes Played  ", nullptr, nullptr, 0},
    {"(SOG) Shots on Goal   ", nullptr, nullptr, 0},
    {"(G) Goals Scored    ", nullptr, nullptr, 0},
    {"(PP) Power-Play Goals    ", nullptr, nullptr, 0},
    {"(SH) Short-Handed Goals  ", nullptr, nullptr, 0},
    {"(GW) Game Winning Goals    ", nullptr, nullptr, 0},
    {"(EN) Empty Net Goals    ", nullptr, nullptr, 0},
    {"(OT) Overtime Goals", nullptr, nullptr, 0},
    {"(UA) Unassisted Goals    ", nullptr, nullptr, 0},
    {"(A)   Assists", nullptr, nullptr, 0},
    {"(Pen) Penalties", nullptr, nullptr, 0},
    {"(PIM) Penalty Minutes", nullptr, nullptr, 0},
    {"(FOW) Face-Offs Won", nullptr, nullptr, 0},
    {"(FOL) Face-Offs Lost", nullptr, nullptr, 0},
    {"(+/-) Plus/Minus", nullptr, nullptr, 1},
    {"(FO%) Face-Off Percent", "FOW / (FOW + FOL)",
     "Face-Off Percent is automatically calculated by Puckbook.", 1},
    {"(Sh%) Shooting Percent        ", "G / SOG", "Shooting Percent is automatically calculated by Puckbook.",
     2},
};

const Entry goalie[] = {
    {"(Ppl) Periods Played  ", nullptr, nullptr, 0},
    {"(Min) Minutes Played  ", nullptr, nullptr, 0},
    {"(GA1) Goals Against in Period 1", nullptr, nullptr, 0},
    {"(GA2) Goals Against in Period 2", nullptr, nullptr, 0},
    {"(GA3) Goals Against in Period 3", nullptr, nullptr, 0},
    {"(GAO) Goals Against in Overtime", nullptr, nullptr, 0},
    {"(Sv1) Saves in Period 1", nullptr, nullptr, 0},
    {"(Sv2) Saves in Period 2", nullptr, nullptr, 0},
    {"(Sv3) Saves in Period 3", nullptr, nullptr, 0},
    {"(SvO) Saves in Overtime", nullptr, nullptr, 0},
    {"(W) Games Won", nullptr, nullptr, 0},
    {"(L) Games Lost", nullptr, nullptr, 0},
    {"(T) Games Tied", nullptr, nullptr, 1},
    {"(GA) Total Goals Against ", "GA1 + GA2 + GA3 + GAO",
     "Total Goals Against are automatically calculated by Puckbook.", 1},
    {"(GAA) Goals Against Average   ",
     "GA / (Min / minutes per game - set by user in the Team Manager Module)",
     "Goals Against Averages are automatically calculated by Puckbook.", 1},
    {"(Sv)  Total Saves        ", "Sv1 + Sv2 + Sv3 + SvO",
     "Total Saves are automatically calculated by Puckbook.", 1},
    {"(Sv%) Save Percent ", "Sv / (Sv + GA)", "Save Percent is automatically calculated by Puckbook.", 0},
};

constexpr int HeadingSize = 12;
constexpr int BodySize = 9;

template <size_t N> void addSection(QList<Line>& out, const char* heading, const Entry (&entries)[N]) {
    // The tables hold Latin-1 byte strings, so each text goes through fromLatin1.
    out.append({QString::fromLatin1(heading), HeadingSize, true});
    out.append({QString(), BodySize, true});
    for (const Entry& e : entries) {
        out.append({QString::fromLatin1(e.term), BodySize, true});
        // Empty lines after an entry keep the weight of its last printed line: bold after a term
        // alone, regular after a note. So (+/-) adds one bold empty line and (FO%) one regular
        // one.
        bool bold = true;
        if (e.formula) {
            out.append({QString::fromLatin1(e.formula), BodySize, false});
            out.append({QString::fromLatin1(e.note), BodySize, false});
            bold = false;
        }
        for (int i = 0; i < e.emptyAfter; ++i)
            out.append({QString(), BodySize, bold});
    }
}

} // namespace

const QList<Line>& body() {
    // As a function-local static, the list is built on the first call only, even when calls come
    // from several threads at once.
    static const QList<Line> lines = [] {
        QList<Line> out;
        // The offensive section is 2 + 19 terms + 3 × 2 formula lines + 5 empty lines = 32 lines.
        // The goalie section is 2 + 17 + 4 × 2 + 4 = 31, so the body has 63 lines.
        addSection(out, "Offensive Statistics", offensive);
        addSection(out, "Goalie Statistics", goalie);
        return out;
    }();
    return lines;
}

} // namespace StatDefinitionsText
