#pragma once
// The three role tests of the front-end. A role text is a set of single role letters in any
// order ("E", "Ee", "AEz"); the user holds the letters of UserRoles ("E", in developer mode
// "Z"). "E" in a role text grants, "e" shows a column or field read-only but grants nothing,
// a text without either hides. The tests are plain functions of the two texts, so the login
// globals pass UserRoles in.
#include <QString>

// True when one letter of the role text equals one of the user's letters exactly. Grants
// starts, tabs, New / Edit / Delete, actions, reports, quick-create panels and the columns
// the search and sort dialog offers.
bool HasRole(const QString &roles, const QString &userRoles);

// True when no letter of the role text equals one of the user's letters ignoring case (an
// empty role text gives true). A list column is shown when it is false; a detail field is
// hidden when it is true.
bool NoRoleAnyCase(const QString &roles, const QString &userRoles);

// True when a letter of the role text equals the lower-case form of one of the user's letters.
// A shown detail field is read-only when it is true.
bool HasLowerRole(const QString &roles, const QString &userRoles);
