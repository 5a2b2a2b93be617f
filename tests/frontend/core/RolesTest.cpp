// The role tests over role texts and the user's role letters.
#include "frontend/core/uRoles.h"

#include <gtest/gtest.h>

namespace {

TEST(RolesTest, UpperCaseGrantsLowerCaseShowsReadOnlyOthersHide)
{
    struct Case {
        const char *roles, *user;
        bool hasRole, noRoleAnyCase, hasLowerRole;
    };
    const Case cases[] = {
        // The ordinary user holds "E".
        {"E", "E", true, false, false},
        {"e", "E", false, false, true},  // shown read-only, grants nothing
        {"Ee", "E", true, false, true},
        {"AEz", "E", true, false, false},
        {"Z", "E", false, true, false},  // the developer's alone: hidden
        {"", "E", false, true, false},   // empty: hidden
        {"AbC", "E", false, true, false},
        // The developer holds "Z".
        {"AEz", "Z", false, false, true},
        {"Z", "Z", true, false, false},
        {"E", "Z", false, true, false},
        // Several letters of the user: any one decides.
        {"x", "EX", false, false, true},
        {"X", "EX", true, false, false},
        // Nobody logged in holds no letter.
        {"E", "", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("roles '") + c.roles + "', user '" + c.user + "'");
        EXPECT_EQ(HasRole(c.roles, c.user), c.hasRole);
        EXPECT_EQ(NoRoleAnyCase(c.roles, c.user), c.noRoleAnyCase);
        EXPECT_EQ(HasLowerRole(c.roles, c.user), c.hasLowerRole);
    }
}

} // namespace
