// The side panel of the view window: the view's actions of one page, grouped by kind.
#include "frmVLChild.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "platform/db/Database.h"
#include "uViewWindow.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

void T_frmVLChild::LoadActions(const QString &kind)
{
    QList<meta::DnExtern> actions;
    Q_Pom->SetSQL(QStringLiteral("select * from dn_extern where exe_vie = %1 and exe_typ = %2 order by exe_grp desc, exe_ord")
                      .arg(View.vie_gid)
                      .arg(kind.toInt()));
    Q_Pom->Open();
    actions = meta::ReadRows(*Q_Pom, meta::ReadExtern);
    Q_Pom->Close();

    scpChildHelp1->setText(QStringLiteral("F1: ") + Translate(QStringLiteral("Poznámky")));
    for (int i = 0; i < 6; ++i) {
        lvw[i]->clear();
        grp[i]->hide();
    }
    ActionKeys.clear();
    for (const meta::DnExtern &a : actions) {
        if (!HasRole(a.exe_rol))
            continue;
        // Only the groups 0 to 5 exist; an action of another group is not offered.
        if (a.exe_grp < 0 || a.exe_grp > 5)
            continue;
        lvw[a.exe_grp]->addItem(QStringLiteral("F%1 %2").arg(a.exe_ord).arg(Translate(a.exe_tit)));
        ActionKeys << QStringLiteral("%1;%2").arg(a.exe_ord).arg(a.exe_gid);
    }

    // The panel is shown when the view has actions of the page, whether or not the roles let
    // any through. A panel that goes away narrows the window by its width, once.
    const bool show = !actions.isEmpty();
    const bool wasShown = m_sidePanelShown;
    m_sidePanelShown = show;
    pnlChild->setVisible(show);
    FormResize();
    if (wasShown && !show)
        resize(width() - viewwin::SidePanelWidth, height());
    if (!show)
        return;
    // The visible boxes stack from the top in the order grp0 to grp5 (the panel's layout).
    for (int i = 0; i < 6; ++i) {
        const int n = lvw[i]->count();
        if (n == 0)
            continue;
        const int h = ((n - 1) / 2) * 100 + 100; // 100 pixels for every started pair of items
        grp[i]->setFixedHeight(h);
        grp[i]->show();
    }
}

bool T_frmVLChild::SidePanelShown() const
{
    return m_sidePanelShown;
}
