/*
 * Opens the window for tests, stopping its timer before showing it.
 */
#include "still_window.h"

#include "factorial3.h"

#include <QTest>
#include <QTimer>

bool openStillWindow()
{
    initializeWindowUnit();
    Form1->Timer1->stop();
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1);
}
