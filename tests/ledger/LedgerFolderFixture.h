#pragma once
// A ledger program folder without a database, for the windows that work on files alone: a
// temporary folder made the current directory and the program directory, the ledger's globals
// pointed at it.
#include "ledger/core/uGlobal.h"
#include "tests/support/Fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kvtest {

class LedgerFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = QDir::currentPath();
        QDir::setCurrent(folder.dir());
        InitLedgerGlobals();
    }
    void TearDown() override { QDir::setCurrent(oldDir); }

    ProgramFolder folder{false};
    QString oldDir;
};

} // namespace kvtest
