// Lets a test running as root meet the checks of access() as a user does: QFileInfo::isReadable
// and isWritable ask it, and QSaveFile asks isWritable before it replaces a file. While it lives,
// the calling thread's real user is nobody, to whom the test's files are someone else's. Opening
// a file still goes by the effective user, root; NoAccessOverride takes root's privileges there.
// Does nothing for a thread whose real user is not root.
#pragma once

class UserAccessChecks
{
public:
    UserAccessChecks();
    ~UserAccessChecks();

    UserAccessChecks(const UserAccessChecks &) = delete;
    UserAccessChecks &operator=(const UserAccessChecks &) = delete;

private:
    bool m_changed = false;
};
