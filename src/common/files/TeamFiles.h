#pragma once

#include <QFileInfoList>
#include <QString>

// The one set of a team's files: the names the coach's file manager lists in a team folder,
// never a hidden one (".<name>"), and each a name a box can show (no control character).
// Hidden names are the program's own (copies under way, records) or left by other systems
// beside the files (a Mac's "._admin.dah" on a stick).
// A backup copies these files, a restore takes their ".dah" ones, and a change's record
// names nothing else, so none of them ever meets a name its record cannot hold.
namespace TeamFiles {

// A team's file by its name: not hidden, one plain line.
bool isListed(const QString& fileName);
// A team's data file: a listed name ending in ".dah", in any letter case.
bool isData(const QString& fileName);

// The listed plain files of `folder` (not folders, not links), by name.
QFileInfoList listed(const QString& folder);

} // namespace TeamFiles
