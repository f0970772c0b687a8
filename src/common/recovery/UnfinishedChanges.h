#pragma once

#include <QString>
#include <QStringList>

// How the coach is told of changes over several files that had not been finished, in one
// voice wherever they are found: at a start, when a team is loaded, and before Teams >
// Add, Backup and Restore. Each change is told in a paragraph of its own (src/common/
// recovery); here are the header over them and the refusal of a command that meets a
// change of its team still waiting.
namespace UnfinishedChanges {

// The header over every list of such changes.
extern const QString Header;

// The header and each change, a paragraph each; empty when there is none.
QString told(const QStringList& changes);

// Why a command leaves a team alone while an earlier change of it waits, followed by what
// waits and what the coach can do (the waiting changes' own paragraphs, joined).
QString refusal(const QStringList& waiting);

} // namespace UnfinishedChanges
