#pragma once
// View windows in an MDI area, on a database of their own: the data module connected through the
// embedded engine, unit 1 logged in with the role E.
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/views/frmVLChild.h"
#include "tests/frontend/core/DnProgramFolder.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <memory>

namespace dntest {

class ViewWindowTest : public ::testing::Test {
protected:
    // templatePath: the database the folder holds (the delivered template when empty); setup
    // runs the statements on it before the data module connects.
    void startOn(const QString &templatePath, const QStringList &setup = {})
    {
        if (!templatePath.isEmpty()) {
            QFile::remove(folder.databasePath());
            ASSERT_TRUE(QFile::copy(templatePath, folder.databasePath()));
            QFile(folder.databasePath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        if (!setup.isEmpty()) {
            auto database = kvtest::connect(folder.databasePath());
            for (const QString &sql : setup)
                kvtest::exec(*database, sql);
        }
        startFrontendIn(folder);
        dm = std::make_unique<TDM>();
        dm->EnsureConnected();
        UserGid = LoginGid = "1";
        UserRoles = "E";
        UserDisplay = "Jednotka 1";
        area = std::make_unique<QMdiArea>();
        area->resize(1400, 1000);
        area->show();
    }
    void TearDown() override
    {
        area.reset();
        dm.reset();
        UserGid.clear();
        LoginGid.clear();
        UserDisplay.clear();
        UserRoles = "E";
        CommandLine.clear();
    }

    // A window of the area loaded as LoadView(gid, tab, single, 0, param).
    T_frmVLChild *open(int gid, bool single = false, const QString &param = {}, int tab = 0)
    {
        auto *w = T_frmVLChild::Create(area.get(), area.get());
        w->show();
        w->LoadView(gid, tab, single, 0, param);
        QCoreApplication::processEvents();
        return w;
    }

    // The texts of one field of the list, every row; the list stays on its record.
    static QStringList column(T_frmVLChild *w, const QString &field)
    {
        QStringList texts;
        const int current = w->CurrentRecNo();
        for (int r = 1; w->Q_Data->Active() && r <= w->Q_Data->RecordCount(); ++r) {
            w->Q_Data->SetRecNo(r);
            texts << w->Q_Data->FieldByName(field).AsString();
        }
        w->GoToRecord(current);
        return texts;
    }

    void execElsewhere(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        kvtest::exec(*other, sql);
    }
    QString scalar(const QString &sql)
    {
        auto other = kvtest::connect(folder.databasePath());
        return kvtest::scalar(*other, sql);
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<QMdiArea> area;
};

} // namespace dntest
