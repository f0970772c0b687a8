/*
 * Describes one player of teammem.dah as a plain struct whose fields(self, visitor) names every
 * member in file order. The generic decode and encode walk therefore gives the 708-byte layout,
 * and the static_assert in PlayerRecord.cpp checks that the widths add up.
 */
#pragma once

#include "common/records/RecordFields.h"

// One player of teammem.dah, 708 bytes. The fields' order and widths are the file layout.
struct PlayerRecord {
    // Changing a width means changing Length and that static_assert together.
    static constexpr int Length = 708;

    FixedText<25> FirstName;
    FixedText<25> LastName;
    FixedText<4> SweaterNumber;
    FixedText<25> ContactName;
    FixedText<25> ReservedText1;
    FixedText<14> Phone1;
    FixedText<50> Address;
    FixedText<20> PostalCode;
    FixedText<20> City;
    FixedText<30> BirthDate; // "mmmm dd, yyyy"
    FixedText<2> Age;
    FixedText<50> AltContact;
    FixedText<14> Phone2;
    qint16 SweaterIssued = 0; // -1 issued, 0 not
    qint16 PantsIssued = 0;
    qint16 SocksIssued = 0;
    qint16 HelmetIssued = 0;
    qint16 PadsIssued = 0;
    qint16 BallsIssued = 0;
    qint16 GlovesIssued = 0;
    FixedText<200> Notes;
    FixedText<50> Email;
    FixedText<50> ReservedText2;
    FixedText<50> ReservedText3;
    qint16 ReservedInt1 = 0;
    qint16 ReservedInt2 = 0;
    qint16 ReservedInt3 = 0;
    qint16 ReservedInt4 = 0;
    qint16 PlayerId = 0;
    qint16 ReservedInt5 = 0;
    qint16 ReservedInt6 = 0;
    qint16 ReservedInt7 = 0;
    RawBytes<24> ReservedLongs; // six 4-byte values no code interprets

    // The order of the v calls is the byte order in the file: moving one shifts every later
    // offset, and a member left out is neither read nor written.
    template <class Self, class V> static void fields(Self& r, V& v) {
        v(r.FirstName), v(r.LastName), v(r.SweaterNumber), v(r.ContactName), v(r.ReservedText1);
        v(r.Phone1), v(r.Address), v(r.PostalCode), v(r.City), v(r.BirthDate), v(r.Age);
        v(r.AltContact), v(r.Phone2);
        v(r.SweaterIssued), v(r.PantsIssued), v(r.SocksIssued), v(r.HelmetIssued), v(r.PadsIssued);
        v(r.BallsIssued), v(r.GlovesIssued);
        v(r.Notes), v(r.Email), v(r.ReservedText2), v(r.ReservedText3);
        v(r.ReservedInt1), v(r.ReservedInt2), v(r.ReservedInt3), v(r.ReservedInt4);
        v(r.PlayerId), v(r.ReservedInt5), v(r.ReservedInt6), v(r.ReservedInt7);
        v(r.ReservedLongs);
    }
    // Compares every byte, padding included, so trailing blanks and trailing zero bytes make two
    // records unequal.
    bool operator==(const PlayerRecord&) const = default;
};
