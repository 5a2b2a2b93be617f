// The main of this test program: like the shared test main, but with the programs' own
// application class, so that exceptions escaping event handlers take the programs' path.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    kv::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
