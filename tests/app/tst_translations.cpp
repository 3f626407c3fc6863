/*
 * Reads the German catalogue, runs the update script on a copy in a temporary folder and compares
 * the catalogue as it was with the copy as the script left it. Each message is keyed by name(),
 * which joins its context, source and comment. The three cases then ask the same things of these
 * two lists: every message after the update is finished, every message before it still has a live
 * match, and each translation carries the same arguments, tags and accelerators as its source.
 * initTestCase must succeed first, since all three cases read m_before and m_after.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "support/testenvironment.h"

namespace {

const QString kCatalogue = QStringLiteral(LUMOGRAPH_SOURCE_DIR "/translations/lumograph_de.ts");

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString type;
    QStringList translations;

    // Builds the key that ties the two catalogues together: context "Ui", source "Save" and no
    // comment give "Ui | Save"; with comment "menu" they give "Ui | Save (menu)".
    QString name() const
    {
        return context + QStringLiteral(" | ") + source +
               (comment.isEmpty() ? QString() : QStringLiteral(" (") + comment + QLatin1Char(')'));
    }
};

QList<Message> readCatalogue(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    // An unreadable file yields an empty list, which initTestCase rejects.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // A message is appended when its end tag is read, so its fields are complete by then; the
        // start tag resets them and copies the current context.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages << message;
        if (!xml.isStartElement())
            continue;
        const QStringRef element = xml.name();
        if (element == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (element == QLatin1String("message")) {
            message = Message();
            message.context = context;
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (element == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (element == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (element == QLatin1String("translation")) {
            // The type attribute stays empty for a finished translation; the cases count any type
            // as unfinished and treat "vanished" or "obsolete" as gone.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with a count has one translation per plural form, each in its own element.
            if (!numerus)
                message.translations << xml.readElementText();
        } else if (element == QLatin1String("numerusform")) {
            message.translations << xml.readElementText();
        }
    }
    return messages;
}

// What a translation must carry over: arguments, markup and accelerators.
QStringList markers(const QString &text)
{
    // Matches %1 or %L1, %n, any tag and an ampersand followed by neither an ampersand nor white
    // space; the lookahead keeps only the ampersand in the match. "Save &as %1 <b>" gives "&",
    // "%1" and "<b>".
    static const QRegularExpression pattern(QStringLiteral("%L?\\d+|%n|<[^>]+>|&(?=[^&\\s])"));
    QStringList found;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    // Sorting lets a translation put the markers in another order: the example above becomes "%1",
    // "&", "<b>".
    found.sort();
    return found;
}

QString report(const QStringList &names)
{
    return names.join(QLatin1Char('\n'));
}

} // namespace

// The German catalogue is gathered again from the sources, as the update script does: every
// text the program shows must be there, translated, and nothing may be kept for a text that is
// gone.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyShownTextIsTranslated();
    void noEntryOutlivesItsText();
    void translationsKeepArgumentsAndMarkup();

private:
    QTemporaryDir m_dir;
    QList<Message> m_before;
    QList<Message> m_after;
};

void TestTranslations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_before = readCatalogue(kCatalogue);
    QVERIFY(!m_before.isEmpty());
    const QString copy = m_dir.filePath(QStringLiteral("lumograph_de.ts"));
    // The script runs on a copy so the catalogue in the sources is left as it was.
    QVERIFY(QFile::copy(kCatalogue, copy));

    QProcess lupdate;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(LUMOGRAPH_LUPDATE));
    lupdate.setProcessEnvironment(environment);
    // Forwarded channels put the script's own output into the test log.
    lupdate.setProcessChannelMode(QProcess::ForwardedChannels);
    lupdate.start(QStringLiteral("bash"),
                  {QStringLiteral(LUMOGRAPH_SOURCE_DIR "/scripts/lupdate.sh"), copy});
    // Two minutes at most for the script to finish.
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lupdate.exitCode(), 0);
    m_after = readCatalogue(copy);
    QVERIFY(!m_after.isEmpty());
}

// New texts come in unfinished; so do texts whose source changed.
void TestTranslations::everyShownTextIsTranslated()
{
    QStringList unfinished;
    for (const Message &message : qAsConst(m_after)) {
        const bool empty = std::any_of(message.translations.cbegin(), message.translations.cend(),
                                       [](const QString &text) { return text.isEmpty(); });
        // A message counts as unfinished if it has a type, no translation at all or any empty
        // plural form.
        if (!message.type.isEmpty() || message.translations.isEmpty() || empty)
            unfinished << message.name();
    }
    QVERIFY2(unfinished.isEmpty(),
             qPrintable(QStringLiteral("Not translated:\n") + report(unfinished)));
}

void TestTranslations::noEntryOutlivesItsText()
{
    QSet<QString> current;
    for (const Message &message : qAsConst(m_after))
        current.insert(message.name());
    QStringList vanished;
    for (const Message &message : qAsConst(m_before)) {
        // A message from before counts as gone if no message after has its name, or if it was
        // already marked vanished or obsolete.
        if (!current.contains(message.name()) || message.type == QLatin1String("vanished") ||
            message.type == QLatin1String("obsolete"))
            vanished << message.name();
    }
    QVERIFY2(vanished.isEmpty(),
             qPrintable(QStringLiteral("No longer in the sources:\n") + report(vanished)));
}

void TestTranslations::translationsKeepArgumentsAndMarkup()
{
    QStringList lost;
    for (const Message &message : qAsConst(m_after)) {
        const QStringList expected = markers(message.source);
        for (const QString &translation : message.translations) {
            // Empty translations are skipped here, as everyShownTextIsTranslated reports them.
            if (!translation.isEmpty() && markers(translation) != expected)
                lost << message.name() + QStringLiteral(" -> ") + translation;
        }
    }
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("Arguments or markup lost:\n") + report(lost)));
}

LUMOGRAPH_TEST_MAIN_APP(TestTranslations, QCoreApplication)
#include "tst_translations.moc"
