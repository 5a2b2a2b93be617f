// The side panel of the view window and its actions: the view's dn_extern rows of one page,
// grouped by kind, run by F2..F10 or a double click. The text rules are in uViewActions.
#include "frmVLChild.h"

#include "frmVLChildSave.h"
#include "uViewActions.h"
#include "uViewWindow.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "platform/db/Database.h"
#include "platform/db/Win1250.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiWindows.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <optional>

struct T_frmVLChild::ActionRun {
    meta::DnExtern action;
    viewact::ActionParams params;
    QString args;        // the argument list, each part followed by ";"
    bool detail = false; // run on the detail page
};

namespace {

QString sqlText(const QString &value)
{
    return dn::QuoteSQL(dn::DoubleApostrophes(value));
}

// Whether a template has its description file (an Excel template never has), and the pattern of
// a new document's name the description gives.
struct TemplateDescription {
    bool exists = false;
    std::optional<QString> pattern;
};

TemplateDescription readDescription(const QString &templatePath)
{
    TemplateDescription d;
    const QString descriptionPath = viewact::DescriptionPath(templatePath);
    QFile file(descriptionPath.isEmpty() ? QString() : kv::resolvePath({}, descriptionPath));
    if (descriptionPath.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
        return d;
    d.exists = true;
    d.pattern = viewact::NewFileNamePattern(kv::fromWin1250(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    return d;
}

// The fixed icon of each group's items, by exe_grp: a view, a procedure run, a dialog, a
// dependent list, a link to a start, a document.
QIcon groupIcon(const QStyle &style, int group)
{
    static constexpr QStyle::StandardPixmap pictures[viewact::GroupCount] = {
        QStyle::SP_FileDialogListView, QStyle::SP_MediaPlay,  QStyle::SP_ComputerIcon,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_ArrowForward, QStyle::SP_FileIcon};
    return style.standardIcon(pictures[group]);
}

} // namespace

void T_frmVLChild::wireActionKeys()
{
    for (int key = viewact::NotesKey; key <= viewact::LastActionKey; ++key)
        connect(Action[key], &QAction::triggered, this, [this, key] { ItemOnClick(key); });
    connect(scpChildHelp1, &QPushButton::clicked, this, [this] { ItemOnClick(viewact::NotesKey); });
    for (QListWidget *list : lvw)
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { lvw0DblClick(list); });
}

void T_frmVLChild::LoadActions(const QString &kind)
{
    // The actions are read once per window for each view and page kind; the panel is filled
    // again only when it shows another view's or page's actions.
    const std::pair<int, int> key{View.vie_gid, kind.toInt()};
    if (key == m_actionsShownFor && m_actionRows.contains(key))
        return;
    auto cached = m_actionRows.constFind(key);
    if (cached == m_actionRows.constEnd()) {
        QList<meta::DnExtern> read;
        Q_Pom->SetSQL(QStringLiteral("select * from dn_extern where exe_vie = %1 and exe_typ = %2 order by exe_grp desc, exe_ord")
                          .arg(key.first)
                          .arg(key.second));
        try {
            Q_Pom->Open();
            read = meta::ReadRows(*Q_Pom, meta::ReadExtern);
            Q_Pom->Close();
            cached = m_actionRows.insert(key, read);
        } catch (const db::DbError &e) {
            // The list or the record stays usable without its actions: the panel goes away (and
            // the actions are read again next time).
            Q_Pom->Close();
            read.clear();
            const bool waiting = QApplication::overrideCursor() != nullptr;
            if (waiting)
                QApplication::restoreOverrideCursor();
            kv::ShowError(viewwin::DatabaseErrorText(QStringLiteral("Akce pohledu nelze načíst z databáze."), e.Message()));
            if (waiting)
                QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    const QList<meta::DnExtern> actions = cached == m_actionRows.constEnd() ? QList<meta::DnExtern>() : *cached;
    m_actionsShownFor = cached == m_actionRows.constEnd() ? std::pair<int, int>{} : key;

    scpChildHelp1->setText(QStringLiteral("F1: ") + Translate(QStringLiteral("Poznámky")));
    const QColor accent = accentColour();
    for (int i = 0; i < viewact::GroupCount; ++i) {
        lvw[i]->clear();
        grp[i]->hide();
        QPalette p = lvw[i]->palette();
        p.setColor(QPalette::Base, accent);
        lvw[i]->setPalette(p);
    }
    ActionKeys.clear();
    for (const meta::DnExtern &a : actions) {
        if (!HasRole(a.exe_rol))
            continue;
        // Only the groups 0 to 5 exist; an action of another group is not offered.
        if (a.exe_grp < 0 || a.exe_grp >= viewact::GroupCount)
            continue;
        auto *item = new QListWidgetItem(groupIcon(*style(), a.exe_grp), viewact::ItemCaption(a.exe_ord, Translate(a.exe_tit)),
                                         lvw[a.exe_grp]);
        item->setData(Qt::UserRole, a.exe_gid);
        item->setToolTip(item->text()); // a long caption is cut short under its icon
        ActionKeys << viewact::ActionKeyEntry(a.exe_ord, a.exe_gid);
    }

    // The panel is shown when the view has actions of the page, whether or not the roles let
    // any through. A panel that goes away narrows the window by its width, once.
    const bool show = !actions.isEmpty();
    const bool wasShown = m_sidePanelShown;
    m_sidePanelShown = show;
    pnlChild->setVisible(show);
    FormResize();
    if (wasShown && !show)
        kv::FitSubWindow(*this, QSize(width() - viewwin::SidePanelWidth, height())); // a maximised one stays so
    if (!show)
        return;
    // The visible boxes stack from the top in the order grp0 to grp5 (the panel's layout).
    for (int i = 0; i < viewact::GroupCount; ++i) {
        const int n = lvw[i]->count();
        if (n == 0)
            continue;
        grp[i]->setFixedHeight(viewact::GroupHeight(n));
        grp[i]->show();
    }
}

bool T_frmVLChild::SidePanelShown() const
{
    return m_sidePanelShown;
}

void T_frmVLChild::ItemOnClick(int key)
{
    if (key == viewact::NotesKey) {
        // The notes panel opens to 100 pixels; a second F1 saves the note and closes it.
        if (pnlHelp->height() != 100) {
            if (LoadNote())
                pnlHelp->setFixedHeight(100);
        } else
            btnHelpClose->click();
        return;
    }
    const int gid = viewact::ActionGidOfKey(ActionKeys, key);
    if (gid != 0)
        RunAction(gid);
}

void T_frmVLChild::lvw0DblClick(QListWidget *list)
{
    const QListWidgetItem *item = list ? list->currentItem() : nullptr;
    if (!item)
        return;
    const int key = viewact::KeyOfCaption(item->text());
    if (viewact::IsActionKey(key)) {
        Action[key]->trigger();
        return;
    }
    // An action without an F-key of its own is run by its gid: Action11 and later switch tabs.
    RunAction(item->data(Qt::UserRole).toInt());
}

std::optional<QString> T_frmVLChild::detailFieldValue(const QString &name, bool forSaving)
{
    TDetailPage *page = DetailPage();
    TDetailFields *fields = DetailFields();
    if (fields)
        for (const fieldrules::PageField &f : fields->PageFields())
            if (f.title.compare(name, Qt::CaseInsensitive) == 0) {
                if (const std::optional<QString> value = fields->GetCompValue(f.gid, forSaving))
                    return value;
                break;
            }
    db::Query *record = page->Q_DetailData;
    if (record && record->Active() && !record->Eof())
        if (db::Field *f = record->FindField(name))
            return f->AsString();
    return std::nullopt;
}

void T_frmVLChild::connectDetailActions()
{
    DetailActions.Fields = [this] {
        // The record's columns, then the fields a new record shows without a record behind them.
        QList<QPair<QString, QString>> fields;
        QStringList names;
        db::Query *record = DetailPage()->Q_DetailData;
        if (record && record->Active())
            for (int i = 0; i < record->FieldCount(); ++i)
                names << record->Fields(i).FieldName();
        if (TDetailFields *page = DetailFields())
            for (const fieldrules::PageField &f : page->PageFields())
                if (!names.contains(f.title, Qt::CaseInsensitive))
                    names << f.title;
        for (const QString &name : names)
            fields.append({name, detailFieldValue(name, false).value_or(QString())});
        return fields;
    };
    DetailActions.EvalFieldExpr = [this](const QString &expression) {
        // A field the page shows is computed as the save computes it; a column of the record
        // without a control gives its text.
        TDetailFields *fields = DetailFields();
        if (fields)
            for (const fieldrules::PageField &f : fields->PageFields())
                if (f.title.compare(expression, Qt::CaseInsensitive) == 0)
                    return fields->EvalFieldExpr(expression, true);
        return detailFieldValue(expression, true).value_or(fields ? fields->EvalFieldExpr(expression, true) : expression);
    };
    DetailActions.SetCompValue = [this](const QString &title, const QString &value) {
        if (TDetailFields *fields = DetailFields())
            fields->SetCompValue(title, value);
    };
    DetailActions.DetailModified = [this] { return DetailPage()->DetailModified; };
    DetailActions.ValidateDetail = [this] {
        TDetailSave *save = DetailSave();
        return !save || save->Flow.ValidateDetail();
    };
    DetailActions.SaveStoredRecord = [this] {
        TDetailSave *save = DetailSave();
        return save && save->Mode() == savesql::SaveMode::Edit && save->Flow.Save();
    };
}

bool T_frmVLChild::detailActions() const
{
    return DetailShown() && bool(DetailActions.Fields);
}

QList<QPair<QString, QString>> T_frmVLChild::recordFields() const
{
    if (detailActions())
        return DetailActions.Fields();
    QList<QPair<QString, QString>> fields;
    if (!Q_Data->Active())
        return fields;
    for (int i = 0; i < Q_Data->FieldCount(); ++i) {
        const QString name = Q_Data->Fields(i).FieldName();
        fields.append({name, ListFieldValue(name)});
    }
    return fields;
}

void T_frmVLChild::RunAction(int exeGid)
{
    ActionRun run;
    run.detail = detailActions();
    QPointer<QWidget> focused = QApplication::focusWidget();
    std::optional<kv::WaitCursor> cursor(std::in_place);
    try {
        Q_Pom->SetSQL(QStringLiteral("select * from dn_extern where exe_gid = :gid"));
        Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(exeGid);
        Q_Pom->Open();
        const bool found = !Q_Pom->Eof();
        if (found)
            run.action = meta::ReadExtern(*Q_Pom);
        Q_Pom->Close();
        if (found) {
            stbChild->showMessage(Translate(QStringLiteral("Akce: ")) + Translate(run.action.exe_tit));
            run.params = viewact::SplitParams(run.action.exe_par, run.action.exe_grp);
            // A part of the arguments that names a field of the record takes its value.
            const QList<QPair<QString, QString>> fields = recordFields();
            const viewact::FieldLookup lookup = [&](const QString &part) -> std::optional<QString> {
                for (const auto &[name, value] : fields)
                    if (name.compare(part, Qt::CaseInsensitive) == 0)
                        return run.detail ? DetailActions.EvalFieldExpr(part) : value;
                return std::nullopt;
            };
            run.args = viewact::ArgumentList(run.params, lookup, run.detail);
            switch (meta::ActionGroup(run.action.exe_grp)) {
            case meta::ActionGroup::OpenView:
                runOpenView(run);
                break;
            case meta::ActionGroup::StoredProcedure:
                runProcedure(run);
                break;
            case meta::ActionGroup::ShowForm:
                runForm(run);
                break;
            case meta::ActionGroup::DependentView:
                runDependentView(run);
                break;
            case meta::ActionGroup::OpenStart:
                runStart(run);
                break;
            case meta::ActionGroup::Document:
                runDocument(run);
                break;
            }
        }
    } catch (const db::DbError &e) {
        // The action ends here; the window stays as it was.
        cursor.reset();
        kv::ShowError(Translate(QStringLiteral("Akce se nepodařila: ")) + e.Message());
    }
    cursor.reset();
    // A window the action opened stays in front; otherwise the focus goes back where it was.
    if (m_actionWindow && m_actionWindow->mdiArea()) {
        m_actionWindow->mdiArea()->setActiveSubWindow(m_actionWindow);
        m_actionWindow->raise();
        m_actionWindow = nullptr;
    } else if (focused) {
        focused->setFocus();
    }
}

int T_frmVLChild::viewGidByTitle(const QString &title)
{
    Q_Pom->SetSQL(QStringLiteral("select vie_gid from dn_views where vie_tit = ") + sqlText(title));
    Q_Pom->Open();
    const int gid = Q_Pom->Eof() ? 0 : int(Q_Pom->Fields(0).AsInteger());
    Q_Pom->Close();
    return gid;
}

T_frmVLChild *T_frmVLChild::openActionWindow()
{
    // Owned by this window and freed with it; cascaded below the open windows, and brought to
    // the front when the action ends.
    const QPoint at = mdiArea() ? kv::NextCascadePosition(*mdiArea()) : QPoint(0, 0);
    T_frmVLChild *window = Create(mdiArea(), this);
    m_actionWindow = window;
    window->setFont(font());
    window->move(at);
    window->CurrentTab = 0;
    window->TabRecNo.fill(0);
    window->TabListSql.fill(QString());
    window->show();
    return window;
}

bool T_frmVLChild::savedAndValid(const ActionRun &run)
{
    // A detail action that needs the record saved: not while it is modified, and only when it
    // passes its checks.
    if (!run.detail || run.action.exe_sav == 0)
        return true;
    if (DetailActions.DetailModified && DetailActions.DetailModified()) {
        kv::ShowInformation(Translate(QStringLiteral("Nejdříve uložte formulář.")));
        return false;
    }
    return !DetailActions.ValidateDetail || DetailActions.ValidateDetail();
}

void T_frmVLChild::runOpenView(ActionRun &run)
{
    const int gid = viewGidByTitle(run.params.argText);
    openActionWindow()->LoadView(gid, 0, true, 0, {});
}

void T_frmVLChild::runProcedure(ActionRun &run)
{
    const meta::DnExtern &a = run.action;
    if (run.detail && !savedAndValid(run))
        return;
    QString warning;
    if (a.exe_wng_gid != 0) {
        Q_Pom->SetSQL(QStringLiteral("select wng_txt from dn_warnings where wng_gid = %1").arg(a.exe_wng_gid));
        Q_Pom->Open();
        if (!Q_Pom->Eof())
            warning = Q_Pom->Fields(0).AsString();
        Q_Pom->Close();
    }
    const QString question = viewact::ProcedureQuestion(warning.isEmpty() ? QString() : Translate(warning), Translate(a.exe_tit),
                                                        Translate(QStringLiteral("Chcete spustit ")), run.detail);
    if (kv::MessageDlg(question, kv::MsgKind::Warning, kv::Buttons::OkCancel) != kv::Button::Ok)
        return;

    SP->SetStoredProcName(run.params.word);
    const QString done = Translate(a.exe_tit) + QStringLiteral(": provedeno.");
    if (run.detail) {
        const viewact::DetailProcedureArgs args = viewact::SplitDetailProcedureArgs(run.params.argText);
        SP->InputParamByName(QStringLiteral("TST_GID")).SetString(DetailActions.EvalFieldExpr(args.input));
        SP->ExecProc();
        const QString output = args.outputTitle.isEmpty() ? QString() : SP->ParamByName(QStringLiteral("TST_OUT")).AsString();
        // What the procedure changed is committed at once (the list's results stay open): a
        // later save of the record on TR_Detail must not meet the procedure's own lock.
        TR_Child->CommitRetaining();
        if (args.outputTitle.isEmpty())
            kv::ShowInformation(done);
        else if (DetailActions.SetCompValue)
            DetailActions.SetCompValue(args.outputTitle, output);
        return;
    }
    SP->InputParamByName(viewact::ListProcedureInput(run.params.argText)).SetString(ListFieldValue(run.params.argText));
    SP->ExecProc();
    QString err;
    try {
        err = SP->ParamByName(QStringLiteral("ERR")).AsString();
    } catch (const db::DbError &) {
        // A procedure without ERR reports nothing.
    }
    // What the procedure did stands only once committed; a refused commit undid it.
    const QString failed = CommitChildWork();
    actRefreshExecute();
    if (!failed.isEmpty()) {
        kv::ShowError(failed);
        return;
    }
    err = err.isEmpty() ? QString() : Translate(err);
    kv::ShowInformation(err.isEmpty() ? done : err);
}

void T_frmVLChild::runForm(ActionRun &run)
{
    QDialog *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName().compare(run.params.word, Qt::CaseInsensitive) == 0)
            form = d;
    const QString notFound = QStringLiteral("External form not found.");
    if (run.detail) {
        if (!form) {
            kv::ShowError(notFound);
            return;
        }
        if (!savedAndValid(run))
            return;
        form->setProperty("Hint", run.args);
        kv::ShowModal(*form);
        // The form hands back title=value pairs for the record's fields.
        if (DetailActions.SetCompValue)
            for (const auto &[title, value] : viewact::ParseFormResult(ExternalFormResult))
                DetailActions.SetCompValue(title, value);
        return;
    }
    if (run.action.exe_sav == 1 && run.args == QLatin1String(";"))
        return;
    if (!form) {
        kv::ShowError(notFound);
        return;
    }
    form->setProperty("Hint", run.args);
    kv::ShowModal(*form);
    actRefreshExecute();
    edtFilter->setFocus();
}

void T_frmVLChild::runDependentView(ActionRun &run)
{
    const viewact::DependentView v = viewact::ParseDependentView(run.params);
    if (v.viewColumn.isEmpty())
        kv::ShowError(QStringLiteral("Bad params for extern type 3. Required  lstcol=detcol"));
    // The row's value reaches the other view's SQL only as a number.
    const std::optional<QString> value = viewact::RowValueLiteral(ListFieldValue(v.listColumn), false);
    if (!value) {
        kv::ShowError(listsql::RefusedSelectionText());
        return;
    }
    const int gid = viewGidByTitle(v.title);
    openActionWindow()->LoadView(gid, 0, true, 0, v.viewColumn + u'=' + *value);
}

void T_frmVLChild::runStart(ActionRun &run)
{
    const viewact::StartLink link = viewact::ParseStartLink(run.action.exe_par);
    if (link.targetColumn.isEmpty())
        kv::ShowError(QStringLiteral("Bad params for extern type 4. Required  destcol(modify)=targetcol"));
    // A text value ("S") is a literal with its apostrophes doubled; any other must be a number.
    const std::optional<QString> value = viewact::RowValueLiteral(ListFieldValue(link.listColumn), link.text());
    if (!value) {
        kv::ShowError(listsql::RefusedSelectionText());
        return;
    }
    Q_Pom->SetSQL(QStringLiteral("select sta_gid from dn_start where sta_tit = ") + sqlText(link.startTitle));
    Q_Pom->Open();
    const int staGid = Q_Pom->Eof() ? 0 : int(Q_Pom->Fields(0).AsInteger());
    Q_Pom->Close();
    T_frmVLChild *window = openActionWindow();
    window->LoadView(staGid, link.tab, false, -1, link.targetColumn + u'=' + *value);
    if (link.search()) {
        window->SearchColumn = link.targetColumn;
        window->edtFilter->setText(window->ListFieldValue(link.listColumn));
    }
}

void T_frmVLChild::runDocument(ActionRun &run)
{
    if (!savedAndValid(run))
        return;
    const viewact::DocumentAction doc = viewact::ParseDocumentAction(run.action.exe_par);
    const QStringList args = run.args.split(u';');
    const QString templateName = args.value(0);
    const QString documentName = args.value(1);
    if (templateName.isEmpty()) {
        kv::ShowError(Translate(QStringLiteral("Neexistuje šablona.")));
        return;
    }
    const QString programDir = kv::resolvePath({}, ProgramDir());
    const QString templatePath = viewact::FindTemplate(programDir, templateName, doc.kind);
    const viewact::DocumentFiller &fill = viewact::CurrentDocumentFiller();

    if (!QFileInfo::exists(templatePath)) {
        kv::ShowError(QStringLiteral("Nenalezen soubor: ") + templatePath);
        return;
    }
    const TemplateDescription description = readDescription(templatePath);

    if (!documentName.isEmpty()) {
        // The record names its document: opened as it is, made from the template when missing.
        // Whatever the field holds, the document stays where this template's documents are kept:
        // in the program directory, or where its description puts new ones.
        const QString path = kv::resolvePath({}, viewact::DocumentPath(programDir, documentName, doc.kind));
        QStringList folders{programDir};
        if (description.pattern)
            folders << kv::resolvePath({}, viewact::PatternFolder(programDir, *description.pattern));
        if (std::none_of(folders.cbegin(), folders.cend(), [&](const QString &f) { return viewact::StaysInFolder(path, f); })) {
            kv::ShowError(Translate(QStringLiteral("Neplatné jméno dokumentu: ")) + documentName);
            return;
        }
        const QString made = kv::resolvePath({}, viewact::OpenFormatPath(path));
        if (QFileInfo::exists(path) || QFileInfo::exists(made))
            fill({doc.kind, QString(), QFileInfo::exists(path) ? path : made, {}});
        else
            fill({doc.kind, templatePath, made, {}});
        return;
    }

    if (!description.exists) {
        kv::ShowError(Translate(QStringLiteral("Neexistuje popisný soubor")));
        return;
    }
    const std::optional<QString> &pattern = description.pattern;
    if (!pattern) {
        kv::ShowError(Translate(QStringLiteral("Popisný soubor neurčuje jméno nového dokumentu (NEWFILENAME=).")));
        return;
    }
    const QList<QPair<QString, QString>> fields = recordFields();
    const QString name = viewact::FillNamePattern(*pattern, fields);
    const QString path = kv::resolvePath({}, viewact::OpenFormatPath(viewact::DocumentPath(programDir, name, doc.kind)));
    if (!viewact::StaysInFolder(path, kv::resolvePath({}, viewact::PatternFolder(programDir, name)))) {
        kv::ShowError(Translate(QStringLiteral("Neplatné jméno dokumentu: ")) + name);
        return;
    }
    if (QFileInfo::exists(path)) {
        // Another record's document may carry the same name: it is replaced only when asked.
        if (kv::Confirm(Translate(QStringLiteral("Dokument již existuje. Přepsat?")) + QStringLiteral("\r\n") + path)
            != kv::Button::Yes)
            return;
    }
    QList<QPair<QString, QString>> tags;
    for (const auto &[field, value] : fields)
        tags.append({u'<' + field.toUpper() + u'>', value});
    // The record points at its document once the document is there. A stored record without
    // other changes keeps the name at once, saved with its document: making it leaves the user
    // nothing to save. Unsaved changes of the user's are left to the user, the name with them.
    const bool modifiedBefore = run.detail && DetailActions.DetailModified && DetailActions.DetailModified();
    if (fill({doc.kind, templatePath, path, tags}) && run.detail && DetailActions.SetCompValue && !doc.fieldTitle.isEmpty()) {
        DetailActions.SetCompValue(doc.fieldTitle, path);
        if (!modifiedBefore && DetailActions.SaveStoredRecord)
            DetailActions.SaveStoredRecord();
    }
}
