// A name pattern with the wildcards "*", "?" and "[...]", matched without regard to case anywhere
// inside a text. Matching costs at most the text's length times the pattern's, never more, so a
// long pattern typed into a search field cannot freeze the program the way a backtracking regular
// expression does.
#pragma once

#include <QString>
#include <QVector>

class GlobPattern
{
public:
    GlobPattern() = default;
    explicit GlobPattern(const QString &pattern);

    QString pattern() const { return m_pattern; }
    bool isEmpty() const { return m_tokens.isEmpty(); }

    // Whether some part of the text matches; an empty pattern matches every text.
    bool matchesAnywhere(const QString &text) const;

private:
    struct Range
    {
        uint first;
        uint last;
    };
    struct Token
    {
        enum Kind { Literal, AnyOne, AnyRun, Set };
        Kind kind = Literal;
        uint character = 0;    // Literal: case-folded
        bool negated = false;  // Set
        QVector<Range> ranges; // Set: as written
    };

    static bool setContains(const Token &token, uint character);
    static bool matchesOne(const Token &token, uint character);
    // Parses "[...]" at position index (just after "["); false when the set is not closed.
    static bool parseSet(const QVector<uint> &pattern, int &index, Token &token);

    QString m_pattern;
    QVector<Token> m_tokens;
};
