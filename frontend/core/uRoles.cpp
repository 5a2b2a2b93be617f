/*
 * Each test scans the user's letters one by one and stops at the first match, so an empty user
 * text gives false, true and false in turn.
 */
#include "uRoles.h"

bool HasRole(const QString &roles, const QString &userRoles)
{
    for (QChar letter : userRoles)
        if (roles.contains(letter, Qt::CaseSensitive))
            return true;
    return false;
}

bool NoRoleAnyCase(const QString &roles, const QString &userRoles)
{
    for (QChar letter : userRoles)
        if (roles.contains(letter, Qt::CaseInsensitive))
            return false;
    return true;
}

bool HasLowerRole(const QString &roles, const QString &userRoles)
{
    for (QChar letter : userRoles)
        if (roles.contains(letter.toLower(), Qt::CaseSensitive))
            return true;
    return false;
}
