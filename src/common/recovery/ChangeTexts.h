#pragma once

#include <QString>

// The texts that tell the coach of a change over several files that waits or whose record
// cannot be used, each built here alone, so that every place that tells the same news
// (the start, a team loaded, Teams > Select, Add and Delete, Backup, Restore, a save
// refused) tells it in the same words.
namespace ChangeTexts {

// What the coach can do about files the system would not change: "Close any program that
// may be using `what`", and, for a change that writes files, "and make sure the disk is
// not full".
QString closePrograms(const QString& what, bool writes = true);

// What stopped a change: "\"schedule.dah\" in /home/coach/.../Eagles could not be
// replaced (Permission denied)"; `done` is what the file could not be ("replaced",
// "removed"); the system's `reason` is left out when it gave none. With no `file`, the
// folder's names could not be made durable: "the folder ... could not be written to the
// disk (reason)".
QString stopped(const QString& folder, const QString& file, const QString& done, const QString& reason);

// A change that could not be finished now and waits: "`doing` could not be finished now:
// `stop`. `advice`: Puckbook tries again `retry`."
QString waitingUntil(const QString& doing, const QString& stop, const QString& advice, const QString& retry);
// The same with closePrograms() as the advice: "Close any program ...: Puckbook tries again
// `retry`."; `writes` as there.
QString waiting(const QString& doing, const QString& stop, const QString& retry, bool writes = true);

// The schedule delete `deleting` ("Deleting the game of Oct. 05, 2024 against Hawks from
// the schedule of Eagles") that waits on `file` in the team's `folder` (stopped() says
// how), and what the coach can and cannot do meanwhile.
QString deleteWaiting(const QString& deleting, const QString& folder, const QString& file,
                      const QString& done, const QString& reason);

// A change whose record cannot be used: "`change` had not been finished, but its record in
// `folder` `state`, so `unknown` cannot be told from it." `state` is ChangeRecord::Unusable::state().
QString cannotBeUsed(const QString& change, const QString& folder, const QString& state,
                     const QString& unknown);
// "A record of `what` was found in `folder`": a record whose change nothing else tells ran.
QString recordFound(const QString& what, const QString& folder);
// A record found in `folder` that cannot be used, where nothing tells that the change it
// names ever ran: "A record of `what` was found in `folder`, but it `state`, so it was not
// used, and `nothing`." (`what`: "deleting a team"; `nothing`: "nothing of the team Eagles
// was deleted for it").
QString recordNotUsed(const QString& what, const QString& folder, const QString& state,
                      const QString& nothing);
// What became of such a record: set aside, or not (`setAside` false), the team's files left
// as they are either way.
QString recordSetAside(bool setAside);

} // namespace ChangeTexts
