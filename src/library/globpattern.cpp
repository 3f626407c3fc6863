#include "library/globpattern.h"

#include <QChar>

GlobPattern::GlobPattern(const QString &pattern)
    : m_pattern(pattern)
{
    const QVector<uint> characters = pattern.toUcs4();
    for (int index = 0; index < characters.size();) {
        const uint character = characters.at(index++);
        Token token;
        if (character == '*') {
            // "**" matches what "*" matches; one token keeps the matching loop short.
            if (!m_tokens.isEmpty() && m_tokens.constLast().kind == Token::AnyRun)
                continue;
            token.kind = Token::AnyRun;
        } else if (character == '?') {
            token.kind = Token::AnyOne;
        } else if (character != '[' || !parseSet(characters, index, token)) {
            // An unclosed "[" stands for itself, as any other character does.
            token.character = QChar::toCaseFolded(character);
        }
        m_tokens.append(token);
    }
}

bool GlobPattern::parseSet(const QVector<uint> &pattern, int &index, Token &token)
{
    Token set;
    set.kind = Token::Set;
    int at = index;
    if (at < pattern.size() && (pattern.at(at) == '!' || pattern.at(at) == '^')) {
        set.negated = true;
        ++at;
    }
    const int firstMember = at;
    while (at < pattern.size() && (pattern.at(at) != ']' || at == firstMember)) {
        const uint first = pattern.at(at++);
        uint last = first;
        // "a-z" is a range; a "-" first or last in the set is the character itself.
        if (at + 1 < pattern.size() && pattern.at(at) == '-' && pattern.at(at + 1) != ']') {
            last = pattern.at(at + 1);
            at += 2;
        }
        set.ranges.append({first, last});
    }
    if (at >= pattern.size())
        return false;
    token = set;
    index = at + 1;
    return true;
}

bool GlobPattern::setContains(const Token &token, uint character)
{
    // Ranges keep their written case, so "[A-Z]" is tried with each case of the character.
    const uint variants[] = {character, QChar::toUpper(character), QChar::toLower(character)};
    for (const Range &range : token.ranges) {
        for (const uint variant : variants) {
            if (variant >= range.first && variant <= range.last)
                return true;
        }
    }
    return false;
}

bool GlobPattern::matchesOne(const Token &token, uint character)
{
    switch (token.kind) {
    case Token::Literal:
        return token.character == character;
    case Token::AnyOne:
        return true;
    case Token::Set:
        return setContains(token, character) != token.negated;
    case Token::AnyRun:
        break;
    }
    return false;
}

bool GlobPattern::matchesAnywhere(const QString &text) const
{
    const QVector<uint> characters = text.toCaseFolded().toUcs4();
    const int tokenCount = m_tokens.size();
    const int length = characters.size();
    // Greedy matching that returns only to the most recent "*": an earlier "*" never needs to take
    // more, because the later one can take it instead. A "*" is implied before and after the
    // pattern, so it may match anywhere.
    int token = 0;
    int position = 0;
    int resumeToken = 0;
    int resumePosition = 0;
    for (;;) {
        if (token == tokenCount)
            return true;
        const Token &current = m_tokens.at(token);
        if (current.kind == Token::AnyRun) {
            resumeToken = ++token;
            resumePosition = position;
        } else if (position < length && matchesOne(current, characters.at(position))) {
            ++token;
            ++position;
        } else if (resumePosition < length) {
            token = resumeToken;
            position = ++resumePosition;
        } else {
            return false;
        }
    }
}
