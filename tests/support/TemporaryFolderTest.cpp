/*
 * Replaces the previous test's temporary folder before each test function or data row.
 */
#include "TemporaryFolderTest.h"

#include <QTest>

void TemporaryFolderTest::init()
{
    fFolder.emplace();
    QVERIFY(fFolder->isValid());
}
