/*
 * Hands the file to the office backend and turns an OfficeError into a message box, so callers
 * only see true or false.
 */
#include "uShowFile.h"

#include "platform/office/Office.h"
#include "platform/ui/Dialogs.h"

bool ShowWrittenFile(const QString &path)
{
    try {
        office::officeBackend().show(path);
        return true;
    } catch (const office::OfficeError &e) {
        // A file no application could show is reported as information; any other error gets the
        // error box.
        if (e.code() == office::ErrorCode::CannotShow)
            kv::ShowInformation(e.message());
        else
            kv::ShowError(e.message());
        return false;
    }
}
