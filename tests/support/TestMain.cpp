// The one main of every test program: GoogleTest inside the programs' own application class on
// the offscreen platform, so windows are real widgets without a display and an exception that
// escapes an event handler takes the programs' path (an error box, recorded by the dialog script).
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    kv::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
