#include "crash/crashinstallrecord.h"

#include <cstring>

namespace {

// Handle data, memory scan, unloaded modules, indirectly referenced memory, process and thread
// data, full memory info, thread info.
constexpr quint32 crashMinidumpType = 0x1974;
constexpr quint32 crashDeliveryNever = quint32(-1);

} // namespace

CrashInstallRecord::CrashInstallRecord(const QString &appName, const QString &appVersion,
                                       const QString &uploadUrl, bool noGui)
    : m_appName(appName)
    , m_appVersion(appVersion)
    , m_uploadUrl(uploadUrl)
    , m_privacyPolicyUrl(QLatin1String(""))
{
    put16(RecordSizeOffset, Size);
    putText(AppNameOffset, m_appName);
    putText(AppVersionOffset, m_appVersion);
    putText(UploadUrlOffset, m_uploadUrl);
    put32(HttpPriorityOffset, 1);
    put32(SmtpPriorityOffset, crashDeliveryNever);
    put32(MapiPriorityOffset, crashDeliveryNever);
    put32(FlagsOffset, DefaultFlags | (noGui ? NoGuiFlag : 0));
    putText(PrivacyPolicyOffset, m_privacyPolicyUrl);
    put32(MinidumpTypeOffset, crashMinidumpType);
}

void CrashInstallRecord::put16(int offset, quint16 value)
{
    std::memcpy(m_bytes.data() + offset, &value, sizeof value);
}

void CrashInstallRecord::put32(int offset, quint32 value)
{
    std::memcpy(m_bytes.data() + offset, &value, sizeof value);
}

void CrashInstallRecord::putText(int offset, const QString &text)
{
    // utf16() is zero-terminated and stays put: the texts are const members.
    const quint64 address = quintptr(text.utf16());
    std::memcpy(m_bytes.data() + offset, &address, sizeof address);
}
