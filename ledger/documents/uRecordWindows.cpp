/*
 * Holds the ledger's single shared OtherWindows, created on first use.
 */
#include "uRecordWindows.h"

OtherWindows &LedgerOtherWindows()
{
    static OtherWindows windows;
    return windows;
}
