#include "app/AppContext.h"
#include "app/Form2.h"
#include "app/SingleInstance.h"
#include "common/Clock.h"
#include "common/Product.h"
#include "common/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Product::Name);
    QApplication::setQuitOnLastWindowClosed(true);

    const AppPaths paths = AppPaths::standard();
    SingleInstance instance(paths.programFolder);
    if (!instance.acquire()) return 0; // another copy is running: end at once, without a window

    SystemClock clock;
    WidgetPrompter prompter;
    AppContext ctx(paths, clock, prompter);

    auto* splash = new Form2(ctx);
    ctx.registry.adopt(splash);
    splash->show();
    return app.exec();
}
