// The detail page of the view window. Until the page is built its actions only keep the list
// page in front: opening a record, a new record and deleting do nothing yet.
#include "frmVLChild.h"

#include <QTabWidget>

void T_frmVLChild::actDetailExecute()
{
}

void T_frmVLChild::actNewExecute()
{
}

void T_frmVLChild::actDeleteExecute()
{
}

void T_frmVLChild::CloseDetail()
{
    pgcVL->setCurrentWidget(tbsList);
}

bool T_frmVLChild::DetailShown() const
{
    return pgcVL->currentWidget() == tbsDetail;
}
