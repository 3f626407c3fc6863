/*
 * Tests GlobPattern's matchesAnywhere, which finds the pattern anywhere in the text, ignoring
 * case, with '*', '?' and bracket sets. The first pair of slots runs rows of pattern, text and
 * expected answer, and also checks that the object gives back its pattern and reports emptiness
 * like the string does. The second pair builds patterns on which a matcher that tries every split
 * would take a very long time, and bounds the time taken.
 */
#include <QtTest>

#include "library/globpattern.h"
#include "support/cpuclock.h"

class TstGlobPattern : public QObject
{
    Q_OBJECT

private slots:
    void matchesAnywhere_data();
    void matchesAnywhere();
    void longPatternsAnswerQuickly_data();
    void longPatternsAnswerQuickly();
};

void TstGlobPattern::matchesAnywhere_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    // An empty pattern matches here, even against empty text, because the match may start anywhere
    // and cover nothing.
    QTest::newRow("empty pattern") << ""
                                   << "anything" << true;
    QTest::newRow("empty pattern, empty text") << ""
                                               << "" << true;
    QTest::newRow("plain inside") << "cat"
                                  << "bobcat" << true;
    QTest::newRow("plain, other case") << "cat"
                                       << "My_CAT" << true;
    QTest::newRow("plain, absent") << "cat"
                                   << "photo" << false;
    // Nothing is anchored at either end: 'tif' is found inside 'c.tiff', so the pattern never has
    // to cover the whole name.
    QTest::newRow("extension part of the text") << "tif"
                                                << "c.tiff" << true;
    QTest::newRow("star between") << "c*t"
                                  << "Cart" << true;
    // The star may take nothing: 'c*t' against 'cat' is satisfied with 'a' in between or with 'c'
    // then 't' directly.
    QTest::newRow("star between, nothing taken") << "c*t"
                                                 << "cat" << true;
    QTest::newRow("star between, order kept") << "c*t"
                                              << "tac" << false;
    QTest::newRow("star alone") << "*"
                                << "" << true;
    QTest::newRow("star alone, any text") << "*"
                                          << "x.jpg" << true;
    QTest::newRow("stars repeated") << "a**b"
                                    << "xaQQby" << true;
    QTest::newRow("question mark takes one") << "c?t"
                                             << "cut" << true;
    QTest::newRow("question mark takes exactly one") << "c?t"
                                                     << "ct" << false;
    // '?' must consume one character, so against empty text it has nothing to take. In the next
    // row it must take the whole four-byte UTF-8 character, which is two UTF-16 units, for 'a?b'
    // to reach the 'b'.
    QTest::newRow("question mark needs a character") << "?"
                                                     << "" << false;
    QTest::newRow("question mark takes a non-BMP character")
            << "a?b"
            << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                 "b")
            << true;
    // A '[' with no closing ']' is taken literally. The 'absent' rows show that it is still
    // required in the text, not dropped.
    QTest::newRow("open bracket alone is itself") << "["
                                                  << "a[b" << true;
    QTest::newRow("open bracket alone, absent") << "["
                                                << "ab" << false;
    QTest::newRow("unclosed set is literal") << "[ab"
                                             << "x[aby" << true;
    QTest::newRow("unclosed set, no literal") << "[ab"
                                              << "xab" << false;
    QTest::newRow("set") << "[xyz]at"
                         << "Yat" << true;
    QTest::newRow("set, absent") << "[xyz]at"
                                 << "cat" << false;
    QTest::newRow("range") << "img[0-9]"
                           << "IMG7" << true;
    QTest::newRow("range, outside") << "img[0-9]"
                                    << "imgx" << false;
    // Case folding reaches ranges too: lower-case 'b' falls inside 'A-C'.
    QTest::newRow("upper-case range takes lower case") << "[A-C]1"
                                                       << "b1" << true;
    QTest::newRow("negated with !") << "a[!b]"
                                    << "ab" << false;
    QTest::newRow("negated with !, other") << "a[!b]"
                                           << "ac" << true;
    QTest::newRow("negated with ^") << "a[^b]"
                                    << "aB" << false;
    // A ']' straight after '[' is a member and does not close the set. A '-' just before ']' is a
    // plain member, not a range.
    QTest::newRow("close bracket first is a member") << "[]x]"
                                                     << "a]" << true;
    QTest::newRow("dash last is a member") << "[a-]"
                                           << "-" << true;
    QTest::newRow("star inside a set is literal") << "[*]"
                                                  << "ab" << false;
    // In C++ "a\\b" is the three characters a, backslash, b. The backslash escapes nothing and is
    // matched like any letter.
    QTest::newRow("backslash is a plain character") << "a\\b"
                                                    << "xa\\by" << true;
    QTest::newRow("non-Latin case") << QString::fromUtf8("\xC3\x89t\xC3\xA9")
                                    << QString::fromUtf8("\xC3\xA9T\xC3\x89") << true;
    QTest::newRow("newline in the name") << "a?b"
                                         << "a\nb" << true;
    QTest::newRow("pattern longer than text") << "abcdef"
                                              << "abc" << false;
    QTest::newRow("star then absent suffix") << "a*z"
                                             << "abcabcabc" << false;
    // The star first takes nothing, 'b' matches, then 'x' fails against 'c'. The star must grow to
    // take 'bx' so that 'bc' lands on the end of the text.
    QTest::newRow("needs the later star's retry") << "a*bc"
                                                  << "abxbc" << true;
}

void TstGlobPattern::matchesAnywhere()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);

    const GlobPattern glob(pattern);
    // Besides the match itself, the object must keep the pattern exactly as given.
    QCOMPARE(glob.pattern(), pattern);
    QCOMPARE(glob.isEmpty(), pattern.isEmpty());
    QCOMPARE(glob.matchesAnywhere(text), matches);
}

void TstGlobPattern::longPatternsAnswerQuickly_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    // A backtracking matcher tries every way to split the text among the stars: years of work.
    QString stars;
    // 127 pairs of '*a' and a final '*b' make 256 characters with 128 stars. Against 255 'a's with
    // no 'b', every way of splitting the text among the stars would be tried before failing.
    for (int i = 0; i < 127; ++i)
        stars += QStringLiteral("*a");
    stars += QStringLiteral("*b");
    const QString as(255, QLatin1Char('a'));
    QTest::newRow("no b in the text") << stars << as << false;
    QTest::newRow("b at the end") << stars << as + QLatin1Char('b') << true;
    // 255 '?' plus 'b' is 256 characters, one more than the 255-character text, so no start
    // position can fit it.
    QTest::newRow("question marks")
            << QString(255, QLatin1Char('?')) + QLatin1Char('b') << as << false;
}

void TstGlobPattern::longPatternsAnswerQuickly()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);

    const GlobPattern glob(pattern);
    // The clock starts after the pattern is built, so only the matching is timed against the
    // one-second bound.
    const CpuClock timer;
    QCOMPARE(glob.matchesAnywhere(text), matches);
    // The elapsed milliseconds are printed on failure to show how far over the bound it went.
    QVERIFY2(timer.elapsedMs() < 1000, qPrintable(QString::number(timer.elapsedMs())));
}

// Runs without an application object, as nothing here needs one.
QTEST_APPLESS_MAIN(TstGlobPattern)
#include "tst_globpattern.moc"
