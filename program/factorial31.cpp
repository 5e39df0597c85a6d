#include "factorial3.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initializeWindowUnit();
    Form1->show();
    const int status = app.exec();
    finalizeWindowUnit();
    return status;
}
