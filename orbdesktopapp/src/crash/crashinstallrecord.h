// The record that installs the crash reporter: 184 bytes in the reporter's x86-64 layout, pointing
// into the UTF-16 texts this object owns.
#pragma once

#include <QString>
#include <array>

class CrashInstallRecord
{
public:
    static constexpr int Size = 184;

    // Where the reporter finds what it reads; every byte not listed here is zero.
    enum Offset {
        RecordSizeOffset = 0, // 16-bit
        AppNameOffset = 8,
        AppVersionOffset = 16,
        UploadUrlOffset = 40,
        HttpPriorityOffset = 64, // 32-bit each, up to the privacy policy
        SmtpPriorityOffset = 68,
        MapiPriorityOffset = 72,
        FlagsOffset = 84,
        PrivacyPolicyOffset = 88,
        MinidumpTypeOffset = 104,
    };
    static constexpr quint32 DefaultFlags = 0x604000;
    static constexpr quint32 NoGuiFlag = 0x2000;

    CrashInstallRecord(const QString &appName, const QString &appVersion, const QString &uploadUrl,
                       bool noGui);

    CrashInstallRecord(const CrashInstallRecord &) = delete;
    CrashInstallRecord &operator=(const CrashInstallRecord &) = delete;

    const char *data() const { return m_bytes.data(); }

private:
    void put16(int offset, quint16 value);
    void put32(int offset, quint32 value);
    void putText(int offset, const QString &text);

    // The record holds pointers into these, so they never change after construction.
    const QString m_appName;
    const QString m_appVersion;
    const QString m_uploadUrl;
    const QString m_privacyPolicyUrl;
    alignas(8) std::array<char, Size> m_bytes{};
};
