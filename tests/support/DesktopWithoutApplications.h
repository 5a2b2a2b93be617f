#pragma once
// A desktop where no application opens any file, as a machine with no spreadsheet program has:
// the office documents are written for real (office::DesktopOffice), and every file handed to
// the desktop is recorded and refused. Installed while it lives.
//
//     kvtest::DesktopWithoutApplications desktop;
//     ... run the export ...
//     EXPECT_EQ(dialogs.messages(), QStringList{kv::NotOpenedText(desktop.handed.first())});
#include "platform/office/Office.h"
#include "platform/os/OpenUrl.h"

#include <QStringList>

namespace kvtest {

class DesktopWithoutApplications {
public:
    DesktopWithoutApplications()
        : m_previousOffice(office::setOfficeBackend(&m_desktop)),
          m_previousHandler(kv::setUrlHandler([this](const QUrl &url) {
              handed << url.toLocalFile();
              return false;
          }))
    {
    }
    ~DesktopWithoutApplications()
    {
        kv::setUrlHandler(m_previousHandler);
        office::setOfficeBackend(m_previousOffice);
    }
    DesktopWithoutApplications(const DesktopWithoutApplications &) = delete;
    DesktopWithoutApplications &operator=(const DesktopWithoutApplications &) = delete;

    QStringList handed; // the local path of every file handed over, in order

private:
    office::DesktopOffice m_desktop;
    office::OfficeBackend *m_previousOffice;
    kv::UrlHandler m_previousHandler;
};

} // namespace kvtest
