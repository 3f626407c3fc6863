// Sends the process's standard error into a temporary file while it lives, so a test can read what
// was written there and keep its own output clean.
#pragma once

#include <QByteArray>
#include <QTemporaryFile>

class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    QByteArray text() const;

private:
    QTemporaryFile m_file;
    int m_savedStderr = -1;
};
