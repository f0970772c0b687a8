/*
 * Registers, with the window registry, how each named window is made and what each named procedure
 * does. The registry runs these only when it is asked to open that name. Dialogs marked TopLevel
 * are parented to the main widget; MdiChild forms are built without a parent. The windows that
 * work with the Stats Manager each get a request object built anew from ctx.statsManager and their
 * own steps of ctx.statsHandOver. Every lambda captures the context by reference, so the context
 * must outlive its registry.
 */
#include "app/FormCatalog.h"

#include "app/Filefrm.h"
#include "app/ProgramContext.h"
#include "app/ReportViewer.h"
#include "app/Velmora.h"
#include "backup/BackupForms.h"
#include "backup/Volumes.h"
#include "common/files/FileOps.h"
#include "graphs/FrmGDif.h"
#include "graphs/FrmImage.h"
#include "graphs/PlayerGraph.h"
#include "lineup/FrmLSummary.h"
#include "lineup/FrmLineup.h"
#include "roster/FrmPrint.h"
#include "roster/FrmTeam.h"
#include "schedule/Email2.h"
#include "schedule/FrmCal.h"
#include "schedule/FrmSchedule.h"
#include "schedule/SchedulePrint.h"
#include "stats/FrmFilter.h"
#include "stats/StatsHandOver.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"
#include "statsheets/SheetPrintouts.h"
#include "statsheets/StatPrint.h"

// Called once from the AppContext constructor, before any window can be opened.
void registerForms(ProgramContext& ctx) {
    using Placement = WindowRegistry::Placement;
    // The windows that ask things of the Stats Manager get their requests, and each its
    // own steps of the hand-over between them; they read both only through these.
    const auto statsRequests = [&ctx] { return StatsManagerState::Requests(ctx.statsManager); };
    // The dialogs sit over the main window, which exists whenever they are opened.
    ctx.registry.registerForm(
        WindowName::filefrm, [&ctx] { return new Filefrm(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    // Name, factory and placement are kept together; the registry decides when the factory runs.
    ctx.registry.registerForm(
        WindowName::Velmora, [&ctx] { return new Velmora(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::FrmPrint, [&ctx] { return new FrmPrint(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    // WindowRegistry::Placement is the same type as the Placement alias above.
    ctx.registry.registerForm(
        WindowName::frmTeam, [&ctx] { return new FrmTeam(ctx); }, WindowRegistry::Placement::MdiChild);
    ctx.registry.registerForm(
        WindowName::frmSchedule, [&ctx] { return new FrmSchedule(ctx); }, Placement::MdiChild);
    // The Stats Manager comes from StatsManagerLink rather than a plain new, with the shared Stats
    // Manager state.
    ctx.registry.registerForm(
        WindowName::frmBatStats, [&ctx] { return StatsManagerLink::create(ctx, ctx.statsManager); },
        Placement::MdiChild);
    ctx.registry.registerForm(
        WindowName::frmFilter,
        [&ctx, statsRequests] {
            // statsRequests is copied into the lambda but still refers to the same context, so
            // each new filter window gets fresh requests.
            return new FrmFilter(ctx, statsRequests(), StatsHandOver::FilterSteps(ctx.statsHandOver),
                                 ctx.mainWidget());
        },
        Placement::TopLevel);
    // The backup windows are registered elsewhere, given the system volumes, the system file
    // operations and the context's backup memory.
    registerBackupForms(ctx, SystemVolumes::instance(), SystemFileOps::instance(), ctx.backupMemory);
    // Printouts are procedures: they print and open no window.
    ctx.registry.registerProcedure(WindowName::PrintSchedule, [&ctx] { SchedulePrint::PrintSchedule(ctx); });
    // The calendar is a top-level dialog like the other non-MDI windows here.
    ctx.registry.registerForm(
        WindowName::frmCal, [&ctx] { return new FrmCal(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::frmGDif,
        [&ctx, statsRequests] {
            // The team graph and the player graph below share the requests but take different
            // steps of the hand-over.
            return new FrmGDif(ctx, statsRequests(), StatsHandOver::TeamGraphSteps(ctx.statsHandOver),
                               ctx.mainWidget());
        },
        Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::playergraph,
        [&ctx, statsRequests] {
            return new PlayerGraph(ctx, statsRequests(), StatsHandOver::PlayerGraphSteps(ctx.statsHandOver),
                                   ctx.mainWidget());
        },
        Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::email2, [&ctx] { return new Email2(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::frmimage, [&ctx] { return new FrmImage(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    // Both report procedures open the same viewer chooser and differ only in what it lets the user
    // pick.
    ctx.registry.registerProcedure(WindowName::ViewReportFile, [&ctx] {
        ReportViewer::chooseAndOpen(ctx, ReportViewer::Choice::PagesAndGraphs);
    });
    // The image viewer's Select Graph.
    ctx.registry.registerProcedure(WindowName::ViewGraphFile, [&ctx] {
        // Only graph files are offered here.
        ReportViewer::chooseAndOpen(ctx, ReportViewer::Choice::Graphs);
    });
    ctx.registry.registerForm(
        WindowName::frmLineup, [&ctx] { return new FrmLineup(ctx); }, Placement::MdiChild);
    // The stat printout is a window, unlike the printouts registered as procedures.
    ctx.registry.registerForm(
        WindowName::statprint, [&ctx] { return new StatPrint(ctx, ctx.mainWidget()); }, Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::frmLSummary, [&ctx] { return new FrmLSummary(ctx); }, Placement::MdiChild);
    // File > Print Stat Definitions: the page for the main window.
    ctx.registry.registerProcedure(WindowName::PrintStatDefinitions,
                                   [&ctx] { SheetPrintouts::printStatDefinitions(ctx, ctx.mainWidget()); });
}
