#include "app/MDIForm1.h"

#include "app/AppContext.h"
#include "common/Product.h"

#include <QMdiArea>

MDIForm1::MDIForm1(AppContext& ctx) : m_ctx(ctx), m_workspace(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(Product::TitlePrefix.trimmed());
    m_workspace->setObjectName(QStringLiteral("workspace"));
    setCentralWidget(m_workspace);
    resize(1024, 720);
    m_ctx.registry.setMdiArea(m_workspace);
}

void MDIForm1::MDIForm_Load() {
    if (m_ctx.state.noTeam == 0 && !m_ctx.state.dataFolder.isEmpty())
        m_ctx.registry.show(QStringLiteral("frmTeam"));
    else
        m_ctx.registry.show(QStringLiteral("filefrm"));
}
