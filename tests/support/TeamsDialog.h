#pragma once

#include "app/Filefrm.h"
#include "common/files/AppPaths.h"
#include "common/files/IniFile.h"

#include <QListWidget>
#include <QRect>
#include <QStringList>
#include <QTest>

// The team files dialog (Teams > Select, Add, Delete) as its tests read and drive it.
namespace TeamsDialog {

// The teams the dialog lists, in its order.
inline QStringList listed(const Filefrm* dialog) {
    QStringList names;
    for (int i = 0; i < dialog->filelist->count(); ++i)
        names.append(dialog->filelist->item(i)->text());
    return names;
}

// What Teams.ini keeps as the active team ("<missing>" when nothing).
inline QString activeTeamValue(const AppPaths& paths) {
    IniFile ini(paths.teamsIni());
    ini.load();
    return ini.value(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"))
        .value_or(QStringLiteral("<missing>"));
}

// A click on the team `name` in the list, which must list it once.
inline void select(Filefrm* dialog, const QString& name) {
    const auto found = dialog->filelist->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    const QRect r = dialog->filelist->visualItemRect(found.front());
    QTest::mouseClick(dialog->filelist->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(dialog->filelist->selectedItems(), QList<QListWidgetItem*>{found.front()});
}

} // namespace TeamsDialog
