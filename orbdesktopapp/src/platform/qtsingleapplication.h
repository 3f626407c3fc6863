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

    // Whether another instance held the lock when this one started. That instance listens for
    // messages; this one does not.
    bool isRunning() const;

    // Sends the text to the running instance and waits for its receipt at most timeout
    // milliseconds in all (a negative timeout waits without end). False when no other instance
    // runs, the text is too long or no receipt came in time.
    bool sendMessage(const QString &text, int timeout);

signals:
    // A message from another instance, on the GUI thread.
    void messageReceived(const QString &text);

private:
    class Private;
    std::unique_ptr<Private> d;
};
