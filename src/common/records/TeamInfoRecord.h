/*
 * Holds the team information as fixed-width fields and hands each one to a visitor in stored
 * order, with widths that must sum to Length.
 */
#pragma once

#include "common/records/RecordFields.h"

// The team information, record 1 of admin.dah, 810 bytes.
struct TeamInfoRecord {
    // Checked against the sum of the field widths in TeamInfoRecord.cpp.
    static constexpr int Length = 810;

    qint16 GameMinutes = 0;
    FixedText<50> League;
    FixedText<50> TeamName;
    FixedText<50> HomeTown;
    FixedText<50> HomeIce;
    FixedText<50> HeadCoach;
    FixedText<14> HeadCoachPhone;
    FixedText<50> AssistantCoach1;
    FixedText<14> AssistantCoach1Phone;
    FixedText<50> AssistantCoach2;
    FixedText<14> AssistantCoach2Phone;
    FixedText<50> ReservedText1;
    FixedText<14> ReservedText2;
    qint16 AllowFloat = 0;
    FixedText<50> HeadCoachEmail;
    FixedText<50> AssistantCoach1Email;
    FixedText<50> AssistantCoach2Email;
    FixedText<50> ReservedText3;
    FixedText<50> ReservedText4;
    FixedText<50> ReservedText5;
    FixedText<50> ReservedText6;

    // Self may be const or not, so one list serves const and mutable records alike; v sees the
    // fields in this order, which matches the declarations.
    template <class Self, class V> static void fields(Self& r, V& v) {
        v(r.GameMinutes), v(r.League), v(r.TeamName), v(r.HomeTown), v(r.HomeIce);
        v(r.HeadCoach), v(r.HeadCoachPhone), v(r.AssistantCoach1), v(r.AssistantCoach1Phone);
        v(r.AssistantCoach2), v(r.AssistantCoach2Phone), v(r.ReservedText1), v(r.ReservedText2);
        v(r.AllowFloat), v(r.HeadCoachEmail), v(r.AssistantCoach1Email), v(r.AssistantCoach2Email);
        v(r.ReservedText3), v(r.ReservedText4), v(r.ReservedText5), v(r.ReservedText6);
    }
    // Defaulted, so every field counts, reserved ones included.
    bool operator==(const TeamInfoRecord&) const = default;
};
