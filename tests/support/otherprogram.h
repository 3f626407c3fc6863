// A window of another program on the test's display, as a user's other applications stand beside
// ours: xmessage in a process of its own, which the window manager treats as any other client.
#pragma once

#include <QProcess>
#include <QRect>

class OtherProgram
{
public:
    // Starts the program with its window at that place (logical pixels of the test's screen);
    // window() tells when the manager took it.
    explicit OtherProgram(const QRect &geometry);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // The program's window once the window manager manages it (waits up to ten seconds), else 0.
    quint32 window();
    // Gives the program the keyboard as a user picking it in the task bar does; true once the
    // manager has done all it does for that.
    bool activate();

private:
    QProcess m_process;
    quint32 m_window = 0;
};
