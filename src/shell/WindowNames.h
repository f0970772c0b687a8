#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <string_view>

// The name of a window the registry knows: its objectName, the design's form name. Only
// the names below exist, so a misspelt one does not compile. Some stand for procedures
// (a printout, a file choice) rather than forms.
class WindowName {
public:
    // Names no window (the registry finds and keeps nothing of that name).
    constexpr WindowName() = default;

    QString text() const { return QString::fromUtf16(m_text); }
    friend constexpr bool operator==(WindowName a, WindowName b) {
        return std::u16string_view(a.m_text) == std::u16string_view(b.m_text);
    }
    // A form's objectName against a name.
    friend bool operator==(WindowName a, QStringView objectName) {
        return QStringView(a.m_text) == objectName;
    }

    static const WindowName MDIForm1; // the main window
    static const WindowName Form2;    // the splash
    static const WindowName filefrm;  // team files
    static const WindowName Velmora;  // About
    static const WindowName frmTeam;
    static const WindowName FrmPrint; // the roster's print dialog
    static const WindowName frmSchedule;
    static const WindowName frmCal;
    static const WindowName email2;
    static const WindowName frmLineup;
    static const WindowName frmLSummary;
    static const WindowName frmBatStats;
    static const WindowName frmFilter;
    static const WindowName statprint;
    static const WindowName frmGDif;     // the team graph
    static const WindowName playergraph; // the player graph
    static const WindowName frmimage;    // the graph image viewer
    static const WindowName copydat;     // backup
    static const WindowName restore;
    // Procedures.
    static const WindowName PrintSchedule;
    static const WindowName PrintStatDefinitions;
    static const WindowName ViewReportFile; // HTML Reports/Graphs > View Reports/Graphs
    static const WindowName ViewGraphFile;  // the image viewer's Select Graph

private:
    constexpr explicit WindowName(const char16_t* text) : m_text(text) {}
    const char16_t* m_text = u"";
};
Q_DECLARE_METATYPE(WindowName)

inline constexpr WindowName WindowName::MDIForm1{u"MDIForm1"};
inline constexpr WindowName WindowName::Form2{u"Form2"};
inline constexpr WindowName WindowName::filefrm{u"filefrm"};
inline constexpr WindowName WindowName::Velmora{u"Velmora"};
inline constexpr WindowName WindowName::frmTeam{u"frmTeam"};
inline constexpr WindowName WindowName::FrmPrint{u"FrmPrint"};
inline constexpr WindowName WindowName::frmSchedule{u"frmSchedule"};
inline constexpr WindowName WindowName::frmCal{u"frmCal"};
inline constexpr WindowName WindowName::email2{u"email2"};
inline constexpr WindowName WindowName::frmLineup{u"frmLineup"};
inline constexpr WindowName WindowName::frmLSummary{u"frmLSummary"};
inline constexpr WindowName WindowName::frmBatStats{u"frmBatStats"};
inline constexpr WindowName WindowName::frmFilter{u"frmFilter"};
inline constexpr WindowName WindowName::statprint{u"statprint"};
inline constexpr WindowName WindowName::frmGDif{u"frmGDif"};
inline constexpr WindowName WindowName::playergraph{u"playergraph"};
inline constexpr WindowName WindowName::frmimage{u"frmimage"};
inline constexpr WindowName WindowName::copydat{u"copydat"};
inline constexpr WindowName WindowName::restore{u"restore"};
inline constexpr WindowName WindowName::PrintSchedule{u"PrintSchedule"};
inline constexpr WindowName WindowName::PrintStatDefinitions{u"PrintStatDefinitions"};
inline constexpr WindowName WindowName::ViewReportFile{u"ViewReportFile"};
inline constexpr WindowName WindowName::ViewGraphFile{u"ViewGraphFile"};
