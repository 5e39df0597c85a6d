/*
 * Starts a private Xvfb server that lives as long as the object and runs command-line tools
 * against it: import for pictures, xdotool for finding windows and clicking. The constructor
 * stores the display name, which stays empty when the server does not start or prints no number.
 * The other methods go through run(), which hands that name to each program as DISPLAY.
 */
#include "x_display.h"

#include <QProcessEnvironment>
#include <QThread>

XDisplay::XDisplay()
{
    // -displayfd picks a free display and writes its number to stdout.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!m_server.waitForStarted(5000))
        return;
    QByteArray number;
    // The output may arrive in pieces, so reading goes on until the newline that ends the number:
    // "9" and then "9\n" give ":99".
    while (!number.contains('\n') && m_server.waitForReadyRead(10000))
        number += m_server.readAllStandardOutput();
    if (!number.trimmed().isEmpty())
        m_name = ':' + QString::fromLatin1(number.trimmed());
}

XDisplay::~XDisplay()
{
    m_server.terminate();
    m_server.waitForFinished(5000);
}

QByteArray XDisplay::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_name);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}

QImage XDisplay::screenshot() const
{
    return QImage::fromData(run("import", {"-window", "root", "png:-"}), "PNG");
}

QString XDisplay::waitForWindow(const QString &title) const
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray ids = run("xdotool", {"search", "--onlyvisible", "--name", '^' + title});
        if (!ids.trimmed().isEmpty())
            return QString::fromLatin1(ids.split('\n').first());
        QThread::msleep(100);
    }
    return {};
}

void XDisplay::click(int x, int y) const
{
    run("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"});
}
