#include "print/fdf_syntax.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace ravik {

QString fdf_fault(const QByteArray& text, bool fragment) {
    const auto is_space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
    };
    const auto is_delimiter = [&](char c) {
        return is_space(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
    };
    std::vector<char> open;  // '<' a dictionary, '[' an array.
    int objects = 0;
    bool trailer = false;
    qsizetype at = 0;
    const qsizetype end = text.size();
    QByteArray last_comment;
    while (at < end) {
        const char c = text[at];
        if (is_space(c)) {
            ++at;
        } else if (c == '%') {
            const qsizetype from = at;
            while (at < end && text[at] != '\r' && text[at] != '\n')
                ++at;
            last_comment = text.mid(from, at - from);
        } else if (c == '(') {
            int depth = 0;
            for (; at < end; ++at) {
                if (text[at] == '\\') {
                    ++at;
                } else if (text[at] == '(') {
                    ++depth;
                } else if (text[at] == ')' && --depth == 0) {
                    break;
                }
            }
            if (at >= end)
                return "reťazec nie je uzavretý";
            ++at;
        } else if (c == '<' && at + 1 < end && text[at + 1] == '<') {
            open.push_back('<');
            at += 2;
        } else if (c == '>' && at + 1 < end && text[at + 1] == '>') {
            if (open.empty() || open.back() != '<')
                return "slovník sa zatvára, hoci nie je otvorený";
            open.pop_back();
            at += 2;
        } else if (c == '<') {
            const qsizetype close = text.indexOf('>', at);
            if (close < 0)
                return "šestnástkový reťazec nie je uzavretý";
            for (qsizetype digit = at + 1; digit < close; ++digit)
                if (!isxdigit(uchar(text[digit])) && !is_space(text[digit]))
                    return "šestnástkový reťazec má iné znaky ako číslice";
            at = close + 1;
        } else if (c == '[') {
            open.push_back('[');
            ++at;
        } else if (c == ']') {
            if (open.empty() || open.back() != '[')
                return "pole sa zatvára, hoci nie je otvorené";
            open.pop_back();
            ++at;
        } else if (c == ')' || c == '>' || c == '{' || c == '}') {
            return QString("nečakaný znak „%1“").arg(QChar(c));
        } else {
            const qsizetype from = at;
            ++at;
            while (at < end && !is_delimiter(text[at]))
                ++at;
            const QByteArray word = text.mid(from, at - from);
            if (word == "obj")
                ++objects;
            else if (word == "endobj" && --objects < 0)
                return "objekt sa končí, hoci nezačal";
            else if (word == "trailer")
                trailer = true;
            else if (word == "stream") {
                const qsizetype stream_end = text.indexOf("endstream", at);
                if (stream_end < 0)
                    return "prúd údajov nie je uzavretý";
                at = stream_end + 9;
            }
        }
    }
    if (!open.empty())
        return open.back() == '<' ? "slovník nie je uzavretý" : "pole nie je uzavreté";
    if (objects != 0)
        return "objekt nie je ukončený";
    if (!fragment && !trailer)
        return "chýba mu trailer";
    if (!fragment && !last_comment.startsWith("%%EOF"))
        return "nekončí sa značkou %%EOF";
    return {};
}

qsizetype value_opening(const QByteArray& text, qsizetype close) {
    const auto escaped = [&](qsizetype at) {
        qsizetype backslashes = 0;
        while (at - backslashes > 0 && text[at - backslashes - 1] == '\\')
            ++backslashes;
        return backslashes % 2 == 1;
    };
    // A parenthesis that is escaped ends no string: the text around it is inside one.
    if (close < 0 || close >= text.size() || text[close] != ')' || escaped(close))
        return -1;
    int depth = 0;
    for (qsizetype at = close; at >= 0; --at) {
        const char c = text[at];
        if ((c != '(' && c != ')') || escaped(at))
            continue;
        depth += c == ')' ? 1 : -1;
        if (depth == 0) {
            qsizetype key = at;
            while (key > 0 &&
                   std::string_view(" \t\r\n").find(text[key - 1]) != std::string_view::npos)
                --key;
            return key >= 2 && text[key - 2] == '/' && text[key - 1] == 'V' ? at : -1;
        }
    }
    return -1;
}

qsizetype value_closing(const QByteArray& text, qsizetype open) {
    int depth = 0;
    for (qsizetype at = open; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '(')
            ++depth;
        else if (text[at] == ')' && --depth == 0)
            return at;
    }
    return -1;
}

}  // namespace ravik
