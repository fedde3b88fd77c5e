/*
 * Runs the tests while one COM apartment stays open around them.
 */
#include "foundation/MsSafeCoinit.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const MsSafeCoInit apartment;
    return RUN_ALL_TESTS();
}
