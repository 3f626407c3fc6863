/*
 * Drains standard input as it arrives, through a notifier the application owns, and quits the
 * application at end of input or on a read error.
 */
#include "support/standardinput.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <unistd.h>

void StandardInput::quitWhenClosed()
{
    auto *input =
            new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(input, &QSocketNotifier::activated, input, [input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input->setEnabled(false);
            QCoreApplication::quit();
        }
    });
}
