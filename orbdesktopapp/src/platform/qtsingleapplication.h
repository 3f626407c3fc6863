// An application object that knows whether another instance of the same program runs for the
// same user and passes text messages to it: a lock file and a local socket in the user's runtime
// folder, named after the executable.
#pragma once

#include <QApplication>
#include <memory>

class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(int &argc, char **argv);
    ~QtSingleApplication() override;

    // Whether another instance holds the lock. That instance listens for messages; this one does
    // not. Turns false when sendMessage finds the other instance gone and this one runs instead.
    bool isRunning() const;

    // Sends the text to the running instance and waits for its receipt at most timeout
    // milliseconds in all (a negative timeout waits without end). While that instance cannot be
    // reached, or closes the connection without a receipt, the lock is looked at again: once it
    // is free this instance takes it and listens, and isRunning() turns false. False when no
    // other instance runs, the text is too long, the instance refused it or no receipt came in
    // time; the log says which.
    bool sendMessage(const QString &text, int timeout);

    // Quitting starts: from now on no message is acknowledged, the socket is gone and senders
    // look for another instance. False, and nothing changes, while messages received wait to be
    // delivered: they still reach messageReceived. Also done when the event loop is about to
    // quit, whatever waits then (which is logged).
    bool stopTakingMessages();

signals:
    // A message from another instance, on the GUI thread, in the order they came.
    void messageReceived(const QString &text);

private:
    class Private;
    std::unique_ptr<Private> d;
};
